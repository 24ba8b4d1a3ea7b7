// The credits of a game: how many it starts with, the one a wrong answer costs and the one every
// tenth right answer earns back. The turn, the game state and the saved game's check read them
// here.
#pragma once

#include <cstdint>

namespace oq::game {

inline constexpr std::int16_t kStartCredits = 20;
inline constexpr int kBonusCreditEvery = 10;

// Whether the right answer that brought the count to `correct_count` earns a credit.
constexpr bool earns_bonus_credit(int correct_count) {
    return correct_count > 0 && correct_count % kBonusCreditEvery == 0;
}

// The credits a game has after `answered` answers of which `correct` were right.
constexpr int credits_after(int answered, int correct) {
    const int wrong = answered - correct;
    return kStartCredits - wrong + correct / kBonusCreditEvery;
}

}  // namespace oq::game
