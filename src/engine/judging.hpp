// Judging a chosen answer: right or wrong by the quarter rule, and what that does to the correct
// count and the credits. A rule, not a drawing: take_answer shows what it returns.
#pragma once

#include <cstdint>

#include "engine/game_state.hpp"

namespace oq::game {

struct Judgement {
    bool right = false;
    // The verdict's addition is due: this right answer earned a bonus credit, or this wrong one
    // took the last credit.
    bool with_addition = false;
    std::int16_t correct_count = 0;
    std::int16_t credits = 0;
};

// Judges `chosen_answer` against the right answer of `current_question`; changes nothing.
Judgement judge(const GameState& state);

}  // namespace oq::game
