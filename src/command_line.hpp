// The program's command line, read as GNU programs read theirs, before anything touches the
// terminal: --help, --version, and the answers to the start-up dialog given in advance.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "console/window/picture_placement.hpp"
#include "engine/startup_answers.hpp"

namespace oq {

struct CommandLine {
    // Set when the program ends at once with this exit code: 0 after --help or --version, 1 when
    // `out` cannot be written, 2 when the command line is wrong.
    std::optional<int> exit_code;
    // Otherwise the game starts, with the start-up questions answered here left unasked.
    game::StartupAnswers answers;
    // Play in plain text, lines out and lines in, whatever the terminal.
    bool plain = false;
    // Play in a desktop window of its own instead of the terminal, its pixels so shaped.
    bool window = false;
    console::window::Aspect aspect = console::window::Aspect::square;
    bool aspect_given = false;  // --aspect was given: it goes with --window
    // --volume FILE: the volume to play instead of ours.
    std::string volume_file;
    // --check-volume FILE: check a volume instead of playing; --show previews its questions.
    std::string check_volume_file;
    bool show = false;
};

// Reads the options: -h/--help writes the usage and -V/--version the version to `out`; an
// unknown option writes one line and a hint to `err`. Unambiguous abbreviations such as --vers
// count, an option's argument follows it after "=" or as the next argument, "--" ends the
// options, and arguments that are not options are ignored.
CommandLine read_command_line(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace oq
