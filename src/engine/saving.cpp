// The moments the game is saved and forgotten, and the way between the game's state and the
// saved text.
#include "engine/saving.hpp"

#include <algorithm>

#include "console/save_store.hpp"

namespace oq::game {

// Reads the game without changing it, so it may be taken at any moment; the caller must say
// whether the current question is still open.
SavedGame snapshot(const Game& game, bool question_waiting) {
    const GameState& s = game.state;
    SavedGame saved;
    saved.questions_asked = s.questions_asked;
    saved.awaiting_answer = question_waiting ? s.current_question : std::int16_t{0};
    saved.correct_count = s.correct_count;
    saved.credits = s.credits;
    saved.asked = s.asked;
    // Slot 0 of the state's history is skipped: the four saved colours are slots 1 to 4, and
    // restore_saved_game puts them back there.
    std::copy(s.color_history.begin() + 1, s.color_history.end(), saved.color_history.begin());
    saved.color_mode = s.color_mode;
    saved.sound_on = s.sound_on;
    saved.reveal_answer = s.reveal_answer;
    saved.assisted = s.assisted;
    // Saved with the rest so that the resumed game draws on from the same point of the random
    // sequence.
    saved.random_state = game.con.random_state();
    return saved;
}

void save_after_answer(Game& game) {
    if (game.saves == nullptr) return;
    const GameState& s = game.state;
    // With no credits left, or the hundredth question answered, there is no next turn to resume.
    if (s.credits == 0 || s.questions_asked >= kQuestionCount) {
        forget_saved_game(game);
        return;
    }
    game.saves->store(write_saved_game(snapshot(game, false)));
}

void save_awaiting_answer(Game& game) {
    if (game.saves != nullptr) game.saves->store(write_saved_game(snapshot(game, true)));
}

void forget_saved_game(Game& game) {
    if (game.saves != nullptr) game.saves->remove();
}

// Nothing comes back in three cases: no store, no saved text, or a text that read_saved_game
// refuses. Only the last calls set_aside.
std::optional<SavedGame> find_saved_game(Game& game) {
    if (game.saves == nullptr) return std::nullopt;
    const std::optional<std::string> text = game.saves->load();
    if (!text) return std::nullopt;
    LoadedGame loaded = read_saved_game(*text);
    if (!loaded.game) game.saves->set_aside(loaded.problem);
    return loaded.game;
}

// Overwrites just the fields that snapshot saves; others, such as answer_rows, stay as they are.
void restore_saved_game(Game& game, const SavedGame& saved) {
    GameState& s = game.state;
    s.questions_asked = saved.questions_asked;
    s.correct_count = saved.correct_count;
    s.credits = saved.credits;
    s.asked = saved.asked;
    // With nothing awaiting, the next turn draws a new question before anything reads this.
    s.current_question = saved.awaiting_answer;
    std::copy(saved.color_history.begin(), saved.color_history.end(), s.color_history.begin() + 1);
    s.color_mode = saved.color_mode;
    s.sound_on = saved.sound_on;
    s.reveal_answer = saved.reveal_answer;
    s.assisted = saved.assisted;
    game.con.restore_random_state(saved.random_state);
}

}  // namespace oq::game
