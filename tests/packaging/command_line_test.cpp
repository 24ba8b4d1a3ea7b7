// The real orbitalquiz's command line, as GNU programs answer theirs: --help and --version, a
// wrong option refused on standard error with exit code 2, "--", and the options that answer the
// start-up dialog. Standard input is not a terminal here, so a command line that starts the game
// plays it in plain text, says so in one line, and ends at once as its input ends: that is how a
// test sees that the game would start.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace oq::testing {
namespace {

struct Outcome {
    int exit_code = -1;
    std::string out;
    std::string err;
};

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(fd);
    return text;
}

// Runs the program with `args`, standard input from /dev/null and standard output to `out_path`
// when one is given (else captured, like standard error).
Outcome run(std::vector<std::string> args, const char* out_path = nullptr) {
    args.insert(args.begin(), ORBITALQUIZ_PATH);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out_pipe[2], err_pipe[2];
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (out_path != nullptr) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path, O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
    pid_t pid = -1;
    // Without a display, so that --window is refused rather than opening a window, and with a
    // state folder of its own, so that no saved game of the machine's is offered.
    char state_home[] = "/tmp/oq-command-line-XXXXXX";
    if (::mkdtemp(state_home) == nullptr) return {};
    std::string state_entry = std::string("XDG_STATE_HOME=") + state_home;
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
            !entry.starts_with("XDG_STATE_HOME=")) {
            env.push_back(*e);
        }
    }
    env.push_back(state_entry.data());
    env.push_back(nullptr);
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    Outcome o;
    // The texts are far smaller than a pipe holds, so reading after the end cannot block it.
    int status = 0;
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        o.exit_code = WEXITSTATUS(status);
    }
    o.out = read_all(out_pipe[0]);
    o.err = read_all(err_pipe[0]);
    std::filesystem::remove_all(state_home);
    return o;
}

enum class Expect { game, plain, window, help, version, refused };

struct Case {
    std::vector<std::string> args;
    Expect expect;
    std::string complaint = "";  // the refusal's first line, after "orbitalquiz: "
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "args:";
    for (const auto& a : c.args) *os << " [" << a << "]";
}

constexpr const char* kPlainNotice =
    "orbitalquiz: plain text (not on a terminal); run it in one for the full screen\n";
constexpr const char* kNoDisplay =
    "orbitalquiz: cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
constexpr const char* kHint = "Try 'orbitalquiz --help' for more information.\n";

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, AnswersRefusesOrStartsTheGame) {
    const Case& c = GetParam();
    const Outcome o = run(c.args);
    switch (c.expect) {
        case Expect::game:
        case Expect::plain:
            // The input ends at the first question, as Ctrl-Break would end the game there.
            EXPECT_EQ(o.exit_code, 255);
            EXPECT_EQ(o.err, c.expect == Expect::plain ? "" : kPlainNotice);
            break;
        case Expect::window:
            EXPECT_EQ(o.exit_code, 1);
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(o.err, kNoDisplay);
            break;
        case Expect::help:
            EXPECT_EQ(o.exit_code, 0);
            EXPECT_TRUE(o.out.starts_with("Usage: orbitalquiz [OPTION]...\n")) << o.out;
            EXPECT_EQ(o.err, "");
            break;
        case Expect::version:
            EXPECT_EQ(o.exit_code, 0);
            EXPECT_TRUE(o.out.starts_with("orbitalquiz " OQ_VERSION "\n")) << o.out;
            EXPECT_EQ(o.err, "");
            break;
        case Expect::refused:
            EXPECT_EQ(o.exit_code, 2);
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(o.err, "orbitalquiz: " + c.complaint + "\n" + kHint);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        // The game starts: no option, operands (ignored), "--", the dialog's answers.
        Case{{}, Expect::game}, Case{{"questions.txt"}, Expect::game}, Case{{"-"}, Expect::game},
        Case{{"--"}, Expect::game}, Case{{"--color", "--no-sound"}, Expect::game},
        Case{{"--mono", "--sound", "--color"}, Expect::game}, Case{{"--m", "--no"}, Expect::game},
        Case{{"--new-game"}, Expect::game}, Case{{"--ne", "--mono"}, Expect::game},
        Case{{"--n"},
             Expect::refused,
             "option '--n' is ambiguous; possibilities: '--no-sound' '--new-game'"},
        // "--" ends the options: what follows is an operand, even a wrong option.
        Case{{"--", "--help"}, Expect::game}, Case{{"x", "--", "--bogus"}, Expect::game},
        // The window, its aspect after "=" or as the next argument; without the window the
        // aspect would change nothing, and is refused.
        Case{{"--window"}, Expect::window}, Case{{"--win", "--mono"}, Expect::window},
        Case{{"--window", "--aspect=4:3"}, Expect::window},
        Case{{"--aspect", "square", "--window"}, Expect::window},
        Case{{"--aspect=4:3"}, Expect::refused, "option '--aspect' goes with '--window'"},
        Case{{"--", "--window"}, Expect::game},
        // Plain text asked for: no notice of why.
        Case{{"--plain"}, Expect::plain}, Case{{"--pl", "--no-sound"}, Expect::plain},
        Case{{"--plain", "--window"},
             Expect::refused,
             "options '--plain' and '--window' cannot be used together"},
        // The two standard options, short, long and abbreviated, anywhere among operands.
        Case{{"--help"}, Expect::help}, Case{{"-h"}, Expect::help}, Case{{"--h"}, Expect::help},
        Case{{"--version"}, Expect::version}, Case{{"-V"}, Expect::version},
        Case{{"--vers"}, Expect::version}, Case{{"play", "--help"}, Expect::help},
        Case{{"--sound", "--help", "--", "x"}, Expect::help},
        // The first of the two wins, also when short options come together.
        Case{{"--version", "--help"}, Expect::version}, Case{{"-hV"}, Expect::help},
        // Wrong options, worded as getopt_long words them; the first problem ends the program.
        Case{{"--bogus"}, Expect::refused, "unrecognized option '--bogus'"},
        Case{{"--colour"}, Expect::refused, "unrecognized option '--colour'"},
        Case{{"---help"}, Expect::refused, "unrecognized option '---help'"},
        Case{{"-x"}, Expect::refused, "invalid option -- 'x'"}, Case{{"-hx"}, Expect::help},
        Case{{"-xh"}, Expect::refused, "invalid option -- 'x'"},
        Case{{"--help=yes"}, Expect::refused, "option '--help' doesn't allow an argument"},
        Case{{"--no-sound=1"}, Expect::refused, "option '--no-sound' doesn't allow an argument"},
        Case{{"--color", "--bogus", "--help"}, Expect::refused, "unrecognized option '--bogus'"},
        Case{{"--window=yes"}, Expect::refused, "option '--window' doesn't allow an argument"},
        Case{{"--aspect=16:9", "--window"},
             Expect::refused,
             "invalid argument '16:9' for '--aspect' (square or 4:3)"},
        Case{{"--aspect="}, Expect::refused, "invalid argument '' for '--aspect' (square or 4:3)"},
        Case{{"--window", "--aspect"}, Expect::refused, "option '--aspect' requires an argument"},
        // A volume to play or to check: the file is needed, --show only previews a check.
        Case{{"--volume"}, Expect::refused, "option '--volume' requires an argument"},
        Case{{"--volume="}, Expect::refused, "option '--volume' needs the name of a volume file"},
        Case{{"--show"}, Expect::refused, "option '--show' goes with '--check-volume'"},
        Case{{"--volume", OQ_SOURCE_DIR "/data/questions.txt", "--mono"}, Expect::game}));

TEST(CommandLine, HelpNamesEveryOptionTheExitCodesAndTheManualWithinEightyColumns) {
    const Outcome o = run({"--help"});
    for (const char* part :
         {"  -h, --help ", "  -V, --version ", "      --color ", "      --mono ", "      --sound ",
          "      --no-sound ", "      --new-game ", "      --plain ", "      --window ",
          "      --aspect=SHAPE ", "      --volume=FILE ", "      --check-volume=FILE ",
          "      --show ", " 0 ", " 1 ", " 2 ", " 255 ", "man 6 orbitalquiz"}) {
        EXPECT_NE(o.out.find(part), std::string::npos) << part;
    }
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_TRUE(o.out.ends_with("\n"));
}

TEST(CommandLine, VersionGivesTheNameTheCopyrightTheLicencesAndTheAuthor) {
    const Outcome o = run({"--version"});
    for (const char* part : {"Copyright (C) 2026 Ombrex Software", "License MIT", "Px_IBM_VGA9",
                             "License CC BY-SA 4.0", "NO WARRANTY", "Written by Quennelbrook."}) {
        EXPECT_NE(o.out.find(part), std::string::npos) << part;
    }
}

TEST(CommandLine, AnOutputThatCannotBeWrittenIsAFailureWithAMessage) {
    for (const char* option : {"--help", "--version"}) {
        const Outcome o = run({option}, "/dev/full");
        EXPECT_EQ(o.exit_code, 1) << option;
        EXPECT_EQ(o.err, "orbitalquiz: write error\n") << option;
    }
}

// A file in the temporary folder that is gone when the test ends.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& text) {
        char name[] = "/tmp/orbitalquiz-volume-XXXXXX";
        const int fd = ::mkstemp(name);
        path_ = name;
        if (fd >= 0) {
            (void)!::write(fd, text.data(), text.size());
            ::close(fd);
        }
    }
    ~TemporaryFile() { ::unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

TEST(CommandLine, AVolumeWithErrorsIsAnsweredAsACompilerAnswersAndNeverPlayed) {
    const TemporaryFile broken(
        "volume: VOLUME II\n== 1 ==\nline1: Which\tone\nanswer1: A\nanswer2: B\nfact: F\n");
    const Outcome played = run({"--volume", broken.path()});
    EXPECT_EQ(played.exit_code, 1);
    EXPECT_EQ(played.out, "");
    EXPECT_EQ(played.err, broken.path() + ":3:13: error: a tab: write spaces instead\n" +
                              broken.path() +
                              ":6:1: error: the volume ends after entry 1: entries 2 to 100 are "
                              "missing\n");
    EXPECT_EQ(played.err.find(kPlainNotice), std::string::npos) << played.err;

    const Outcome checked = run({"--check-volume=" + broken.path()});
    EXPECT_EQ(checked.exit_code, 1);
    EXPECT_NE(checked.out.find(broken.path() + ":3:13: error: a tab"), std::string::npos)
        << checked.out;
    EXPECT_EQ(checked.err, "");
    EXPECT_NE(checked.out.find(broken.path() + ": 2 errors, 0 warnings, 0 accepted\n"),
              std::string::npos)
        << checked.out << checked.err;

    const Outcome missing = run({"--volume", "/nonexistent/volume.txt"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.err,
              "orbitalquiz: /nonexistent/volume.txt: cannot open the file: No such file or "
              "directory\n");
}

TEST(CommandLine, OurOwnBankChecksWithoutErrors) {
    const Outcome o = run({"--check-volume", OQ_SOURCE_DIR "/data/questions.txt"});
    EXPECT_EQ(o.exit_code, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("questions.txt: 0 errors, "), std::string::npos) << o.out;
}

}  // namespace
}  // namespace oq::testing
