// The judging rule on its own: what a right or wrong answer does to the counts, and that the
// saved game's credit check agrees with it over a whole run.
#include <gtest/gtest.h>

#include "engine/credit_rules.hpp"
#include "engine/judging.hpp"

namespace oq::game {
namespace {

struct JudgeCase {
    const char* name;
    bool choose_right;
    std::int16_t correct_before, credits_before;
    bool right, with_addition;
    std::int16_t correct_after, credits_after;
};

void PrintTo(const JudgeCase& c, std::ostream* os) {
    *os << c.name;
}

// A question of the second quarter, and an answer that is not its right one.
constexpr std::int16_t kQuestion = 30;
std::int16_t wrong_position(std::int16_t question) {
    return static_cast<std::int16_t>(correct_position(question) % 4 + 1);
}

class Judging : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(Judging, CountsTheAnswerAndChangesNothingItself) {
    const JudgeCase& c = GetParam();
    GameState s;
    s.current_question = kQuestion;
    s.chosen_answer = c.choose_right ? correct_position(kQuestion) : wrong_position(kQuestion);
    s.correct_count = c.correct_before;
    s.credits = c.credits_before;
    const GameState before = s;
    const Judgement j = judge(s);
    EXPECT_EQ(j.right, c.right);
    EXPECT_EQ(j.with_addition, c.with_addition);
    EXPECT_EQ(j.correct_count, c.correct_after);
    EXPECT_EQ(j.credits, c.credits_after);
    EXPECT_EQ(s.correct_count, before.correct_count);
    EXPECT_EQ(s.credits, before.credits);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Judging,
    ::testing::Values(JudgeCase{"right", true, 0, 20, true, false, 1, 20},
                      JudgeCase{"the tenth right earns a credit", true, 9, 5, true, true, 10, 6},
                      JudgeCase{"the hundredth right earns one too", true, 99, 1, true, true, 100,
                                2},
                      JudgeCase{"the eleventh right earns none", true, 10, 6, true, false, 11, 6},
                      JudgeCase{"wrong costs a credit", false, 3, 20, false, false, 3, 19},
                      JudgeCase{"wrong takes the last credit", false, 3, 1, false, true, 3, 0}));

// A run of answers judged one after another always has the credits the saved game's check
// expects of its counts.
TEST(CreditRules, TheSavedGamesCheckAgreesWithEveryJudgement) {
    GameState s;
    s.current_question = kQuestion;
    for (int answered = 1; answered <= 60; ++answered) {
        const bool right = answered % 3 != 0;
        s.chosen_answer = right ? correct_position(kQuestion) : wrong_position(kQuestion);
        const Judgement j = judge(s);
        s.correct_count = j.correct_count;
        s.credits = j.credits;
        ASSERT_EQ(s.credits, credits_after(answered, s.correct_count)) << "answer " << answered;
    }
}

}  // namespace
}  // namespace oq::game
