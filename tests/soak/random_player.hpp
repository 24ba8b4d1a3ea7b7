// A random player for the soak: a temperament drawn per game (how often it uses the auto-answer
// key, guesses, quits, presses q or Ctrl-Break, mashes other keys) and a key stream drawn from it.
#pragma once

#include <cstdint>
#include <vector>

#include "checked_game.hpp"

namespace oq::reliability {

// The keys of one game, all drawn from `game_seed`: the same seed, the same game.
std::vector<StreamKey> random_player_keys(std::uint64_t game_seed);

}  // namespace oq::reliability
