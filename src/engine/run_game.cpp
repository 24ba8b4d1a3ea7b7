// The entry point of the game: the console and window kit, the one game, and the fixed sequence
// from the start-up dialog to the endless loop of turns.
#include "engine/run_game.hpp"

#include "console/console.hpp"
#include "console/windows.hpp"
#include "engine/turn.hpp"
#include "screens/order_info.hpp"
#include "screens/presentation.hpp"
#include "screens/question_screen.hpp"
#include "screens/title.hpp"

namespace oq::game {

int run_game(console::Device& device, const StartupAnswers& answers,
             const TurnObserver& after_turn) {
    console::Console con(device);
    console::WindowKit windows(con);
    Game game{con, windows, {}, {}};
    return con.run([&] {
        startup_dialog(game, answers);
        new_game(game);
        title_screen(game);
        instructions_screen(game);
        answer_method_window(game);
        order_info_screen(game, true);
        draw_question_screen(game);
        // The turns never end by themselves: every ending leaves through end_game or the order
        // page, which end the program.
        for (;;) {
            next_question(game);
            take_answer(game);
            if (after_turn) after_turn(game);
        }
    });
}

}  // namespace oq::game
