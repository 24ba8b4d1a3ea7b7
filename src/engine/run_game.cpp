// The entry point of the game: the console and window kit, the one game, and the fixed sequence
// from the start-up dialog to the endless loop of turns.
#include "engine/run_game.hpp"

#include "console/console.hpp"
#include "console/windows.hpp"
#include "engine/saving.hpp"
#include "engine/turn.hpp"
#include "screens/order_info.hpp"
#include "screens/presentation.hpp"
#include "screens/question_screen.hpp"
#include "screens/title.hpp"

namespace oq::game {
namespace {

// The opening screens of a new game, up to the question screen.
void open_new_game(Game& game) {
    title_screen(game);
    instructions_screen(game);
    answer_method_window(game);
    order_info_screen(game, true);
    draw_question_screen(game);
}

// Straight back to the question screen of a saved game, as it was. Screen and sound given on the
// command line for this run win over the saved ones.
void open_saved_game(Game& game, const SavedGame& saved, const StartupAnswers& given) {
    GameState& s = game.state;
    restore_saved_game(game, saved);
    s.color_mode = given.color_mode.value_or(s.color_mode);
    s.sound_on = given.sound_on.value_or(s.sound_on);
    game.con.set_sound(s.sound_on);
    game.con.set_text_mode(s.color_mode ? console::TextMode::color_80 : console::TextMode::mono_80);
    draw_question_screen(game);
}

}  // namespace

int run_game(console::Device& device, const StartupAnswers& answers, const TurnObserver& after_turn,
             console::SaveStore* saves) {
    console::Console con(device);
    console::WindowKit windows(con);
    Game game{con, windows, {}, {}, saves, answers.volume ? *answers.volume : our_volume()};
    return con.run([&] {
        std::optional<SavedGame> saved = find_saved_game(game);
        if (saved && answers.start_afresh) {
            forget_saved_game(game);
            saved.reset();
        }
        const bool go_on = startup_dialog(game, answers, saved ? saved->resumes_at() : 0);
        new_game(game);
        if (go_on) {
            open_saved_game(game, *saved, answers);
        } else {
            open_new_game(game);
        }
        // A game saved with its question unanswered asks that question first.
        bool question_waiting = go_on && saved->awaiting_answer != 0;
        // The turns never end by themselves: every ending leaves through end_game or the order
        // page, which end the program.
        for (;;) {
            if (question_waiting) {
                repeat_question(game);
                question_waiting = false;
            } else {
                next_question(game);
            }
            take_answer(game);
            if (after_turn) after_turn(game);
        }
    });
}

}  // namespace oq::game
