// orbitalquiz in a web page: runs the game on the web device, and after each game waits for the
// player to start the next one; the page stays open, so the program never ends.
#include "console/web/web_device.hpp"
#include "engine/run_game.hpp"

int main() {
    oq::console::web::WebDevice device;
    for (;;) {
        const int exit_code = oq::game::run_game(device);
        device.wait_for_new_game(exit_code);
    }
}
