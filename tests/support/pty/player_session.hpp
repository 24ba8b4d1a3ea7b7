// A program started in a pseudo-terminal and watched through a TerminalView, with helpers that
// read like a player's session: start, press keys, wait for text, look at cells, exit status.
// Every wait has a timeout, so a test can never hang.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pty/terminal_view.hpp"

namespace oq::testing {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// Generous: the sanitizer build starts slowly on a busy machine.
inline constexpr Millis kDefaultWait = 10s;

struct ExitStatus {
    int code = -1;   // the exit code, or -1 when a signal ended the program
    int signal = 0;  // the signal that ended it, or 0
};

struct SessionOptions {
    std::vector<std::string> argv;  // the program and its arguments
    int rows = 25, cols = 80;
    std::string term = "xterm-256color";
    std::string locale = "C.UTF-8";
    // More variables, set after the above. Without XDG_STATE_HOME among them, the program gets
    // an empty state folder of its own, removed with the session: no saved game comes in from the
    // machine or from another test, and none is left behind.
    std::vector<std::pair<std::string, std::string>> env;
    bool stdin_not_a_terminal = false;  // standard input from /dev/null
};

class PlayerSession {
  public:
    explicit PlayerSession(const SessionOptions& options);
    ~PlayerSession();  // kills the program if it still runs
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    // Keys as a terminal sends them ("\x1b[A" is Up, "\x03" is Ctrl-C).
    void press(std::string_view bytes);
    // The terminal window changes size (the program gets SIGWINCH).
    void resize(int rows, int cols);
    void send_signal(int signal);
    // The terminal window is closed under the program.
    void hang_up();

    // Reads what the program writes for up to `timeout` (less once something arrived and
    // `until_first` is set); returns the bytes and feeds them to the screen.
    std::string read_output(Millis timeout, bool until_first = false);
    bool wait_until(const std::function<bool()>& done, Millis timeout = kDefaultWait);
    bool wait_for_text(std::string_view text, Millis timeout = kDefaultWait);
    // Waits until the program has written nothing for `quiet`.
    bool settle(Millis quiet = 300ms, Millis timeout = kDefaultWait);
    std::optional<ExitStatus> wait_exit(Millis timeout = kDefaultWait);

    const TerminalView& screen() const { return view_; }
    std::string text(int x, int y, int len) const { return view_.text(x, y, len); }
    CellLook cell(int x, int y) const { return view_.cell(x, y); }
    const std::string& output() const { return output_; }
    pid_t pid() const { return pid_; }

  private:
    void reap(bool wait);

    pid_t pid_ = -1;
    int master_ = -1;
    TerminalView view_;
    std::string output_;
    std::optional<ExitStatus> exit_;
    std::string state_home_;  // the program's own state folder, or empty
};

}  // namespace oq::testing
