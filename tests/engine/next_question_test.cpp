// The first half of a turn: the closing character and centring of question lines, the status
// numbers, the pick over the asked set and the clearing of the last turn's texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/turn.hpp"
#include "screens/question_screen.hpp"
#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

using Move = testing::Move;

// Columns 2..79 of a row holding `text` from `column` on, blank elsewhere.
std::string inner_row(int column, const std::string& text) {
    // Index 0 stands for column 2, so a text due at column 26 goes in from index 24. The frame's
    // own columns 1 and 80 are left out.
    std::string row(78, ' ');
    // The tables give column 0 for a blank row. Without the test for an empty text, 0 - 2 would
    // wrap to a huge position and replace would throw std::out_of_range.
    if (!text.empty()) row.replace(column - 2, text.size(), text);
    return row;
}

struct QuestionCase {
    const char* name;
    std::string line1, line2;
    int row6_column;  // 0: row 6 blank
    std::string row6;
    int row7_column;
    std::string row7;
    std::string stored1, stored2;  // the bank's lines after the question was shown
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case through it, instead
// of dumping the struct's bytes.
void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.line1 << "\" / \"" << c.line2 << "\"";
}

class QuestionLines : public ::testing::TestWithParam<QuestionCase> {};

// The screen is drawn before the question, as in a real turn, and whole rows are compared, so a
// stray character beside the text fails too.
TEST_P(QuestionLines, CloseAndCentreAsTheMarkersSay) {
    const QuestionCase& c = GetParam();
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = c.line1, .line2 = c.line2});
    h.run([&] {
        draw_question_screen(h.game);
        next_question(h.game);
    });
    EXPECT_EQ(h.dev.text(2, 6, 78), inner_row(c.row6_column, c.row6));
    EXPECT_EQ(h.dev.text(2, 7, 78), inner_row(c.row7_column, c.row7));
    // The draw decides which number is shown, so the entry is found through current_question.
    const QuestionEntry& shown = h.game.bank.entry(h.game.state.current_question);
    EXPECT_EQ(shown.question_lines[1].view(), c.stored1);
    EXPECT_EQ(shown.question_lines[2].view(), c.stored2);
}

// The longest line the bank stores. With its closing character it takes columns 3 to 78, still
// inside the frame.
const std::string k75(75, 'x');

INSTANTIATE_TEST_SUITE_P(
    Table, QuestionLines,
    ::testing::Values(
        QuestionCase{"one line gets a question mark", "Who commands the Kestrel Seven", "", 0, "",
                     26, "Who commands the Kestrel Seven?", "Who commands the Kestrel Seven", ""},
        QuestionCase{"two lines, line 1 on row 6 without closing", "Which officer of the watch",
                     "first sighted the drifting beacon", 28, "Which officer of the watch", 24,
                     "first sighted the drifting beacon?", "Which officer of the watch",
                     "first sighted the drifting beacon"},
        QuestionCase{"a blank in line 1 wins over a full stop", "The cook is named _______.",
                     "Fill in the blank", 28, "The cook is named _______.", 32,
                     "Fill in the blank.", "The cook is named _______.", "Fill in the blank"},
        QuestionCase{"a full stop on line 1 closes with a space", "The Kestrel Seven had a twin.",
                     "What was her name?", 26, "The Kestrel Seven had a twin.", 32,
                     "What was her name? ", "The Kestrel Seven had a twin.", "What was her name?"},
        QuestionCase{"a question mark of its own gets a second one", "Is the beacon still lit?", "",
                     0, "", 29, "Is the beacon still lit??", "Is the beacon still lit?", ""},
        QuestionCase{"a line 2 of '*' alone leaves a one-line question", "Name the ship", "*", 0,
                     "", 34, "Name the ship ", "Name the ship", ""},
        QuestionCase{"a blank with a trailing '*' closes with a space",
                     "The captain's first name is ________*", "", 0, "", 23,
                     "The captain's first name is ________ ",
                     "The captain's first name is ________", ""},
        QuestionCase{"'*' ending line 1 of two lines", "Complete the order*", "Hold fast and", 32,
                     "Complete the order", 34, "Hold fast and ", "Complete the order",
                     "Hold fast and"},
        QuestionCase{"75 characters start at column 3", k75, "", 0, "", 3, k75 + "?", k75, ""},
        QuestionCase{"two characters start at column 40", "ab", "", 0, "", 40, "ab?", "ab", ""},
        QuestionCase{"three characters start at column 39", "abc", "", 0, "", 39, "abc?", "abc",
                     ""},
        QuestionCase{"both lines empty show a lone question mark", "", "", 0, "", 41, "?", "",
                     ""}));

// The bank number drawn may be any from 1 to 100, while the turn shown must be 41 + 1 = 42. Each
// number is right-aligned in three columns.
TEST(NextQuestion, ShowsAnswersAndTheTurnNumberNotTheBankNumber) {
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = "Pick one", .answer3 = "", .answer4 = ""});
    h.game.state.questions_asked = 41;
    h.game.state.correct_count = 7;
    h.game.state.credits = 9;
    h.run([&] {
        draw_question_screen(h.game);
        next_question(h.game);
    });
    EXPECT_EQ(h.dev.text(29, 2, 51), "Question:  42    Correct:   7     Bonus Credits:  9");
    // The space after each answer shows that nothing longer stands there.
    EXPECT_EQ(h.dev.text(6, 12, 13), "First answer ");
    EXPECT_EQ(h.dev.text(6, 14, 14), "Second answer ");
    EXPECT_EQ(h.dev.text(6, 16, 10), "          ");  // a two-choice entry
    EXPECT_EQ(h.dev.attr(39, 2), 0x1F);              // white on blue
    EXPECT_EQ(h.dev.attr(6, 12), 0x0B);              // answers light cyan on black
    // "Pick one" has 8 characters, so column 37 is its first cell.
    EXPECT_EQ(h.dev.attr(37, 7), 0x0E);              // question yellow on black
}

// With 99 of the 100 numbers marked, only 37 can end the search. One number has to stay free,
// because a full set would leave nothing to find.
TEST(NextQuestion, DrawsUntilItFindsTheOneNumberNotAsked) {
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = "Last one"});
    GameState& s = h.game.state;
    s.asked.set();
    s.asked.reset(37);
    s.questions_asked = 99;
    h.run([&] {
        draw_question_screen(h.game);
        next_question(h.game);
    });
    EXPECT_EQ(s.current_question, 37);
    EXPECT_EQ(s.questions_asked, 100);
    // The number is marked as soon as it is shown, so a later turn cannot draw it again.
    EXPECT_TRUE(s.asked.test(37));
}

// A wrong answer leaves long texts on rows 6-8, the answers, the verdict and the prompt; the next
// question clears them in black without touching the frame or the answer numbers.
TEST(NextQuestion, ClearsTheLastTurnAndSparesTheFrame) {
    for (bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "monochrome");
        GameHarness h;
        h.game.state.color_mode = colour;
        // Each question line fills columns 3 to 77 and each answer columns 6 to 74, so a clear
        // that stops early leaves letters behind.
        const std::string long_line(75, 'L');
        const std::string long_answer(69, 'A');
        fill_bank(h.game.bank, {.line1 = long_line,
                                .line2 = long_line,
                                .answer1 = long_answer,
                                .answer2 = long_answer,
                                .answer3 = long_answer,
                                .answer4 = long_answer});
        h.run([&] {
            draw_question_screen(h.game);
            next_question(h.game);
            // Both keys are queued before take_answer reads them: the answer, then the space for
            // the continue prompt. The wrong key is asked for only after next_question, since the
            // right position depends on the number drawn.
            h.dev.keys().after_wait(100, h.key_for(Move::wrong)).after_wait(100, ' ');
            take_answer(h.game);
            // The bank is refilled between the turns so that the second question is short
            // whichever number comes up; any long text still on the screen is then a leftover.
            fill_bank(
                h.game.bank,
                {.line1 = "Short", .answer1 = "A", .answer2 = "B", .answer3 = "C", .answer4 = "D"});
            next_question(h.game);
        });
        EXPECT_EQ(h.dev.text(2, 6, 78), inner_row(2, ""));
        // "Short" has 5 characters: (82 - 5) / 2 gives column 38.
        EXPECT_EQ(h.dev.text(2, 7, 78), inner_row(38, "Short?"));
        EXPECT_EQ(h.dev.text(2, 8, 78), inner_row(2, ""));
        EXPECT_EQ(h.dev.text(2, 20, 78), inner_row(2, ""));
        EXPECT_EQ(h.dev.text(2, 22, 78), inner_row(2, ""));
        // Rows 12, 14, 16 and 18 carry the answer numbers 1 to 4. The new one-letter answer takes
        // column 6, so columns 7 to 79 must be blank.
        for (int row : {12, 14, 16, 18}) {
            EXPECT_EQ(h.dev.text(1, row, 5), "│ " + std::to_string((row - 10) / 2) + "  ") << row;
            EXPECT_EQ(h.dev.text(7, row, 73), std::string(73, ' ')) << row;
            EXPECT_EQ(h.dev.text(80, row, 1), "│") << row;
        }
        const int cleared = colour ? 0x0B : 0x07;  // the answer colours, on black either way
        // Column 79 is the last cell inside the frame and column 80 the frame itself, so these
        // checks pin the right edge of the cleared area.
        EXPECT_EQ(h.dev.attr(79, 20), cleared);
        EXPECT_EQ(h.dev.attr(79, 18), cleared);
        EXPECT_EQ(h.dev.attr(80, 20), colour ? 0x12 : 0x70);  // the frame's own colours
        EXPECT_EQ(h.dev.attr(2, 12), colour ? 0x4E : 0x70);   // and the answer numbers'
    }
}

}  // namespace
}  // namespace oq::game::testing
