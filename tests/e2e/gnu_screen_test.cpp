// The real game inside GNU screen, which by default keeps no alternate screen: when the game ends,
// the last screen it prints is in screen's scrollback once, as its hardcopy of the whole history
// shows, not a second time from the erase before it.
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_in_pty.hpp"

namespace oq::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScreen = "/usr/bin/screen";

std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Runs GNU screen's command `command` on the session `name` in `screen_dir`.
int screen_command(const fs::path& screen_dir, const std::string& name,
                   const std::string& command) {
    const std::string line = "SCREENDIR='" + screen_dir.string() + "' " + kScreen + " -S " + name +
                             " -X " + command + " >/dev/null 2>&1";
    return std::system(line.c_str());
}

TEST(GnuScreen, TheLastScreenIsInItsScrollbackOnce) {
    ASSERT_TRUE(fs::exists(kScreen)) << "GNU screen is missing: ./scripts/ensure-packages test";
    char pattern[] = "/tmp/oq-e2e-screen-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;  // screen wants its sockets' folder readable by its owner only
    // A window whose program has ended stays, so its history can be copied afterwards.
    std::ofstream(dir / "screenrc") << "startup_message off\ndefscrollback 1000\nzombie kr\n";
    const std::string name = "oq-e2e-" + std::to_string(::getpid());

    SessionOptions options;
    options.argv = {kScreen,          "-S",      name,        "-c", (dir / "screenrc").string(),
                    ORBITALQUIZ_PATH, "--color", "--no-sound"};
    options.env = {{"SCREENDIR", dir.string()}};
    PlayerSession screen(options);
    ASSERT_TRUE(screen.wait_for_text(kTitleCredit)) << screen.screen().screen_text();
    screen.settle();
    screen.press("\x03");  // Ctrl-C: the game ends, its last screen printed
    // GNU screen marks the window whose program has ended with a line of its own: "terminated with
    // exit status 255", or "detached from window" when it meets the end of the window's terminal
    // before it has reaped the program, as it now and then does on a busy machine.
    ASSERT_TRUE(screen.wait_for_text("=== Command ")) << screen.screen().screen_text();

    const fs::path copy = dir / "hardcopy";
    EXPECT_EQ(screen_command(dir, name, "hardcopy -h " + copy.string()), 0);
    std::string history;
    for (int tries = 0; tries < 50 && history.empty(); ++tries) {
        ::usleep(20'000);
        std::stringstream text;
        text << std::ifstream(copy).rdbuf();
        history = text.str();
    }
    screen_command(dir, name, "quit");
    EXPECT_EQ(count_of(history, kTitleCredit), 1u) << history;
    EXPECT_EQ(count_of(history, "^C"), 1u) << history;
    // Screen's server removes its socket as it goes, perhaps while the folder is being emptied:
    // it is gone first, and a file gone meanwhile is no failure.
    EXPECT_TRUE(screen.wait_exit());
    std::error_code ignored;
    for (int tries = 0; tries < 3 && fs::exists(dir); ++tries) fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace oq::testing
