// orbitalquiz in a web page: runs the game on the web device, and after each game waits for the
// player to start the next one; the page stays open, so the program never ends. The game is kept
// in the page's storage as it goes, and offered again after a reload.
#include "console/web/local_storage_store.hpp"
#include "console/web/web_device.hpp"
#include "engine/run_game.hpp"

int main() {
    oq::console::web::WebDevice device;
    oq::console::web::LocalStorageStore saves;
    for (;;) {
        const int exit_code = oq::game::run_game(device, {}, {}, &saves);
        device.wait_for_new_game(exit_code);
    }
}
