// The texts of --help and --version and the scan of the arguments.
#include "command_line.hpp"

#include <string>
#include <string_view>

#ifndef OQ_VERSION
#error "OQ_VERSION must be defined by the build (the project version)"
#endif

namespace oq {
namespace {

// Turns argv into a CommandLine in one pass from left to right: find_long and find_short look a
// spelling up in kOptions, and apply records its effect or gives an exit code. The first exit code
// ends the scan, so what stands to its right is not looked at. Rules about pairs of options wait
// until the loop is done, which makes their order on the line irrelevant. A --help therefore wins
// over a bad pair, but not over an error to its left.
constexpr int kCommandLineError = 2;

// Kept within 80 columns, like the game's own screen, and in the usual GNU order: usage line,
// what the program does, options, exit status, where the full manual is.
constexpr std::string_view k_usage =
    "Usage: orbitalquiz [OPTION]...\n"
    "Play OrbitalQuiz, a trivia game of 100 multiple-choice questions about the\n"
    "television science-fiction series Skyguard, in a terminal, in a window of\n"
    "its own that shows the PC's text screen, or in plain text. The screen is\n"
    "80x25; a terminal of at least 80x21 shows it without rows that carry no text\n"
    "(tmux in a default 80x24 terminal gives 80x23, its status line taking a row).\n"
    "\n"
    "The game starts by asking for a colour or monochrome screen (C/M) and for\n"
    "sound (Y/N); a question answered with an option below is not asked. Answer\n"
    "each question of the quiz with 1 to 4 (on a question of two answers, 3 and 4\n"
    "are wrong answers and cost a credit); Q or Esc quits after asking for\n"
    "confirmation. The game is saved after every answer: a game left unfinished\n"
    "is offered at the next start.\n"
    "\n"
    "      --color     play on a colour screen\n"
    "      --mono      play on a monochrome screen\n"
    "      --sound     play with sound\n"
    "      --no-sound  play without sound\n"
    "      --new-game  start a new game, forgetting the game left unfinished\n"
    "      --plain     play in plain text: lines out, one line in for each key, for\n"
    "                  screen readers, braille displays and scripts (also chosen,\n"
    "                  with a notice, without a terminal or with TERM unset or dumb)\n"
    "      --window    play in a window of its own instead of the terminal\n"
    "      --aspect=SHAPE  with --window: square pixels (the default), or 4:3,\n"
    "                  the 400 lines stretched as a monitor of the time showed them\n"
    "      --volume=FILE  play the 100 questions of another volume, a text file\n"
    "                  written as the manual's VOLUMES section tells\n"
    "      --check-volume=FILE  check a volume as a compiler checks a source file:\n"
    "                  errors and warnings as FILE:LINE:COLUMN, nothing played\n"
    "      --show      with --check-volume: each question as the screen shows it\n"
    "  -h, --help      display this help and exit\n"
    "  -V, --version   output version information and exit\n"
    "\n"
    "Of --color and --mono, and of --sound and --no-sound, the last one given wins.\n"
    "Arguments that are not options are ignored.\n"
    "\n"
    "Exit status:\n"
    " 0    when the game ends normally,\n"
    " 1    when the terminal is lost, standard output closes, the window cannot be\n"
    "      opened, or a volume has errors,\n"
    " 2    when the command line is wrong,\n"
    " 255  when the game is interrupted with Ctrl-C, its window is closed, or the\n"
    "      plain text's input ends.\n"
    "\n"
    "Full documentation: man 6 orbitalquiz\n";

// OQ_VERSION must expand to a quoted string, because it is joined to the literals around it at
// compile time.
constexpr std::string_view k_version =
    "orbitalquiz " OQ_VERSION
    "\n"
    "Copyright (C) 2026 Ombrex Software.\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "The 9x16 font: Px_IBM_VGA9 by VileR (fonts-pc), License CC BY-SA 4.0:\n"
    "<https://creativecommons.org/licenses/by-sa/4.0/>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n"
    "\n"
    "Written by Quennelbrook.\n";

constexpr std::string_view k_hint = "Try 'orbitalquiz --help' for more information.\n";

// What an option does, apart from how it is spelled. The switch in apply has no default, so a
// compiler that warns of unhandled enumerators points at a value added here without its case.
enum class Action {
    help,
    version,
    color,
    mono,
    sound,
    no_sound,
    new_game,
    plain,
    window,
    aspect,
    volume,
    check_volume,
    show
};

struct Option {
    std::string_view name;  // the long name, without "--"
    char short_name;        // 0: none
    Action action;
    // When set, the next argument is taken whatever it looks like: in "--volume --plain" the file
    // is named "--plain".
    bool takes_argument = false;
};

// A new name can make an abbreviation that worked before ambiguous: "--vo" means --volume just as
// long as no other name begins that way. The order here is also the order in which an ambiguity
// lists its candidates.
constexpr Option kOptions[] = {
    {"help", 'h', Action::help},         {"version", 'V', Action::version},
    {"color", 0, Action::color},         {"mono", 0, Action::mono},
    {"sound", 0, Action::sound},         {"no-sound", 0, Action::no_sound},
    {"new-game", 0, Action::new_game},   {"plain", 0, Action::plain},
    {"window", 0, Action::window},       {"aspect", 0, Action::aspect, true},
    {"volume", 0, Action::volume, true}, {"check-volume", 0, Action::check_volume, true},
    {"show", 0, Action::show},
};

struct AspectName {
    std::string_view name;
    console::window::Aspect aspect;
};
// These names are compared in full, unlike option names: --aspect=sq is refused.
constexpr AspectName kAspects[] = {
    {"square", console::window::Aspect::square},
    {"4:3", console::window::Aspect::four_by_three},
};

// What a long argument names, as getopt_long reads it: an option in full or by any non-empty
// beginning that no other option shares.
struct LongMatch {
    // Null both for an unknown name and for an ambiguous one; candidates tells the two apart.
    const Option* option = nullptr;
    std::string candidates;  // more than one: every option the beginning fits, quoted
};

// Counts the names that begin with the given text. "ver" fits version alone and gives that option;
// "v" fits version and volume, so the option is null and candidates holds " '--version'
// '--volume'".
LongMatch find_long(std::string_view name) {
    LongMatch match;
    // Every name begins with the empty text, so without this "--=x" would be reported as ambiguous
    // between all the options instead of unrecognized.
    if (name.empty()) return match;
    int found = 0;
    for (const Option& option : kOptions) {
        // A full name wins at once, even if it were also the beginning of a longer one.
        if (option.name == name) return {&option, {}};
        if (!option.name.starts_with(name)) continue;
        ++found;
        match.option = &option;
        match.candidates += " '--" + std::string(option.name) + "'";
    }
    // Up to here the option is merely the last one that fitted.
    if (found > 1) match.option = nullptr;
    // The caller reads any candidates as an ambiguity, so a single fit must not leave its own name
    // there.
    if (found < 2) match.candidates.clear();
    return match;
}

const Option* find_short(char c) {
    for (const Option& option : kOptions) {
        // 0 marks an option without a short form and must not match, even for a c of 0.
        if (option.short_name != 0 && option.short_name == c) return &option;
    }
    return nullptr;
}

// Writes one of the two texts; a full disk or a closed pipe must not pass for success (as GNU's
// close_stdout sees to).
int answer(std::string_view text, std::ostream& out, std::ostream& err) {
    out << text;
    // Buffered text may fail only when it is written out, so the flush has to come before the
    // stream's state is tested.
    out.flush();
    if (!out) {
        err << "orbitalquiz: write error\n";
        return 1;
    }
    return 0;
}

// The one-line reason, worded as getopt_long words it, and the hint.
int refuse(const std::string& problem, std::ostream& err) {
    err << "orbitalquiz: " << problem << '\n' << k_hint;
    err.flush();
    // Returned so that a caller can report the problem and set the exit code in one expression.
    return kCommandLineError;
}

// Carries out one option, with its argument when it takes one; the exit code when it ends the
// program.
std::optional<int> apply(Action action, std::string_view argument, CommandLine& line,
                         std::ostream& out, std::ostream& err) {
    switch (action) {
        case Action::help:
            return answer(k_usage, out, err);
        case Action::version:
            return answer(k_version, out, err);
        case Action::color:
            // A plain overwrite, which is how the last of --color and --mono wins.
            line.answers.color_mode = true;
            break;
        case Action::mono:
            line.answers.color_mode = false;
            break;
        case Action::sound:
            line.answers.sound_on = true;
            break;
        case Action::no_sound:
            line.answers.sound_on = false;
            break;
        case Action::new_game:
            line.answers.start_afresh = true;
            break;
        case Action::plain:
            line.plain = true;
            break;
        case Action::window:
            line.window = true;
            break;
        case Action::volume:
        case Action::check_volume:
            // Reached by "--volume=" or an empty next argument. An empty name cannot be stored,
            // since the check of --show below takes an empty check_volume_file to mean that the
            // option was not given.
            if (argument.empty()) {
                return refuse(
                    "option '--" +
                        std::string(action == Action::volume ? "volume" : "check-volume") +
                        "' needs the name of a volume file",
                    err);
            }
            (action == Action::volume ? line.volume_file : line.check_volume_file) = argument;
            break;
        case Action::show:
            line.show = true;
            break;
        case Action::aspect:
            for (const AspectName& shape : kAspects) {
                if (shape.name == argument) {
                    line.aspect = shape.aspect;
                    line.aspect_given = true;
                    // A break would leave just the loop and run into the refusal below.
                    return std::nullopt;
                }
            }
            return refuse(
                "invalid argument '" + std::string(argument) + "' for '--aspect' (square or 4:3)",
                err);
    }
    return std::nullopt;
}

}  // namespace

CommandLine read_command_line(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CommandLine line;
    // Options that let the game go on leave exit_code empty, and that keeps the loop running.
    for (int i = 1; i < argc && argv[i] != nullptr && !line.exit_code; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;  // everything after it is an operand, never an option
        if (arg.starts_with("--")) {
            // For "--aspect=4:3" the '=' is at 8, so 6 characters from 2 give "aspect". Without
            // '=' find gives npos, and substr cuts the huge count at the end of the argument.
            const std::string_view spelled = arg.substr(2, arg.find('=') - 2);
            const LongMatch match = find_long(spelled);
            const Option* option = match.option;
            // True for "--aspect=" too (6 + 2 < 9): an empty argument is still a given one.
            const bool has_equals = spelled.size() + 2 < arg.size();
            // Must come before the null test, because an ambiguous name has a null option as well.
            if (!match.candidates.empty()) {
                line.exit_code = refuse("option '" + std::string(arg) +
                                            "' is ambiguous; possibilities:" + match.candidates,
                                        err);
            } else if (option == nullptr) {
                line.exit_code = refuse("unrecognized option '" + std::string(arg) + "'", err);
            } else if (has_equals && !option->takes_argument) {
                line.exit_code = refuse(
                    "option '--" + std::string(option->name) + "' doesn't allow an argument", err);
            } else if (option->takes_argument && !has_equals &&
                       (i + 1 >= argc || argv[i + 1] == nullptr)) {
                line.exit_code = refuse(
                    "option '--" + std::string(option->name) + "' requires an argument", err);
            } else {
                std::string_view argument;
                if (has_equals) {
                    // Skips the two dashes, the name and the '='. For "--aspect=" that is 9, the
                    // very end, where substr still gives an empty text.
                    argument = arg.substr(spelled.size() + 3);
                } else if (option->takes_argument) {
                    // Advancing i keeps the loop from reading the argument again as an option.
                    argument = argv[++i];
                }
                line.exit_code = apply(option->action, argument, line, out, err);
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            // Short options may come together, as in -hV: each counts in turn.
            for (const char c : arg.substr(1)) {
                const Option* option = find_short(c);
                // Short options get an empty argument, which suits the table as it stands: neither
                // of the two with a short name takes one.
                line.exit_code = option != nullptr
                                     ? apply(option->action, {}, line, out, err)
                                     : refuse(std::string("invalid option -- '") + c + "'", err);
                // In -hV the help ends the program, so V is not reached.
                if (line.exit_code) break;
            }
        }
        // Anything else ("-" included) is an operand, and the game has none: it is ignored.
    }
    // Without this test a bad pair would replace the 0 of a --help already answered.
    if (!line.exit_code) {
        if (line.show && line.check_volume_file.empty()) {
            line.exit_code = refuse("option '--show' goes with '--check-volume'", err);
        } else if (line.aspect_given && !line.window) {
            // Silently ignored, it would leave the player wondering why the terminal looks the
            // same.
            line.exit_code = refuse("option '--aspect' goes with '--window'", err);
        } else if (line.plain && line.window) {
            // Each of the two claims the place where the game is played, so neither is left to win
            // by order.
            line.exit_code =
                refuse("options '--plain' and '--window' cannot be used together", err);
        }
    }
    return line;
}

}  // namespace oq
