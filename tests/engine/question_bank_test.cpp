// Tests of the question bank: the shape and invariants of the compiled-in
// table, correct_position at its bounds, and load_bank on the entries it treats specially.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bank_shape.hpp"
#include "engine/question_bank.hpp"

namespace oq::game {
namespace {

// A loaded bank; QuestionBank is large, so it lives on the heap.
std::unique_ptr<QuestionBank> loaded_bank() {
    auto bank = std::make_unique<QuestionBank>();
    load_bank(*bank);
    return bank;
}

const BankText& source(int number) {
    return bank_texts[static_cast<std::size_t>(number - 1)];
}

// How the figures are read (where a figure could be read more than one way):
// - Every figure is of the bank the player sees, the stored texts after load_bank, except
//   "source texts longer than their field", which can only be seen in bank_texts. This is the
//   reading under which "bonus facts have 18 to 75 characters" holds.
// - The source texts show the very same figures, apart from what the cut of the two over-long
//   texts changes: the two longest-text figures are 76 there, and both texts end in a full stop
//   as their 76th character, which the cut removes so that the player loses nothing (the line 2
//   is then closed with "?", the fact with the full stop the game adds). So the source has one
//   more entry with a question line ending in a full stop and one bonus fact ending in a full
//   stop. SourceTextsHaveTheSameShape checks that.
// - Counts of "entries" count question numbers; "question lines", "answers" and "texts" count
//   texts. Shortest/longest figures skip empty texts. A blank is any run of underscores; a
//   closing double quote is a final '"' that closes an even number of them.
TEST(QuestionBankShape, EveryFigureAndInvariantOfTheSuppliedBank) {
    auto bank = loaded_bank();
    for (const ShapeFigure& f : measure_bank_shape(*bank)) {
        EXPECT_EQ(f.value, f.expected)
            << "figure \"" << f.name << "\" is " << f.value << ", the bank must have " << f.expected
            << "; entries: " << entry_list(f.entries);
    }
}

TEST(QuestionBankShape, SourceTextsHaveTheSameShape) {
    for (const ShapeFigure& f : measure_shape(source_view())) {
        // The two 76-character source texts, and the full stops that the cut removes from them.
        const bool cut_shows = f.name == kLongestLineFigure || f.name == kLongestFactFigure ||
                               f.name == kFullStopLineFigure || f.name == kFullStopFactFigure;
        const int expected = cut_shows ? f.expected + 1 : f.expected;
        EXPECT_EQ(f.value, expected)
            << "source figure \"" << f.name << "\" is " << f.value << ", expected " << expected
            << "; entries: " << entry_list(f.entries);
    }
}

TEST(QuestionBankShape, TwoChoiceEntriesAreAsDescribed) {
    auto bank = loaded_bank();
    // Numbers 2 and 47: "True or False:", 28: "Yes or No:", 50: one line with worded answers.
    EXPECT_EQ(bank->entry(2).question_lines[1].view(), "True or False:");
    EXPECT_EQ(bank->entry(47).question_lines[1].view(), "True or False:");
    EXPECT_EQ(bank->entry(28).question_lines[1].view(), "Yes or No:");
    EXPECT_TRUE(bank->entry(50).question_lines[2].empty());
    EXPECT_EQ(bank->entry(2).answers[correct_position(2)].view(), "True");
    EXPECT_EQ(bank->entry(47).answers[correct_position(47)].view(), "False");
    EXPECT_EQ(bank->entry(28).answers[correct_position(28)].view(), "No");
    EXPECT_EQ(correct_position(2), 1);
    for (int n : {28, 47, 50}) EXPECT_EQ(correct_position(static_cast<std::int16_t>(n)), 2) << n;
}

// The cut must lose nothing the player reads: the over-long line 2 is a question whose 76th
// character is a full stop, in an entry that the screen closes with "?" (no blank, line 1 not
// ending in a full stop); the over-long fact's 76th character is the full stop the game adds.
TEST(QuestionBankShape, TheTwoOverlongSourceTextsLoseOnlyAFullStopToTheCut) {
    int overlong_lines = 0;
    int overlong_facts = 0;
    for (int n = 1; n <= kQuestionCount; ++n) {
        const BankText& t = source(n);
        if (t.line2.size() > kQuestionLineMax) {
            ++overlong_lines;
            EXPECT_EQ(t.line2.size(), 76u) << "entry " << n;
            EXPECT_TRUE(t.line2.ends_with('.')) << "entry " << n;
            EXPECT_FALSE(t.line1.ends_with('.')) << "entry " << n;
            EXPECT_EQ(t.line1.find('_'), std::string_view::npos) << "entry " << n;
            EXPECT_EQ(t.line2.find('_'), std::string_view::npos) << "entry " << n;
        }
        if (t.bonus_fact.size() > kBonusFactMax) {
            ++overlong_facts;
            EXPECT_EQ(t.bonus_fact.size(), 76u) << "entry " << n;
            EXPECT_TRUE(t.bonus_fact.ends_with('.')) << "entry " << n;
        }
        EXPECT_LE(t.line1.size(), kQuestionLineMax) << "entry " << n;
        for (auto a : t.answers) EXPECT_LE(a.size(), kAnswerMax) << "entry " << n;
    }
    EXPECT_EQ(overlong_lines, 1);
    EXPECT_EQ(overlong_facts, 1);
}

TEST(QuestionBankCorrectPosition, QuartersOfTheBankAtTheirBounds) {
    EXPECT_EQ(correct_position(1), 1);
    EXPECT_EQ(correct_position(25), 1);
    EXPECT_EQ(correct_position(26), 2);
    EXPECT_EQ(correct_position(50), 2);
    EXPECT_EQ(correct_position(51), 3);
    EXPECT_EQ(correct_position(75), 3);
    EXPECT_EQ(correct_position(76), 4);
    EXPECT_EQ(correct_position(100), 4);
}

TEST(QuestionBankCorrectPosition, OutsideTheBankStaysAValidPosition) {
    // No caller passes these; the chosen answer is the nearest quarter's position.
    EXPECT_EQ(correct_position(0), 1);
    EXPECT_EQ(correct_position(-1), 1);
    EXPECT_EQ(correct_position(INT16_MIN), 1);
    EXPECT_EQ(correct_position(101), 4);
    EXPECT_EQ(correct_position(INT16_MAX), 4);
}

TEST(QuestionBankCorrectPosition, EveryRightAnswerIsNotEmpty) {
    auto bank = loaded_bank();
    for (int n = 1; n <= kQuestionCount; ++n) {
        EXPECT_FALSE(bank->entry(n).answers[correct_position(static_cast<std::int16_t>(n))].empty())
            << "entry " << n;
    }
}

TEST(QuestionBankLoad, TwoChoiceEntriesHaveEmptyAnswers3And4) {
    auto bank = std::make_unique<QuestionBank>();
    // Fill every field first, so the test sees load_bank empty them rather than find them empty.
    for (int n = 1; n <= kQuestionCount; ++n) {
        for (int i = 1; i <= 4; ++i) bank->entry(n).answers[i] = "stale";
    }
    load_bank(*bank);
    for (int n : {2, 28, 47, 50}) {
        const QuestionEntry& e = bank->entry(n);
        EXPECT_FALSE(e.answers[1].empty()) << "entry " << n;
        EXPECT_FALSE(e.answers[2].empty()) << "entry " << n;
        EXPECT_TRUE(e.answers[3].empty()) << "entry " << n;
        EXPECT_TRUE(e.answers[4].empty()) << "entry " << n;
    }
}

TEST(QuestionBankLoad, OneLineEntriesHaveAnEmptyLine2) {
    auto bank = std::make_unique<QuestionBank>();
    for (int n = 1; n <= kQuestionCount; ++n) {
        bank->entry(n).question_lines[1] = "stale line 1";
        bank->entry(n).question_lines[2] = "stale line 2";
        bank->entry(n).bonus_fact = "stale fact";
    }
    load_bank(*bank);
    int one_line = 0;
    for (int n = 1; n <= kQuestionCount; ++n) {
        const QuestionEntry& e = bank->entry(n);
        EXPECT_EQ(e.question_lines[1].view(), source(n).line1) << "entry " << n;
        if (source(n).line2.empty()) {
            ++one_line;
            EXPECT_TRUE(e.question_lines[2].empty()) << "entry " << n;
        }
        EXPECT_FALSE(e.bonus_fact.empty()) << "entry " << n;
    }
    EXPECT_EQ(one_line, 53);
}

TEST(QuestionBankLoad, EveryTextIsStoredInItsOwnEntryAndCutTo75) {
    auto bank = loaded_bank();
    int cut = 0;
    for (int n = 1; n <= kQuestionCount; ++n) {
        const BankText& t = source(n);
        const QuestionEntry& e = bank->entry(n);
        EXPECT_EQ(e.question_lines[2].view(), t.line2.substr(0, kQuestionLineMax)) << n;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(e.answers[i].view(), t.answers[static_cast<std::size_t>(i - 1)]) << n;
        }
        EXPECT_EQ(e.bonus_fact.view(), t.bonus_fact.substr(0, kBonusFactMax)) << n;
        if (t.line2.size() == 76) {
            ++cut;
            // The full stop in position 76 is lost: the stored line no longer ends in one, so
            // the closing character that the question display adds follows the cut line.
            EXPECT_EQ(e.question_lines[2].size(), 75u);
            EXPECT_FALSE(e.question_lines[2].ends_with('.'));
            EXPECT_EQ(e.question_lines[2].view(), t.line2.substr(0, 75));
        }
        if (t.bonus_fact.size() == 76) {
            ++cut;
            EXPECT_EQ(e.bonus_fact.size(), 75u);
            EXPECT_EQ(e.bonus_fact.view(), t.bonus_fact.substr(0, 75));
        }
    }
    EXPECT_EQ(cut, 2);
}

TEST(QuestionBankLoad, LoadingTwiceGivesTheSameBank) {
    auto once = loaded_bank();
    auto twice = loaded_bank();
    load_bank(*twice);
    for (int n = 1; n <= kQuestionCount; ++n) {
        for (int l = 1; l <= 2; ++l) {
            EXPECT_EQ(once->entry(n).question_lines[l].view(),
                      twice->entry(n).question_lines[l].view());
        }
        EXPECT_EQ(once->entry(n).bonus_fact.view(), twice->entry(n).bonus_fact.view());
    }
}

}  // namespace
}  // namespace oq::game
