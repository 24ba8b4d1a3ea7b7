// --window where no window can be seen: no display server at DISPLAY, one that takes the
// connection and never answers, a Wayland socket that is not there. Each ends at once with exit
// status 1 and one line naming the display, and leaves the saved game as it was.
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_in_pty.hpp"

namespace oq::testing {
namespace {

namespace fs = std::filesystem;

// An X display number with nothing at its sockets: no file, no abstract name, no TCP port.
int free_x_display() {
    for (int n = 90; n < 400; ++n) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
        if (fs::exists(path)) continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool taken =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address),
                      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) ==
            0;
        ::close(fd);
        if (taken) continue;
        const int tcp = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool listening =
            ::connect(tcp, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
        ::close(tcp);
        if (!listening) return n;
    }
    return -1;
}

// A TCP port that takes connections (the kernel's backlog does) and never says a word: an X
// display whose server hangs, or a stale forwarded one. Gives its display number.
class SilentDisplay {
  public:
    SilentDisplay() {
        for (int n = 90; n < 400 && number_ < 0; ++n) {
            fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            local.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
            local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                ::listen(fd_, 4) == 0) {
                number_ = n;
            } else {
                ::close(fd_);
            }
        }
    }
    ~SilentDisplay() {
        if (number_ >= 0) ::close(fd_);
    }
    int number() const { return number_; }

  private:
    int fd_ = -1;
    int number_ = -1;
};

// A state folder with a saved game in it, to see that nothing touches it.
class StateWithSave {
  public:
    StateWithSave() {
        char pattern[] = "/tmp/oq-e2e-nodisplay-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) path_ = pattern;
        fs::create_directories(path_ / "orbitalquiz");
        std::ofstream(path_ / "orbitalquiz" / "saved-game") << kText;
    }
    ~StateWithSave() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    // Only the saved game, as it was: no lock taken, nothing moved aside.
    std::string what_changed() const {
        std::string changes;
        for (const auto& entry : fs::directory_iterator(path_ / "orbitalquiz")) {
            if (entry.path().filename() != "saved-game") changes += entry.path().string() + " ";
        }
        std::stringstream text;
        text << std::ifstream(path_ / "orbitalquiz" / "saved-game").rdbuf();
        if (text.str() != kText) changes += "the saved game's text";
        return changes;
    }

  private:
    static constexpr const char* kText = "a saved game nobody reads here\n";
    fs::path path_;
};

struct NoDisplayCase {
    std::string name;
    std::string x_display;  // DISPLAY, or empty
    std::string wayland;    // WAYLAND_DISPLAY, or empty
    std::string line;       // after "orbitalquiz: cannot open a window: "
};

std::vector<NoDisplayCase> no_display_cases(int free_display, int silent_display) {
    const std::string missing = ":" + std::to_string(free_display);
    const std::string silent = "127.0.0.1:" + std::to_string(silent_display);
    return {
        {"no server at DISPLAY", missing, "", "no X display is running at DISPLAY=" + missing},
        {"a server that never answers", silent, "",
         "the X display at DISPLAY=" + silent + " does not answer"},
        {"a Wayland socket that is not there", "", "oq-no-such-wayland",
         "no Wayland display is running at WAYLAND_DISPLAY=oq-no-such-wayland"},
    };
}

TEST(WindowWithoutDisplay, EndsAtOnceWithOneLineAndTheSaveUntouched) {
    const SilentDisplay silent;
    const int free_display = free_x_display();
    ASSERT_GE(silent.number(), 0);
    ASSERT_GE(free_display, 0);
    for (const NoDisplayCase& c : no_display_cases(free_display, silent.number())) {
        SCOPED_TRACE(c.name);
        const StateWithSave state;
        SessionOptions options;
        options.argv = {ORBITALQUIZ_PATH, "--window", "--no-sound"};
        // Empty is unset to the game: SDL's own choice of driver is what is tested.
        options.env = {{"DISPLAY", c.x_display},
                       {"WAYLAND_DISPLAY", c.wayland},
                       {"XDG_RUNTIME_DIR", state.path().string()},
                       {"SDL_VIDEODRIVER", ""},
                       {"XDG_STATE_HOME", state.path().string()}};
        PlayerSession game(options);
        const auto status = game.wait_exit(2s);
        ASSERT_TRUE(status) << "still running after 2 s";
        EXPECT_EQ(status->code, 1);
        // A line longer than the terminal goes on in indented lines: joined, it reads as said.
        game.read_output(100ms);
        std::string said = game.output();
        for (std::size_t at = said.find("\r\n  "); at != std::string::npos;
             at = said.find("\r\n  ", at)) {
            said.replace(at, 4, " ");
        }
        EXPECT_EQ(said, "orbitalquiz: cannot open a window: " + c.line + "\r\n");
        EXPECT_EQ(state.what_changed(), "");
    }
}

}  // namespace
}  // namespace oq::testing
