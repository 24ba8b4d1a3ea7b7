// The game's words as the plain edition's lines: one case per kind of wait and of message.
#include "console/plain/words_as_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oq::console::plain {
namespace {

using Lines = std::vector<std::string>;

// Builds the Asked for a table case from the parts that vary. A default_key of 0 means the wait
// names no default: the any-key case leaves it 0 and expects a bare "[Enter]", while 'Y' gives
// "[Enter: Yes]".
Asked wait(AskKind kind, std::string prompt, std::vector<AskedKey> keys = {},
           OtherKeys others = OtherKeys::go_on, std::uint8_t default_key = 0,
           std::string heading = {}) {
    Asked asked;
    asked.kind = kind;
    asked.prompt = std::move(prompt);
    asked.keys = std::move(keys);
    asked.others = others;
    asked.default_key = default_key;
    asked.heading = std::move(heading);
    return asked;
}

Asked question(std::vector<AskedKey> keys, std::vector<std::string> lines) {
    // The prompt stays empty because the closing line of a question is made from its keys: '1' to
    // '4' and 'Q' give "Your answer (1 to 4, or Q to quit):".
    Asked asked = wait(AskKind::question, "", std::move(keys), OtherKeys::refused);
    // Question number, right answers and credits, in that order: "Question 12. Correct 9. Credits
    // 18."
    asked.question.status = {12, 9, 18};
    asked.question.lines = std::move(lines);
    return asked;
}

ToldVerdict verdict(std::string text, std::string fact, std::string revealed) {
    ToldVerdict told;
    // The fact decides the outcome, so a right answer without a fact can't be built with this
    // helper.
    told.right = !fact.empty();
    told.verdict = std::move(text);
    told.bonus_fact = std::move(fact);
    // The title goes with an answer only: "11" is expected as "THE CORRECT ANSWER: 11", and an
    // empty answer leaves both fields empty.
    if (!revealed.empty()) told.revealed_title = "THE CORRECT ANSWER";
    told.revealed_answer = std::move(revealed);
    // The 3 appears in no expected line, since a verdict closes with "Correct 2. Credits 19."
    // alone.
    told.status = {3, 2, 19};
    return told;
}

struct AskCase {
    const char* name;
    Asked asked;
    Lines lines;
};

// GoogleTest finds this overload by argument lookup and names the case in a failure instead of
// dumping the bytes of the struct.
void PrintTo(const AskCase& c, std::ostream* os) {
    *os << c.name;
}

class AskedLines : public ::testing::TestWithParam<AskCase> {};

TEST_P(AskedLines, SayWhatTheWaitTakes) {
    // Whole vectors are compared, so an extra, missing or reordered line fails too.
    EXPECT_EQ(asked_lines(GetParam().asked), GetParam().lines);
}

// The text of a question comes out as one line even when given as two. A default is shown by its
// label ("Yes"), except for the answer method, whose choices are already listed and which shows
// the key ("1").
INSTANTIATE_TEST_SUITE_P(
    Waits, AskedLines,
    ::testing::Values(
        AskCase{"nothing asked, nothing said", Asked{}, {}},
        AskCase{
            "a question of four choices on two lines",
            question({{'1', "7"}, {'2', "11"}, {'3', "9"}, {'4', "16"}, {'Q', "Quit"}},
                     {"How many decks does the", "Kestrel Seven have?"}),
            {"Question 12. Correct 9. Credits 18.", "How many decks does the Kestrel Seven have?",
             "1) 7", "2) 11", "3) 9", "4) 16", "Your answer (1 to 4, or Q to quit):"}},
        AskCase{"a question of two choices",
                question({{'1', "True"}, {'2', "False"}, {'Q', "Quit"}}, {"Zeb cooks well."}),
                {"Question 12. Correct 9. Credits 18.", "Zeb cooks well.", "1) True", "2) False",
                 "Your answer (1 or 2, or Q to quit):"}},
        AskCase{"a start-up question and its default",
                wait(AskKind::sound, "Do you want sound ON (Y/N)?", {{'Y', "Yes"}, {'N', "No"}},
                     OtherKeys::as_default, 'Y'),
                {"Do you want sound ON (Y/N)? [Enter: Yes]"}},
        AskCase{"the answer method lists its choices",
                wait(AskKind::answer_method, "Please press 1 or 2?",
                     {{'1', "Shown."}, {'2', "Not shown."}}, OtherKeys::as_default, '1',
                     "CHOOSE THE ANSWER METHOD"),
                {"CHOOSE THE ANSWER METHOD", "1) Shown.", "2) Not shown.",
                 "Please press 1 or 2? [Enter: 1]"}},
        AskCase{"any key", wait(AskKind::any_key, "Press any key."), {"Press any key. [Enter]"}},
        AskCase{"the order page and its one key of its own",
                wait(AskKind::order_page, "PRESS ANY KEY.", {{'q', "Quit"}}),
                {"PRESS ANY KEY. [Enter, or q to quit]"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores in a test name, and each name
        // once: "any key" becomes "any_key". The cast matters because isalnum is undefined for a
        // negative char.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ToldLines, AVerdictIsALineAndItsFactOrTheRightAnswerAnother) {
    EXPECT_EQ(told_lines(verdict("You got it right!", "The Kettle is on the lowest deck.", "")),
              (Lines{"You got it right!", "The Kettle is on the lowest deck.",
                     "Correct 2. Credits 19."}));
    EXPECT_EQ(
        told_lines(verdict("Wrong, you lost a credit!", "", "11")),
        (Lines{"Wrong, you lost a credit!", "THE CORRECT ANSWER: 11", "Correct 2. Credits 19."}));
    // With neither fact nor answer the middle line is dropped, not left blank.
    EXPECT_EQ(told_lines(verdict("Wrong, you lost a credit!", "", "")),
              (Lines{"Wrong, you lost a credit!", "Correct 2. Credits 19."}));
}

TEST(ToldLines, APageAndTheEndStandApartAsParagraphs) {
    // The empty first string is the blank line that sets a page or the end apart; the plain notice
    // below gets none.
    EXPECT_EQ(told_lines(ToldPage{"References:", {"One", "Two"}}),
              (Lines{"", "References:", "One", "Two"}));
    ToldEnd end;
    end.headline = "You have not yet finished ORBITALQUIZ!";
    end.rank_line = "With 18 points, your rank is Captain's Yeoman!";
    end.notice = "*** CHEAT KEY ***";
    EXPECT_EQ(told_lines(end),
              (Lines{"", "You have not yet finished ORBITALQUIZ!",
                     "With 18 points, your rank is Captain's Yeoman!", "*** CHEAT KEY ***"}));
    EXPECT_EQ(told_lines(ToldNotice{"THE CORRECT ANSWER WILL BE REVEALED."}),
              (Lines{"THE CORRECT ANSWER WILL BE REVEALED."}));
}

}  // namespace
}  // namespace oq::console::plain
