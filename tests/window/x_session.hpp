// A program's window on an X server, watched as a player sees it: an Xvfb of its own when no
// display is set, the window found by its process, screenshots, keys typed through the server
// (xdotool), the close button, the exit status. Every wait has a timeout.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/vga_palette.hpp"

namespace oq::testing {

using namespace std::chrono_literals;

// The X server the tests use: the one in DISPLAY, else an Xvfb started for the test program.
class XServer {
  public:
    // The display's name (":N"); nothing when no server could be started.
    static const std::optional<std::string>& display();
    // The process of the Xvfb started here; nothing when DISPLAY named a server.
    static std::optional<pid_t> own_server_pid();
};

// A screenshot of a window `width` x `height`: rows of RGB colours, all of them or only those
// from row `top` on.
struct Screenshot {
    int width = 0, height = 0;
    int top = 0;  // the first window row held
    std::vector<console::Rgb> pixels;
    const console::Rgb& at(int x, int y) const { return pixels[(y - top) * width + x]; }
    // Writes it as a PPM image (for a failing test to leave behind); false when it cannot.
    bool save(const std::string& path) const;
};

class WindowSession {
  public:
    // Starts `argv` (the program first) on the test's X server, no SDL video driver named.
    explicit WindowSession(std::vector<std::string> argv);
    ~WindowSession();  // kills the program if it still runs
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    pid_t pid() const { return pid_; }
    // The moment just before the program was started.
    std::chrono::steady_clock::time_point started_at() const { return started_at_; }

    // Waits until the program's window is on screen, looking every `every`; false after the
    // timeout.
    bool wait_for_window(std::chrono::milliseconds timeout = 10s,
                         std::chrono::milliseconds every = 20ms);
    std::string title() const;
    // The window's icon as the desktop reads it (_NET_WM_ICON): its first picture's width and
    // height, then its pixels as 0xAARRGGBB; empty when it has none.
    std::vector<std::uint32_t> icon() const;
    Screenshot screenshot() const;
    // The window's rows [first, first + count) only: quick enough to watch a line of text.
    Screenshot screenshot_rows(int first, int count) const;
    // Resizes the window (no window manager runs: the request is granted as asked).
    void resize(int width, int height);

    // Keys through the X server, as xdotool names them ("space", "1", "ctrl+c", "F11").
    void press(const std::string& key);
    // The window manager's close request (WM_DELETE_WINDOW), as its close button sends it.
    void request_close();

    bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s,
                    std::chrono::milliseconds every = 20ms);
    // The exit code once the program ends within `timeout`; nothing while it runs.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout = 10s);

  private:
    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point started_at_;
    // The game's own state folder, so it never meets a saved game of the player's or of
    // another test, and leaves none behind.
    std::string state_home_;
    void* display_ = nullptr;  // the test's own connection (Display*)
    unsigned long window_ = 0;
    std::optional<int> exit_code_;
};

}  // namespace oq::testing
