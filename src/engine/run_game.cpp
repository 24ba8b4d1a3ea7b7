// The entry point of the game: runs one whole game on a device and gives the exit code.
// (Placeholder until the game's screens exist: shows a notice and waits for a key.)
#include "engine/run_game.hpp"

#include "console/console.hpp"

namespace oq::game {

int run_game(console::Device& device) {
    console::Console con(device);
    return con.run([&] {
        con.clear_screen();
        con.goto_xy(20, 12);
        con.write_text("OrbitalQuiz is not playable yet. Press a key.");
        con.read_key();
    });
}

}  // namespace oq::game
