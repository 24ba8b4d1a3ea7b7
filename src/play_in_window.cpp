// Runs one game in the window; the window stays with the last screen until the player closes it.
#include "play_in_window.hpp"

#include <exception>
#include <memory>
#include <string>

#include "console/files/file_save_store.hpp"
#include "console/window/window_device.hpp"
#include "engine/run_game.hpp"
#include "player_report.hpp"
#include "volume_file.hpp"

namespace oq {
int play_in_window(const game::StartupAnswers& answers, console::window::Aspect aspect) {
    using console::window::WindowDevice;
    std::unique_ptr<WindowDevice> device;
    try {
        device = WindowDevice::open(aspect);
    } catch (const console::window::WindowUnavailable& why) {
        report(why.what());
        return kCannotStart;
    }
    // The same saved game as the terminal's: a game left in one may be finished in the other.
    console::files::FileSaveStore saves(save_folder_for(answers.volume.get()));
    int exit_code = kInternalError;
    std::string problem;
    try {
        exit_code = game::run_game(*device, answers, {}, &saves);
        // Closing the window is the player's answer already; any other end leaves the last
        // screen up until they have read it.
        if (!device->close_requested()) device->keep_last_screen();
    } catch (const std::exception& e) {
        problem = std::string("internal error: ") + e.what();
    }
    const std::string silence = device->sound_failure();
    device.reset();
    report_after_game(silence, saves.notes(), problem);
    return exit_code;
}

}  // namespace oq
