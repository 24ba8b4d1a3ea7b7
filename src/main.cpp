// orbitalquiz: runs the game on the terminal it was started in and returns the game's exit code.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "command_line.hpp"
#include "console/files/file_save_store.hpp"
#include "console/terminal/terminal_device.hpp"
#include "engine/run_game.hpp"
#include "fd_stream.hpp"

namespace {

constexpr int kCannotStart = 1;
constexpr int kInternalError = 70;
// Messages fit the game's own width; a longer one goes on in indented lines, broken between words
// (a single word longer than a line keeps its line to itself).
constexpr std::size_t kMessageWidth = 80;
constexpr std::string_view kContinuation = "  ";

void report(const std::string& message) {
    std::string line = "orbitalquiz:";
    std::size_t start = 0;
    while (start < message.size()) {
        const std::size_t space = message.find(' ', start);
        const std::size_t end = space == std::string::npos ? message.size() : space;
        const std::string_view word(message.data() + start, end - start);
        if (line.size() + 1 + word.size() > kMessageWidth && line.size() > kContinuation.size()) {
            std::fprintf(stderr, "%s\n", line.c_str());
            line = kContinuation;
        } else {
            line += ' ';
        }
        line += word;
        start = end + 1;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before anything touches the terminal: --help, --version and a
    // wrong option end the program here.
    oq::game::StartupAnswers answers;
    if (argc > 1) {
        oq::FdStream out(STDOUT_FILENO), err(STDERR_FILENO);
        const oq::CommandLine line = oq::read_command_line(argc, argv, out, err);
        if (line.exit_code) return *line.exit_code;
        answers = line.answers;
    }
    using oq::console::terminal::TerminalDevice;
    std::unique_ptr<TerminalDevice> device;
    try {
        device = TerminalDevice::open();
    } catch (const oq::console::terminal::TerminalUnavailable& why) {
        report(why.what());
        return kCannotStart;
    }
    // The game is saved as it goes under the player's state folder; the lines it leaves (a bad
    // save set aside, another game running) are told after the game, with the terminal back.
    oq::console::files::FileSaveStore saves(oq::console::files::state_folder());
    int exit_code = kInternalError;
    std::string problem;
    try {
        exit_code = oq::game::run_game(*device, answers, {}, &saves);
        // The game's own end (a lost terminal is the device's to know): its last screen stays.
        device->keep_last_screen();
    } catch (const oq::console::DeviceClosed& closed) {
        exit_code = closed.exit_code;
    } catch (const std::exception& e) {
        problem = std::string("internal error: ") + e.what();
    }
    if (problem.empty()) problem = device->end_reason();
    const std::string silence = device->sound_failure();
    device.reset();  // the terminal is the player's again before anything is printed
    if (!silence.empty()) report("sound was on but could not be played: " + silence);
    for (const std::string& note : saves.notes()) report(note);
    if (!problem.empty()) report(problem);
    return exit_code;
}
