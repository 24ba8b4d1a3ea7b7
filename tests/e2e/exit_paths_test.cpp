// Every way the real game can end, in a pseudo-terminal: the normal end, q on the order page,
// Ctrl-C (at a prompt, at a key wait, in a pause), the ending signals, a crash signal and a
// terminal that goes away. Each time the player's terminal must come back as it was (line
// discipline, screen, cursor, colours) and the process must end promptly without spinning. At the
// program's own ends its whole last screen stays on the player's screen above the prompt's line;
// after a signal nothing of the game is left there.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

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

// Where the game is when the exit path is taken.
enum class Moment {
    order_page_before_play,
    answer_method_pause,  // the answer-method window's confirmation, before it closes
    answer_prompt,        // the first question's animated prompt
    continue_prompt,      // "< Press any key to continue. >" after an answer
};

struct ExitPath {
    const char* name;
    Moment moment;
    std::function<void(PlayerSession&)> trigger;
    int exit_code;  // -1 when a signal ends the process
    int signal;
    // A text on the last row of the game's screen printed on the player's, with the prompt's line
    // after it; nullptr when the player's screen must show nothing of the game.
    const char* last_text;
    int printed_rows;  // how many rows of the game's screen are printed
};

void quit_and_leave(PlayerSession& game, std::string_view last_key) {
    ASSERT_TRUE(advance(game, kQuestionLabel, "Q", kQuitQuestion));
    ASSERT_TRUE(advance(game, kQuitQuestion, "y", kEndPrompt));
    ASSERT_TRUE(advance(game, kEndPrompt, " ", kOrderPrompt));
    game.read_output(200ms);
    game.press(last_key);
}

void ctrl_c(PlayerSession& game) {
    game.press("\x03");
}

constexpr std::string_view kAnswersRevealed = "THE CORRECT ANSWER WILL BE REVEALED";

// The bottom rows of the question screen and of the order page.
constexpr const char* kQuestionScreenEnd = "\u2558\u2550\u2550\u2550";
constexpr const char* kOrderPageEnd = "\u25ba PRESS ANY KEY. \u25c4";

// Every program's own end prints the whole screen down to its last row with anything on it,
// wherever the cursor stood.
const ExitPath kExitPaths[] = {
    {"NormalEnd", Moment::answer_prompt, [](PlayerSession& g) { quit_and_leave(g, " "); }, 0, 0,
     "Quennelbrook", 22},
    {"QOnTheOrderPageAfterPlay", Moment::answer_prompt,
     [](PlayerSession& g) { quit_and_leave(g, "q"); }, 0, 0, kOrderPageEnd, 25},
    {"QOnTheOrderPageBeforePlay", Moment::order_page_before_play,
     [](PlayerSession& g) { g.press("q"); }, 0, 0, kOrderPageEnd, 25},
    {"CtrlCAtTheAnswerPrompt", Moment::answer_prompt, ctrl_c, 255, 0, kQuestionScreenEnd, 25},
    // The bottom row is the question screen's frame, or after a miss the right answer's window
    // over it: either way every row is checked against the screen as shown.
    {"CtrlCAtPressAnyKeyToContinue", Moment::continue_prompt, ctrl_c, 255, 0, "", 25},
    // The window over the instructions stays, "^C" where the cursor was; the instructions' blue
    // reaches the bottom row, so the whole screen is printed.
    {"CtrlCInTheAnswerMethodPause", Moment::answer_method_pause, ctrl_c, 255, 0, "", 25},
    {"SigTerm", Moment::answer_prompt, [](PlayerSession& g) { g.send_signal(SIGTERM); }, -1,
     SIGTERM, nullptr, 0},
    {"SigHup", Moment::answer_prompt, [](PlayerSession& g) { g.send_signal(SIGHUP); }, -1, SIGHUP,
     nullptr, 0},
    {"SigQuitByCtrlBackslash", Moment::answer_prompt, [](PlayerSession& g) { g.press("\x1c"); }, -1,
     SIGQUIT, nullptr, 0},
    {"CrashSigSegv", Moment::answer_prompt, [](PlayerSession& g) { g.send_signal(SIGSEGV); }, -1,
     SIGSEGV, nullptr, 0},
    {"CrashSigAbrt", Moment::answer_prompt, [](PlayerSession& g) { g.send_signal(SIGABRT); }, -1,
     SIGABRT, nullptr, 0},
};

bool reach(PlayerSession& game, Moment moment) {
    switch (moment) {
        case Moment::order_page_before_play:
        case Moment::answer_method_pause:
            if (!advance(game, kColourQuestion, "c", kSoundQuestion) ||
                !advance(game, kSoundQuestion, "n", kTitleCredit) ||
                !advance(game, kTitleCredit, " ", kPressAnyKey) ||
                !advance(game, kPressAnyKey, " ", kMethodPrompt)) {
                return false;
            }
            if (moment == Moment::answer_method_pause) {
                return advance(game, kMethodPrompt, "1", kAnswersRevealed);
            }
            if (!advance(game, kMethodPrompt, "1", kOrderPrompt)) return false;
            game.read_output(200ms);
            return true;
        case Moment::answer_prompt:
            return play_to_first_question(game);
        case Moment::continue_prompt:
            return play_to_first_question(game) &&
                   advance(game, kQuestionLabel, "1", kContinuePrompt);
    }
    return false;
}

// The game's screen as it last showed it: what the program wrote up to the moment it began to
// leave its screen (xterm's sequences: the cursor to the second row, then erase downwards).
void replay_last_screen(const std::string& output, TerminalView& into) {
    into.feed(output.substr(0, output.rfind("\x1b[2;1H\x1b[J")));
}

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

    ASSERT_TRUE(reach(*game, path.moment)) << game->screen().screen_text();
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
    // The last screen stays, printed from where the shell's cursor stood (the top): each row as
    // the game last showed it, down to its last row with anything on it, then the prompt's line.
    TerminalView game_screen(shown.rows(), shown.cols());
    replay_last_screen(out, game_screen);
    const std::vector<std::string> lines = shown.all_lines();
    const auto printed = static_cast<std::size_t>(path.printed_rows);
    ASSERT_EQ(lines.size(), std::max<std::size_t>(printed + 1, shown.rows()))
        << shown.screen_text() << "scrolled off: " << ::testing::PrintToString(shown.scrollback());
    for (int y = 1; y <= path.printed_rows; ++y) {
        EXPECT_EQ(lines[y - 1], game_screen.row(y)) << "row " << y << " of\n"
                                                    << game_screen.screen_text();
    }
    EXPECT_NE(lines[printed - 1].find(path.last_text), std::string::npos) << shown.screen_text();
    EXPECT_EQ(lines[printed].find_first_not_of(' '), std::string::npos)
        << "the prompt's line is not free:\n"
        << shown.screen_text();
    EXPECT_EQ(shown.cursor_x(), 1);
    EXPECT_EQ(shown.cursor_y(), static_cast<int>(printed + 1 - shown.scrollback().size()));
}

INSTANTIATE_TEST_SUITE_P(Reliability, ExitPathTest, ::testing::ValuesIn(kExitPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// A terminal description without an alternate screen, compiled with tic into a directory of its
// own: the game plays on the player's screen itself.
class TerminfoWithoutAlternateScreen {
  public:
    TerminfoWithoutAlternateScreen()
        : dir_(std::filesystem::temp_directory_path() /
               ("orbitalquiz-terminfo-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        const auto source = dir_ / "entry.src";
        std::ofstream(source) << kName << "|xterm-256color without the alternate screen,\n"
                              << "\tsmcup@, rmcup@, use=xterm-256color,\n";
        const std::string command =
            "tic -x -o '" + dir_.string() + "' '" + source.string() + "' 2>&1";
        compiled_ = std::system(command.c_str()) == 0;
    }
    ~TerminfoWithoutAlternateScreen() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    bool compiled() const { return compiled_; }
    Look look() const { return Look{.term = kName, .env = {{"TERMINFO", dir_.string()}}}; }

  private:
    static constexpr const char* kName = "oq-no-altscreen";
    std::filesystem::path dir_;
    bool compiled_ = false;
};

// Without an alternate screen the game's screen is taken away before the last screen is printed:
// that starts at column 1 of the top line and is in the scrollback once, not twice.
TEST(ExitPaths, WithoutAnAlternateScreenTheLastScreenIsPrintedOnce) {
    const TerminfoWithoutAlternateScreen terminfo;
    ASSERT_TRUE(terminfo.compiled());
    auto game = start_game(terminfo.look());
    ASSERT_TRUE(play_to_first_question(*game)) << game->screen().screen_text();
    ctrl_c(*game);
    const auto status = game->wait_exit(kExitWithin);
    ASSERT_TRUE(status) << game->screen().screen_text();
    EXPECT_EQ(status->code, 255);
    EXPECT_EQ(game->output().find(kEnterAlternateScreen), std::string::npos);

    const TerminalView& shown = game->screen();
    TerminalView game_screen(shown.rows(), shown.cols());
    replay_last_screen(game->output(), game_screen);
    const std::vector<std::string> lines = shown.all_lines();
    std::vector<std::string> rows;
    for (int y = 1; y <= shown.rows(); ++y) rows.push_back(game_screen.row(y));
    // Every row of the question screen has something on it.
    ASSERT_EQ(lines.size(), rows.size() + 1) << shown.screen_text();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(lines[i], rows[i]) << "row " << i + 1;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), rows[i]),
                  std::count(rows.begin(), rows.end(), rows[i]))
            << "row " << i + 1 << " shows twice";
    }
    EXPECT_EQ(lines.back().find_first_not_of(' '), std::string::npos) << shown.screen_text();
    EXPECT_EQ(shown.cursor_x(), 1);
}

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
