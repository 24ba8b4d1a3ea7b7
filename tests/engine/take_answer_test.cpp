// The second half of a turn: the answer prompt's keys, the quit question, judging, the verdicts,
// the bonus fact, the reveal window and the continue prompt.
#include <gtest/gtest.h>

#include <string>

#include "engine/answer_prompt.hpp"
#include "engine/turn.hpp"
#include "screens/question_screen.hpp"
#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

using console::keys::esc;
using console::keys::up;

constexpr console::Key typed(char c) {
    return console::Key::character(static_cast<std::uint8_t>(c));
}

// Plays the half of the turn that take_answer builds on, and leaves current_question and
// answer_rows set. The tests ask for key_for only after this call, because which digit is right or
// wrong depends on the question picked.
void start_turn(GameHarness& h) {
    draw_question_screen(h.game);
    next_question(h.game);
}

// 37 characters with the trailing space, columns 23 to 59 of row 21. The quit tests read exactly
// that width, and check that it is wiped again.
constexpr std::string_view kQuitQuestion = "Are you sure you want to quit (Y/N)? ";

// ---- verdicts ----

struct VerdictCase {
    const char* name;
    std::int16_t correct_before, credits_before;
    Move move;
    // Holds the blank at either end too, and column is that of the leading one. The columns follow
    // 40 - length / 2: 19 characters give 40 - 9 = 31, 27 give 27, and 52 and 53 both give 14.
    std::string verdict;
    int column;
    int colour_attr, mono_attr;
    std::int16_t correct_after, credits_after;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would show as the raw bytes of the struct instead of its name.
void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name;
}

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

// Seen at the continue prompt: the verdict at its column, and the status row already counting
// the credit it earned or lost.
TEST_P(Verdicts, StandAtTheirColumnWithTheNewStatus) {
    const VerdictCase& c = GetParam();
    for (bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "monochrome");
        GameHarness h;
        h.game.state.color_mode = colour;
        h.game.state.correct_count = c.correct_before;
        h.game.state.credits = c.credits_before;
        fill_bank(h.game.bank, {.line1 = "Which one"});
        // The script holds the answer key alone, so the run stops where the continue prompt asks
        // for another. It is an ASSERT because the checks below would mean nothing on a run that
        // ended elsewhere.
        ASSERT_TRUE(h.run_until_waiting([&] {
            start_turn(h);
            h.dev.keys().after_wait(100, h.key_for(c.move));
            take_answer(h.game);
        }));
        EXPECT_EQ(h.dev.text(c.column, 20, static_cast<int>(c.verdict.size())), c.verdict);
        EXPECT_EQ(h.dev.text(c.column - 1, 20, 1), " ");
        EXPECT_EQ(h.dev.attr(c.column, 20), colour ? c.colour_attr : c.mono_attr);
        EXPECT_EQ(h.game.state.correct_count, c.correct_after);
        EXPECT_EQ(h.game.state.credits, c.credits_after);
        // The count is right-aligned in three columns, 55 to 57: 1 shows as two blanks and a
        // digit, 10 as one blank and two digits. The padding worked out here fits 0 to 99 only.
        EXPECT_EQ(h.dev.text(55, 2, 3),
                  (c.correct_after < 10 ? "  " : " ") + std::to_string(c.correct_after));
        EXPECT_EQ(h.dev.text(77, 2, 3),
                  (c.credits_after < 10 ? "  " : " ") + std::to_string(c.credits_after));
        EXPECT_EQ(h.dev.text(26, 22, 30), "< Press any key to continue. >");
        EXPECT_EQ(h.dev.attr(26, 22), 0x07);
    }
}

// A right answer leaves the credits alone except in the second case, where the count goes from 9
// to 10 and 5 credits become 6. The last case drops from 1 credit to 0, yet still stops at the
// continue prompt like the others.
INSTANTIATE_TEST_SUITE_P(
    Table, Verdicts,
    ::testing::Values(
        VerdictCase{"right", 0, 20, Move::right, " You got it right! ", 31, 0x1A, 0x70, 1, 20},
        VerdictCase{"tenth right earns a credit", 9, 5, Move::right,
                    " You got it right...and also earned a bonus credit! ", 14, 0x1A, 0x70, 10, 6},
        VerdictCase{"wrong", 3, 20, Move::wrong, " Wrong, you lost a credit! ", 27, 0x74, 0x70, 3,
                    19},
        VerdictCase{"wrong takes the last credit", 3, 1, Move::wrong,
                    " Wrong, you lost a credit ... and you lost the game! ", 14, 0x74, 0x70, 3,
                    0}));

TEST(TakeAnswer, LosingTheLastCreditEndsTheGameOnlyAfterTheContinueKey) {
    GameHarness h;
    h.game.state.credits = 1;
    fill_bank(h.game.bank, {.line1 = "Which one"});
    ASSERT_TRUE(h.run_until_waiting([&] {
        start_turn(h);
        // The space answers the continue prompt. The last case of the table above stops just
        // before it, with the credits at 0 and the verdict still up, so the two tests together fix
        // the order: verdict, key, then the end of the game.
        h.dev.keys().after_wait(100, h.key_for(Move::wrong)).after_wait(100, ' ');
        take_answer(h.game);
    }));
    EXPECT_TRUE(h.dev.script_done());
    EXPECT_EQ(h.dev.text(20, 5, 40), " You have not yet finished ORBITALQUIZ! ");
}

// ---- the bonus fact ----

struct FactCase {
    const char* name;
    std::string fact;
    int column;  // 0: row 8 stays blank
    // As it stands on screen: a leading blank, the fact, and a full stop that the game adds, or a
    // second blank where the fact ended in '*'.
    std::string shown;
    std::string stored;
};

void PrintTo(const FactCase& c, std::ostream* os) {
    *os << c.name;
}

class BonusFacts : public ::testing::TestWithParam<FactCase> {};

TEST_P(BonusFacts, StandCentredOnRow8) {
    const FactCase& c = GetParam();
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = "Which one", .bonus_fact = c.fact});
    h.run([&] {
        start_turn(h);
        h.dev.keys().after_wait(100, h.key_for(Move::right)).after_wait(100, ' ');
        take_answer(h.game);
    });
    // Columns 2 to 79 of row 8, so a column becomes an index by taking 2 off. The replace swaps as
    // many characters as it puts in, which keeps the row at 78; the longest case fills index 1 to
    // 77. Comparing the whole row also catches leftovers beside the fact.
    std::string row(78, ' ');
    if (c.column > 0) row.replace(c.column - 2, c.shown.size(), c.shown);
    EXPECT_EQ(h.dev.text(2, 8, 78), row);
    if (c.column > 0) {
        EXPECT_EQ(h.dev.attr(c.column, 8), 0x4F);  // white on red
    }
    EXPECT_EQ(h.game.bank.entry(h.game.state.current_question).bonus_fact.view(), c.stored);
}

const std::string k75Fact(75, 'f');

// The start column is 40 - length / 2 of the fact alone, without blank or full stop: 18 characters
// give 31, 75 give 3. "Seven hulls*" is centred on the 11 characters left once the '*' is gone, at
// 35; with the star counted it would start at 34.
INSTANTIATE_TEST_SUITE_P(
    Table, BonusFacts,
    ::testing::Values(FactCase{"closed by a full stop", "The beacon was lit", 31,
                               " The beacon was lit.", "The beacon was lit"},
                      FactCase{"a '*' leaves the full stop out and the bank", "Seven hulls*", 35,
                               " Seven hulls ", "Seven hulls"},
                      FactCase{"one character starts at column 40", "x", 40, " x.", "x"},
                      FactCase{"75 characters cover columns 3 to 79", k75Fact, 3,
                               " " + k75Fact + ".", k75Fact},
                      FactCase{"an empty fact writes nothing", "", 0, "", ""}));

TEST(TakeAnswer, BonusFactIsBlackOnGreyInMonochrome) {
    GameHarness h;
    h.game.state.color_mode = false;
    fill_bank(h.game.bank, {.line1 = "Which one", .bonus_fact = "Grey"});
    h.run([&] {
        start_turn(h);
        h.dev.keys().after_wait(100, h.key_for(Move::right)).after_wait(100, ' ');
        take_answer(h.game);
    });
    // The fact's leading blank: "Grey" has 4 characters, so 40 - 2 = 38.
    EXPECT_EQ(h.dev.attr(38, 8), 0x70);
}

// ---- the keys of the prompt ----

TEST(TakeAnswer, QuitKeysAllEchoAsQAndAsk) {
    for (console::Key key : {typed('q'), typed('Q'), esc}) {
        SCOPED_TRACE(static_cast<int>(key.code));
        GameHarness h;
        fill_bank(h.game.bank, {.line1 = "Which one"});
        ASSERT_TRUE(h.run_until_waiting([&] {
            start_turn(h);
            h.dev.keys().after_wait(100, key);
            take_answer(h.game);
        }));
        EXPECT_EQ(h.dev.text(30, 10, 1), "Q");
        EXPECT_EQ(h.dev.attr(30, 10), 0x0F);
        EXPECT_EQ(h.dev.text(23, 21, 37), kQuitQuestion);
        EXPECT_EQ(h.dev.attr(23, 21), 0x0F);
    }
}

// ---- the quit question ----

struct QuitCase {
    const char* name;
    console::Key asks;
    console::Key answer;
    bool ends;  // or the prompt resumes and takes the next answer
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitQuestion : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitQuestion, EndsTheGameUnfinishedOrResumesThePrompt) {
    const QuitCase& c = GetParam();
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = "Which one"});
    ASSERT_TRUE(h.run_until_waiting([&] {
        start_turn(h);
        h.dev.keys().after_wait(100, c.asks).after_wait(100, c.answer);
        // Without this third key a resumed game would stop at the answer prompt again and no
        // verdict would show. It cannot stand in the table, since the right digit is known only
        // once the question is picked.
        if (!c.ends) h.dev.keys().after_wait(100, h.key_for(Move::right));
        take_answer(h.game);
    }));
    if (c.ends) {
        EXPECT_EQ(h.dev.text(20, 5, 40), " You have not yet finished ORBITALQUIZ! ");
    } else {
        // The question is wiped over its full 37 columns. The verdict then shows that the resumed
        // prompt really took the next key.
        EXPECT_EQ(h.dev.text(23, 21, 37), std::string(37, ' '));
        EXPECT_EQ(h.dev.text(31, 20, 19), " You got it right! ");
    }
}

// An arrow reads as Esc and its second half (72, 'H') is thrown away, so the next key typed is
// the one that answers the quit question.
INSTANTIATE_TEST_SUITE_P(Table, QuitQuestion,
                         ::testing::Values(QuitCase{"y confirms", typed('q'), typed('y'), true},
                                           QuitCase{"Y confirms", typed('q'), typed('Y'), true},
                                           QuitCase{"an arrow asks, its second half discarded", up,
                                                    typed('y'), true},
                                           QuitCase{"n resumes", typed('q'), typed('n'), false},
                                           QuitCase{"Esc resumes", typed('q'), esc, false}));

// Two keys typed together: the first is judged, the second thrown away, so the continue prompt
// waits for a key of its own.
TEST(TakeAnswer, KeysTypedAheadAreDiscarded) {
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = "Which one"});
    ASSERT_TRUE(h.run_until_waiting([&] {
        start_turn(h);
        // A key given with at has a moment on the device's clock, and 0 is past once the first key
        // has waited, so the second comes along with it. Being the right answer, it would change
        // the verdict if it were judged, and it would close the result if the continue prompt took
        // it.
        h.dev.keys().after_wait(100, h.key_for(Move::wrong)).at(0, h.key_for(Move::right));
        take_answer(h.game);
    }));
    EXPECT_EQ(h.dev.text(27, 20, 27), " Wrong, you lost a credit! ");
    EXPECT_EQ(h.dev.text(26, 22, 30), "< Press any key to continue. >");
}

TEST(TakeAnswer, KeysTypedDuringTheFeedbackAreDiscardedAfterTheContinueKey) {
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = "Which one"});
    h.run([&] {
        start_turn(h);
        // Typed while the wrong figure plays: the first dismisses the result, the rest go.
        const console::Millis during_feedback = h.dev.now() + 1000;
        h.dev.keys()
            .after_wait(100, h.key_for(Move::wrong))
            .at(during_feedback, ' ')
            .at(during_feedback, '1')
            .at(during_feedback, '2');
        take_answer(h.game);
    });
    // All four keys are gone although the turn wanted only two, and a single credit is lost, 20 to
    // 19.
    EXPECT_TRUE(h.dev.script_done());
    EXPECT_EQ(h.game.state.credits, 19);
}

TEST(TakeAnswer, TheAutoAnswerKeyPicksTheRightAnswerAndMarksTheGame) {
    for (char key : {'K', 'k'}) {
        GameHarness h;
        fill_bank(h.game.bank, {.line1 = "Which one"});
        ASSERT_TRUE(h.run_until_waiting([&] {
            start_turn(h);
            h.dev.keys().after_wait(100, key);
            take_answer(h.game);
        }));
        const GameState& s = h.game.state;
        EXPECT_TRUE(s.assisted);
        EXPECT_EQ(s.chosen_answer, correct_position(s.current_question));
        EXPECT_EQ(h.dev.text(30, 10, 1), "K");
        EXPECT_EQ(h.dev.text(31, 20, 19), " You got it right! ");
        EXPECT_EQ(h.dev.attr(6, s.answer_rows[s.chosen_answer]), 0x0E);  // highlighted
    }
}

TEST(TakeAnswer, OtherKeysAreRejectedAndThePromptStartsAgain) {
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = "Which one"});
    ASSERT_TRUE(h.run_until_waiting([&] {
        start_turn(h);
        // '5' lies one past the answer digits. Had any of these three been judged as a wrong
        // answer, the right key would have come too late for this turn and the count would not be
        // 1.
        h.dev.keys().after_wait(100, '5').after_wait(100, 'x').after_wait(100,
                                                                          console::keys::enter);
        h.dev.keys().after_wait(100, h.key_for(Move::right));
        take_answer(h.game);
    }));
    EXPECT_EQ(h.game.state.correct_count, 1);
    EXPECT_EQ(h.dev.text(31, 20, 19), " You got it right! ");
}

// A digit that names an empty answer of a two-choice entry is simply wrong.
TEST(TakeAnswer, AnEmptyAnswerIsJudgedWrong) {
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = "True or False:",
                            .line2 = "The beacon was lit",
                            .answer1 = "True",
                            .answer2 = "False",
                            .answer3 = "",
                            .answer4 = ""});
    ASSERT_TRUE(h.run_until_waiting([&] {
        start_turn(h);
        // The digit is accepted although answer 4 has no text, and it is kept in chosen_answer
        // like any other choice.
        h.dev.keys().after_wait(100, '4');
        take_answer(h.game);
    }));
    EXPECT_EQ(h.game.state.chosen_answer, 4);
    EXPECT_EQ(h.dev.text(27, 20, 27), " Wrong, you lost a credit! ");
    EXPECT_EQ(h.dev.text(6, 18, 74), std::string(74, ' '));
}

TEST(TakeAnswer, TheChosenAnswerIsHighlighted) {
    for (bool colour : {true, false}) {
        GameHarness h;
        h.game.state.color_mode = colour;
        fill_bank(h.game.bank, {.line1 = "Which one"});
        ASSERT_TRUE(h.run_until_waiting([&] {
            start_turn(h);
            h.dev.keys().after_wait(100, h.key_for(Move::wrong));
            take_answer(h.game);
        }));
        const GameState& s = h.game.state;
        // Some answer that was not chosen: 1, or 2 when 1 was chosen. It must keep the plain
        // colour, or a highlight spread over all the answers would pass.
        const int other = s.chosen_answer == 1 ? 2 : 1;
        EXPECT_EQ(h.dev.attr(6, s.answer_rows[s.chosen_answer]), colour ? 0x0E : 0x09);
        EXPECT_EQ(h.dev.attr(6, s.answer_rows[other]), colour ? 0x0B : 0x07);
    }
}

// ---- the reveal window ----

const std::string kFrameRow23 = "╞" + [] {
    // Built one glyph at a time because each is three bytes in UTF-8, so the fill constructor of
    // std::string cannot repeat it. With the two ends the row makes 80 columns.
    std::string s;
    for (int i = 0; i < 78; ++i) s += "═";
    return s;
}() + "╡";

TEST(TakeAnswer, AWrongAnswerRevealsTheRightOneInAWindow) {
    for (bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "monochrome");
        GameHarness h;
        h.game.state.color_mode = colour;
        fill_bank(h.game.bank, {.line1 = "Which one",
                                .answer1 = "Alpha",
                                .answer2 = "Bravo",
                                .answer3 = "Charlie",
                                .answer4 = "Delta"});
        ASSERT_TRUE(h.run_until_waiting([&] {
            start_turn(h);
            h.dev.keys().after_wait(100, h.key_for(Move::wrong));
            take_answer(h.game);
        }));
        // Index 0 is a filler, since correct_position counts the answers from 1.
        const char* right[] = {"", "Alpha", "Bravo", "Charlie", "Delta"};
        const std::string answer = right[correct_position(h.game.state.current_question)];
        EXPECT_EQ(h.dev.text(1, 23, 1), "┌");
        EXPECT_EQ(h.dev.text(29, 23, 22), "─ THE CORRECT ANSWER ─");
        EXPECT_EQ(h.dev.text(80, 23, 1), "┐");
        // Centred like the verdicts: 5 letters start at 40 - 2 = 38, the 7 of "Charlie" at 37.
        // Column 40 therefore lies within the answer whichever one is right, and its colour can be
        // read there below.
        EXPECT_EQ(h.dev.text(40 - static_cast<int>(answer.size()) / 2, 24,
                             static_cast<int>(answer.size())),
                  answer);
        EXPECT_EQ(h.dev.text(1, 25, 2), "└─");
        EXPECT_EQ(h.dev.text(80, 25, 1), "┘");
        EXPECT_EQ(h.dev.attr(30, 23), colour ? 0x4F : 0x70);
        EXPECT_EQ(h.dev.attr(40, 24), colour ? 0x4E : 0x70);
        EXPECT_EQ(h.dev.attr(1, 25), colour ? 0x4F : 0x70);
    }
}

TEST(TakeAnswer, TheRevealWindowClosesAndTheCursorStaysHidden) {
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = "Which one"});
    h.run([&] {
        start_turn(h);
        h.dev.keys().after_wait(100, h.key_for(Move::wrong)).after_wait(100, ' ');
        take_answer(h.game);
    });
    EXPECT_EQ(h.dev.row(23), kFrameRow23);
    EXPECT_EQ(h.dev.text(13, 24, 56), "Press 1, 2, 3 or 4 to pick your answer.   Hit Q to quit.");
    EXPECT_EQ(h.dev.text(1, 25, 2), "╘═");
    EXPECT_EQ(h.dev.attr(13, 24), 0x1C);
    EXPECT_TRUE(h.dev.screen().cursor.hidden());
    EXPECT_EQ(h.windows.open_count(), 0);
}

TEST(TakeAnswer, NoWindowWithoutRevealOrAfterARightAnswer) {
    struct Case {
        bool reveal;
        Move move;
    };
    // Each case takes away one of the two conditions for the window, the setting or the wrong
    // answer. The run stops at the continue prompt, the moment at which the window stands open in
    // the reveal test above, so an unbroken frame row means that it did not open.
    for (Case c : {Case{false, Move::wrong}, Case{true, Move::right}}) {
        GameHarness h;
        h.game.state.reveal_answer = c.reveal;
        fill_bank(h.game.bank, {.line1 = "Which one"});
        ASSERT_TRUE(h.run_until_waiting([&] {
            start_turn(h);
            h.dev.keys().after_wait(100, h.key_for(c.move));
            take_answer(h.game);
        }));
        EXPECT_EQ(h.dev.row(23), kFrameRow23);
        EXPECT_EQ(h.windows.open_count(), 0);
    }
}

}  // namespace
}  // namespace oq::game::testing
