// The opening screens: the animated title, the instructions and the answer-method window.
#pragma once

#include "engine/game_state.hpp"

namespace oq::game {

void title_screen(Game& game);
void instructions_screen(Game& game);
// Asks whether the right answer is shown after a miss; sets reveal_answer.
void answer_method_window(Game& game);

}  // namespace oq::game
