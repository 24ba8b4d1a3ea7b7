// The game's name with its volume's, as the screens show it: "ORBITALQUIZ - VOLUME I" for ours,
// the loaded volume's name for another.
#pragma once

#include <string>

#include "engine/game_state.hpp"

namespace oq::game {

std::string volume_title(const Game& game);
// With a space at each end, as frames and title boxes show it.
std::string volume_title_bar(const Game& game);

}  // namespace oq::game
