// The judging rule: a right answer counts and every tenth earns a credit, a wrong one costs one.
#include "engine/judging.hpp"

#include "engine/credit_rules.hpp"

namespace oq::game {

Judgement judge(const GameState& state) {
    Judgement j;
    j.right = correct_position(state.current_question) == state.chosen_answer;
    j.correct_count = state.correct_count;
    j.credits = state.credits;
    if (j.right) {
        ++j.correct_count;
        j.with_addition = earns_bonus_credit(j.correct_count);
        if (j.with_addition) ++j.credits;
    } else {
        --j.credits;
        j.with_addition = j.credits == 0;
    }
    return j;
}

}  // namespace oq::game
