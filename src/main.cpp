// orbitalquiz: runs the game on the terminal it was started in, in a window of its own with
// --window, or in plain text with --plain or without a terminal, and returns its exit code.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "check_volume.hpp"
#include "command_line.hpp"
#include "console/files/file_save_store.hpp"
#include "console/terminal/terminal_device.hpp"
#include "edition_choice.hpp"
#include "engine/run_game.hpp"
#include "fd_stream.hpp"
#include "play_in_window.hpp"
#include "play_plain.hpp"
#include "player_report.hpp"
#include "volume_file.hpp"

namespace {

// A program started with standard input, output or error closed would hand that number to the
// next file it opens (the signals' pipe, the saved game), and read or write it by mistake: each
// one closed is taken by /dev/null first. A closed input then simply ends, as an empty one does.
void keep_standard_descriptors_open() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) ::close(null);
    }
}

}  // namespace

int main(int argc, char** argv) {
    keep_standard_descriptors_open();
    // The command line is read before anything touches the terminal: --help, --version and a
    // wrong option end the program here.
    oq::CommandLine line;
    if (argc > 1) {
        oq::FdStream out(STDOUT_FILENO), err(STDERR_FILENO);
        line = oq::read_command_line(argc, argv, out, err);
        if (line.exit_code) return *line.exit_code;
        if (!line.check_volume_file.empty()) {
            return oq::check_volume_command(line.check_volume_file, line.show, out, err);
        }
        // A volume with errors never starts a game: its first errors are told instead.
        if (!line.volume_file.empty()) {
            line.answers.volume = oq::load_volume(line.volume_file, err);
            if (!line.answers.volume) return 1;
        }
    }
    if (line.window) return oq::play_in_window(line.answers, line.aspect);
    const oq::game::StartupAnswers& answers = line.answers;
    const oq::EditionChoice edition = oq::choose_edition(
        line.plain, std::getenv("TERM"), ::isatty(STDIN_FILENO) != 0, ::isatty(STDOUT_FILENO) != 0);
    if (edition.plain) {
        if (!edition.notice.empty()) oq::report(edition.notice);
        return oq::play_plain(answers);
    }
    using oq::console::terminal::TerminalDevice;
    std::unique_ptr<TerminalDevice> device;
    try {
        device = TerminalDevice::open();
    } catch (const oq::console::terminal::TerminalUnavailable& why) {
        oq::report(why.what());
        return oq::kCannotStart;
    }
    // The game is saved as it goes under the player's state folder; the lines it leaves (a bad
    // save set aside, another game running) are told after the game, with the terminal back.
    oq::console::files::FileSaveStore saves(oq::save_folder_for(answers.volume.get()));
    int exit_code = oq::kInternalError;
    std::string problem;
    try {
        exit_code = oq::game::run_game(*device, answers, {}, &saves);
        // The game's own end (a lost terminal is the device's to know): its last screen stays.
        device->keep_last_screen();
    } catch (const std::exception& e) {
        problem = std::string("internal error: ") + e.what();
    }
    if (problem.empty()) problem = device->end_reason();
    const std::string silence = device->sound_failure();
    device.reset();  // the terminal is the player's again before anything is printed
    oq::report_after_game(silence, saves.notes(), problem);
    return exit_code;
}
