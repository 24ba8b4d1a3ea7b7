// The texts of --help and --version and the scan of the arguments that picks one of them.
#include "command_line.hpp"

#include <string_view>

#ifndef OQ_VERSION
#error "OQ_VERSION must be defined by the build (the project version)"
#endif

namespace oq {
namespace {

enum class Request { none, help, version };

// Kept within 80 columns, like the game's own screen, and in the usual GNU order: usage line,
// what the program does, options, exit status, where the full manual is.
constexpr std::string_view k_usage =
    "Usage: orbitalquiz [OPTION]...\n"
    "Play OrbitalQuiz, a trivia game of 100 multiple-choice questions about the\n"
    "television science-fiction series Skyguard, in an 80x25 terminal.\n"
    "\n"
    "The game starts by asking for a colour or monochrome screen (C/M) and for\n"
    "sound (Y/N). Answer each question with 1 to 4; Q or Esc quits after asking\n"
    "for confirmation.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Other arguments are ignored.\n"
    "\n"
    "Exit status:\n"
    " 0    when the game ends normally,\n"
    " 1    when standard input or output is not a terminal, or the terminal is lost,\n"
    " 255  when the game is interrupted with Ctrl-C.\n"
    "\n"
    "Full documentation: man 6 orbitalquiz\n";

// No licence has been granted for the game, so the notice claims none beyond copyright.
constexpr std::string_view k_version = "orbitalquiz " OQ_VERSION
                                       "\n"
                                       "Copyright (C) 2026 Ombrex Software. All rights reserved.\n"
                                       "There is NO WARRANTY, to the extent permitted by law.\n"
                                       "\n"
                                       "Written by Quennelbrook.\n";

// True when `name` is a non-empty beginning of `option`, as getopt_long accepts abbreviations.
// The two options start with different letters, so no abbreviation is ever ambiguous.
bool abbreviates(std::string_view name, std::string_view option) {
    return !name.empty() && option.starts_with(name);
}

Request find_request(int argc, char** argv) {
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;  // everything after it is an operand, never an option
        if (!arg.starts_with("--")) continue;
        const std::string_view name = arg.substr(2);
        if (abbreviates(name, "help")) return Request::help;
        if (abbreviates(name, "version")) return Request::version;
    }
    return Request::none;
}

}  // namespace

std::optional<int> handle_command_line(int argc, char** argv, std::ostream& out,
                                       std::ostream& err) {
    const Request request = find_request(argc, argv);
    if (request == Request::none) return std::nullopt;

    out << (request == Request::help ? k_usage : k_version);
    // A full disk or a closed pipe must not pass for success (as GNU's close_stdout sees to).
    out.flush();
    if (!out) {
        err << "orbitalquiz: write error\n";
        return 1;
    }
    return 0;
}

}  // namespace oq
