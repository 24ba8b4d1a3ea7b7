// The end of a game: the result over the question screen, then the closing screens and the end
// of the program.
#pragma once

#include "engine/game_state.hpp"

namespace oq::game {

// Shows the result (completed: all questions answered), the rank and the references, waits for
// a key, then shows the order page again and the other-games screen. Never returns.
[[noreturn]] void end_game(Game& game, bool completed);

// The maker's other games; ends the program with exit code 0.
[[noreturn]] void other_games_screen(Game& game);

}  // namespace oq::game
