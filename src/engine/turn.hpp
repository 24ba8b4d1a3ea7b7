// One turn of play: next_question puts a question on the screen, take_answer reads, judges and
// answers it; show_status redraws the three numbers of the header.
#pragma once

#include "engine/game_state.hpp"

namespace oq::game {

// Counts the turn (ending the game after the 100th), clears the last turn's texts and shows a
// question not asked before with its four answers.
void next_question(Game& game);

// Shows the question on screen when the game was saved again, in a game that goes on: the same
// turn and the same question, nothing counted or drawn.
void repeat_question(Game& game);

// Redraws the turn number, the correct count and the credits on row 2.
void show_status(Game& game);

// Waits for the player's answer and gives the feedback; ends the game on a confirmed quit or
// when the last credit is gone.
void take_answer(Game& game);

}  // namespace oq::game
