// The real game started with the options that answer its start-up dialog: only the questions left
// open are asked, and with both answered the game opens at the title, in the display chosen.
#include <string>
#include <vector>

#include "game_in_pty.hpp"

namespace oq::testing {
namespace {

struct OptionsCase {
    std::vector<std::string> args;
    std::string_view asked;  // the one question left, or empty
    std::string_view answer;
    bool mono;  // the title shows in greys
};

void PrintTo(const OptionsCase& c, std::ostream* os) {
    for (const auto& a : c.args) *os << a << ' ';
}

class StartupOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(StartupOptionsTest, AsksOnlyWhatTheCommandLineLeftOpen) {
    const OptionsCase& c = GetParam();
    SessionOptions options;
    options.argv = {ORBITALQUIZ_PATH};
    options.argv.insert(options.argv.end(), c.args.begin(), c.args.end());
    PlayerSession game(options);
    if (!c.asked.empty()) {
        ASSERT_TRUE(advance(game, c.asked, c.answer, kTitleCredit));
    }
    ASSERT_TRUE(game.wait_for_text(kTitleCredit)) << game.screen().screen_text();
    for (std::string_view question : {kColourQuestion, kSoundQuestion}) {
        if (question == c.asked) continue;
        EXPECT_EQ(game.output().find(question.substr(0, 12)), std::string::npos) << question;
    }
    // The credit is yellow on the colour screen and a grey on the monochrome one.
    const Rgb credit = game.cell(26, 2).fg;
    EXPECT_EQ(credit.r == credit.g && credit.g == credit.b, c.mono);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, StartupOptionsTest,
    ::testing::Values(OptionsCase{{"--mono"}, kSoundQuestion, "n", true},
                      OptionsCase{{"--no-sound"}, kColourQuestion, "c", false},
                      OptionsCase{{"--color", "--sound"}, {}, {}, false},
                      OptionsCase{{"--no-sound", "--mono"}, {}, {}, true},
                      // The last of two that disagree wins.
                      OptionsCase{{"--color", "--mono", "--no-sound"}, {}, {}, true},
                      OptionsCase{{"--mono", "--no-sound", "--color"}, {}, {}, false}));

TEST(StartupOptions, AWrongOptionLeavesTheTerminalUntouched) {
    SessionOptions options;
    options.argv = {ORBITALQUIZ_PATH, "--colour"};
    PlayerSession game(options);
    const auto status = game.wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 2);
    EXPECT_TRUE(game.screen().contains("orbitalquiz: unrecognized option '--colour'"));
    EXPECT_EQ(game.output().find('\x1b'), std::string::npos) << "the terminal was touched";
}

}  // namespace
}  // namespace oq::testing
