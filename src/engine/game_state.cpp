// Start values of a new game.
#include "engine/game_state.hpp"

namespace oq::game {

void new_game(Game& game) {
    GameState& s = game.state;
    s.credits = kStartCredits;
    s.points = 0;
    s.questions_asked = 0;
    s.correct_count = 0;
    s.assisted = false;
    s.color_history = {0, 15, 15, 15, 1};
    s.answer_rows = GameState{}.answer_rows;
    s.asked.reset();
    load_bank(game.bank, game.volume);
}

}  // namespace oq::game
