// Every way the real game can end, in a pseudo-terminal: the normal end, q on the order page,
// Ctrl-C, the ending signals, a crash signal and a terminal that goes away. Each time the player's
// terminal must come back as it was (line discipline, screen, cursor, colours) and the process
// must end promptly without spinning. At the program's own ends its last screen stays on the
// player's screen above the prompt's line; after a signal nothing of the game is left there.
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <regex>
#include <string>

#include "game_in_pty.hpp"

namespace oq::testing {
namespace {

// A process that ends by itself spends little CPU doing so; one that spins on a dead input burns
// a core until it is killed.
constexpr long kMaxCpuAfterTriggerMs = 1000;
constexpr Millis kExitWithin = 10s;

// xterm's sequences (TERM is xterm-256color here): leave the alternate screen, show the cursor.
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
constexpr std::string_view kEnterAlternateScreen = "\x1b[?1049h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";

struct ExitPath {
    const char* name;
    bool at_question;  // triggered at the first question (else on the order page before it)
    std::function<void(PlayerSession&)> trigger;
    int exit_code;  // -1 when a signal ends the process
    int signal;
    // The last text the program wrote, left on the player's screen with the prompt's line after
    // it; nullptr when the player's screen must show nothing of the game.
    const char* last_text;
    const char* upper_text;  // a text of a row further up on that last screen
};

void quit_and_leave(PlayerSession& game, std::string_view last_key) {
    ASSERT_TRUE(advance(game, kQuestionLabel, "Q", kQuitQuestion));
    ASSERT_TRUE(advance(game, kQuitQuestion, "y", kEndPrompt));
    ASSERT_TRUE(advance(game, kEndPrompt, " ", kOrderPrompt));
    game.read_output(200ms);
    game.press(last_key);
}

const ExitPath kExitPaths[] = {
    {"NormalEnd", true, [](PlayerSession& g) { quit_and_leave(g, " "); }, 0, 0, "Quennelbrook",
     "ORBITALQUIZ - VOLUME I"},
    // After play the flashing line is the last text written at every poll: the cursor stays after
    // it, so the page is printed down to that line.
    {"QOnTheOrderPageAfterPlay", true, [](PlayerSession& g) { quit_and_leave(g, "q"); }, 0, 0,
     "More volumes of the ORBITALQUIZ series are ready to order now!",
     "An Ombrex Software Production"},
    {"QOnTheOrderPageBeforePlay", false, [](PlayerSession& g) { g.press("q"); }, 0, 0,
     "\u25ba PRESS ANY KEY. \u25c4", "An Ombrex Software Production"},
    {"CtrlC", true, [](PlayerSession& g) { g.press("\x03"); }, 255, 0, "^C", "Your question:"},
    {"SigTerm", true, [](PlayerSession& g) { g.send_signal(SIGTERM); }, -1, SIGTERM, nullptr,
     nullptr},
    {"SigHup", true, [](PlayerSession& g) { g.send_signal(SIGHUP); }, -1, SIGHUP, nullptr, nullptr},
    {"SigQuitByCtrlBackslash", true, [](PlayerSession& g) { g.press("\x1c"); }, -1, SIGQUIT,
     nullptr, nullptr},
    {"CrashSigSegv", true, [](PlayerSession& g) { g.send_signal(SIGSEGV); }, -1, SIGSEGV, nullptr,
     nullptr},
    {"CrashSigAbrt", true, [](PlayerSession& g) { g.send_signal(SIGABRT); }, -1, SIGABRT, nullptr,
     nullptr},
};

// The last SGR sequence the program sent resets the attributes.
bool attributes_reset_last(const std::string& output) {
    static const std::regex sgr("\x1b\\[([0-9;]*)m");
    std::string last = "none";
    for (auto it = std::sregex_iterator(output.begin(), output.end(), sgr);
         it != std::sregex_iterator(); ++it) {
        last = (*it)[1];
    }
    return last.empty() || last == "0";
}

void PrintTo(const ExitPath& path, std::ostream* out) {
    *out << path.name;
}

class ExitPathTest : public ::testing::TestWithParam<ExitPath> {
  protected:
    // No core files from the crash signals: the default action still ends the process.
    void SetUp() override {
        rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
    }
};

TEST_P(ExitPathTest, RestoresTheTerminalAndEnds) {
    const ExitPath& path = GetParam();
    const termios player_modes = fresh_pty_modes();
    const long cpu_before = reaped_children_cpu_ms();
    auto game = start_game();
    ASSERT_TRUE(game->wait_for_text(kColourQuestion)) << game->screen().screen_text();
    TerminalModes modes(game->pid());
    ASSERT_TRUE(modes.open());

    if (path.at_question) {
        ASSERT_TRUE(play_to_first_question(*game)) << game->screen().screen_text();
    } else {
        ASSERT_TRUE(advance(*game, kColourQuestion, "c", kSoundQuestion));
        ASSERT_TRUE(advance(*game, kSoundQuestion, "n", kTitleCredit));
        ASSERT_TRUE(advance(*game, kTitleCredit, " ", kPressAnyKey));
        ASSERT_TRUE(advance(*game, kPressAnyKey, " ", kMethodPrompt));
        ASSERT_TRUE(advance(*game, kMethodPrompt, "1", kOrderPrompt));
        game->read_output(200ms);
    }
    EXPECT_FALSE(same_modes(modes.now(), player_modes)) << "the game never took the terminal";

    const long cpu_at_trigger = process_cpu_ms(game->pid());
    path.trigger(*game);
    const auto status = game->wait_exit(kExitWithin);
    ASSERT_TRUE(status) << "still running " << kExitWithin.count() << " ms after the trigger:\n"
                        << game->screen().screen_text();
    EXPECT_EQ(status->code, path.exit_code);
    EXPECT_EQ(status->signal, path.signal);
    EXPECT_LT(reaped_children_cpu_ms() - cpu_before - cpu_at_trigger, kMaxCpuAfterTriggerMs)
        << "CPU spent after the trigger";

    expect_terminal_restored(*game);
    EXPECT_TRUE(same_modes(modes.now(), player_modes))
        << "line discipline not restored:\n  now " << describe_modes(modes.now()) << "\n  was "
        << describe_modes(player_modes);
    const std::string& out = game->output();
    const auto left = out.rfind(kLeaveAlternateScreen);
    ASSERT_NE(left, std::string::npos) << "never left the alternate screen";
    EXPECT_EQ(out.find(kEnterAlternateScreen, left), std::string::npos);
    EXPECT_EQ(out.find(kHideCursor, left), std::string::npos);
    EXPECT_NE(out.rfind(kShowCursor), std::string::npos);
    EXPECT_GT(out.rfind(kShowCursor), out.rfind(kHideCursor)) << "cursor left hidden";
    EXPECT_TRUE(attributes_reset_last(out)) << "colours left set";
    const TerminalView& shown = game->screen();
    if (path.last_text == nullptr) {
        for (int y = 1; y <= shown.rows(); ++y) {
            EXPECT_EQ(shown.row(y).find_first_not_of(' '), std::string::npos)
                << "the game's screen was left on the player's:\n"
                << shown.screen_text();
        }
        return;
    }
    // The last screen stays: its last text on the row above the prompt's line, the rows above it
    // as they were shown.
    const int last_row = shown.cursor_y() - 1;
    EXPECT_EQ(shown.cursor_x(), 1);
    EXPECT_NE(shown.row(last_row).find(path.last_text), std::string::npos) << shown.screen_text();
    EXPECT_TRUE(shown.row(shown.cursor_y()).find_first_not_of(' ') == std::string::npos)
        << "the prompt's line is not free:\n"
        << shown.screen_text();
    EXPECT_TRUE(shown.contains(path.upper_text)) << shown.screen_text();
}

INSTANTIATE_TEST_SUITE_P(Reliability, ExitPathTest, ::testing::ValuesIn(kExitPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// The terminal window closed under the game while it animates the answer prompt: the input is
// dead and every read ends at once. The game must end, not spin.
TEST(ExitPaths, ClosedTerminalEndsTheGameWithoutSpinning) {
    const long cpu_before = reaped_children_cpu_ms();
    auto game = start_game();
    ASSERT_TRUE(play_to_first_question(*game)) << game->screen().screen_text();
    const long cpu_at_close = process_cpu_ms(game->pid());
    game->hang_up();
    const auto status = game->wait_exit(kExitWithin);
    ASSERT_TRUE(status) << "still running after its terminal closed";
    // Ended by the hang-up signal, or by its own exit for a lost terminal: either way, quickly.
    EXPECT_TRUE(status->signal == SIGHUP || status->code == 1)
        << "code " << status->code << ", signal " << status->signal;
    EXPECT_LT(reaped_children_cpu_ms() - cpu_before - cpu_at_close, kMaxCpuAfterTriggerMs);
}

}  // namespace
}  // namespace oq::testing
