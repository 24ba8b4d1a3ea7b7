// The order-information page, shown before the first question and after the end of the game.
#pragma once

#include "engine/game_state.hpp"

namespace oq::game {

// Shows the page until a key; a lowercase q ends the program there with exit code 0.
void order_info_screen(Game& game, bool at_start);

}  // namespace oq::game
