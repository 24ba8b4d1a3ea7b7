// Keeping the game saved as it goes: after every answer and when the player declines to quit;
// forgotten when the game ends; read back, checked, at start-up.
#pragma once

#include <optional>

#include "engine/game_state.hpp"
#include "engine/saved_game.hpp"

namespace oq::game {

// The game as it stands. `question_waiting`: the question on screen has not been answered yet,
// and is saved as the one awaiting its answer.
SavedGame snapshot(const Game& game, bool question_waiting);

// Saves the game after its answer was judged. An answer that ended the game (the last credit or
// the last question) leaves nothing to go on with: the save is forgotten instead.
void save_after_answer(Game& game);
// Saves the game with the question on screen still to be answered.
void save_awaiting_answer(Game& game);
// Forgets the saved game: this game has ended.
void forget_saved_game(Game& game);

// The saved game, if there is one to go on with. One that cannot be used is set aside with its
// reason, and the game starts fresh.
std::optional<SavedGame> find_saved_game(Game& game);

// Puts the saved game's state and random source back; the question bank is left as new_game
// loaded it.
void restore_saved_game(Game& game, const SavedGame& saved);

}  // namespace oq::game
