// --help and --version answered as GNU programs do; every other argument left to the game.
#include "command_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace oq::testing {
namespace {

struct Outcome {
    std::optional<int> exit_code;
    std::string out;
    std::string err;
};

// Runs the scan on a real argv (with the program name first and the null pointer at the end).
Outcome run(std::vector<std::string> args, std::ostream* out_override = nullptr) {
    args.insert(args.begin(), "orbitalquiz");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    Outcome o;
    o.exit_code = handle_command_line(static_cast<int>(args.size()), argv.data(),
                                      out_override ? *out_override : out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

enum class Expect { game, help, version };

struct Case {
    std::vector<std::string> args;
    Expect expect;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "args:";
    for (const auto& a : c.args) *os << " [" << a << "]";
}

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, AnswersOrLeavesTheArgumentsToTheGame) {
    const Case& c = GetParam();
    const Outcome o = run(c.args);
    EXPECT_EQ(o.err, "");
    switch (c.expect) {
        case Expect::game:
            EXPECT_EQ(o.exit_code, std::nullopt);
            EXPECT_EQ(o.out, "");
            break;
        case Expect::help:
            EXPECT_EQ(o.exit_code, 0);
            EXPECT_TRUE(o.out.starts_with("Usage: orbitalquiz [OPTION]...\n")) << o.out;
            break;
        case Expect::version:
            EXPECT_EQ(o.exit_code, 0);
            EXPECT_TRUE(o.out.starts_with("orbitalquiz " OQ_VERSION "\n")) << o.out;
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        // Nothing or anything else: the game starts, as it always has.
        Case{{}, Expect::game}, Case{{"questions.txt"}, Expect::game}, Case{{"-h"}, Expect::game},
        Case{{"-V"}, Expect::game}, Case{{"--"}, Expect::game}, Case{{"--helpme"}, Expect::game},
        Case{{"--help=yes"}, Expect::game}, Case{{"---help"}, Expect::game},
        Case{{"--colour"}, Expect::game},
        // "--" ends the options: what follows is an operand.
        Case{{"--", "--help"}, Expect::game}, Case{{"x", "--", "--version"}, Expect::game},
        // The two options, also abbreviated and anywhere among other arguments.
        Case{{"--help"}, Expect::help}, Case{{"--h"}, Expect::help}, Case{{"--hel"}, Expect::help},
        Case{{"--version"}, Expect::version}, Case{{"--v"}, Expect::version},
        Case{{"--vers"}, Expect::version}, Case{{"play", "--help"}, Expect::help},
        Case{{"--help", "--", "x"}, Expect::help},
        // The first of the two wins, as with getopt_long.
        Case{{"--version", "--help"}, Expect::version},
        Case{{"--help", "--version"}, Expect::help}));

TEST(CommandLine, HelpNamesBothOptionsTheExitCodesAndTheManualWithinEightyColumns) {
    const Outcome o = run({"--help"});
    for (const char* part : {"      --help     display this help and exit\n",
                             "      --version  output version information and exit\n", " 0 ", " 1 ",
                             " 255 ", "man 6 orbitalquiz"}) {
        EXPECT_NE(o.out.find(part), std::string::npos) << part;
    }
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_TRUE(o.out.ends_with("\n"));
}

TEST(CommandLine, VersionGivesTheNameTheCopyrightAndTheAuthor) {
    const Outcome o = run({"--version"});
    EXPECT_EQ(o.out.substr(0, o.out.find('\n')), "orbitalquiz " OQ_VERSION);
    EXPECT_NE(o.out.find("Copyright (C) "), std::string::npos);
    EXPECT_NE(o.out.find("Ombrex Software"), std::string::npos);
    EXPECT_NE(o.out.find("NO WARRANTY"), std::string::npos);
    EXPECT_NE(o.out.find("Written by Quennelbrook."), std::string::npos);
}

// A stream buffer that refuses every byte, like standard output on a full disk.
class RefusingBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandLine, AnOutputThatCannotBeWrittenIsAFailureWithAMessage) {
    for (const char* option : {"--help", "--version"}) {
        RefusingBuffer buffer;
        std::ostream refusing(&buffer);
        const Outcome o = run({option}, &refusing);
        EXPECT_EQ(o.exit_code, 1) << option;
        EXPECT_EQ(o.err, "orbitalquiz: write error\n") << option;
    }
}

}  // namespace
}  // namespace oq::testing
