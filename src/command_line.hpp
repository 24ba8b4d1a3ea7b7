// The program's answer to --help and --version, given before anything touches the terminal.
#pragma once

#include <optional>
#include <ostream>

namespace oq {

// Looks at the arguments as GNU programs do for their two standard options: --help writes the
// usage and --version the version to `out`, and the program then stops with the returned exit
// code (0, or 1 when `out` cannot be written; the reason goes to `err`). Unambiguous
// abbreviations such as --vers count, and "--" ends the options. Every other argument is ignored,
// as the game has always done: the result is then empty and the game starts.
std::optional<int> handle_command_line(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace oq
