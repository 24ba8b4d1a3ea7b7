// orbitalquiz started in a fresh 80x25 pseudo-terminal by posix_spawn, which does not copy this
// process's memory as fork does: the time to its first frame is the program's own, whatever the
// size of the benchmark that starts it. What it shows is read through a TerminalView.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string_view>

#include "pty/terminal_view.hpp"

namespace oq::bench {

class LeanSession {
  public:
    LeanSession();   // starts orbitalquiz
    ~LeanSession();  // kills it if it still runs
    LeanSession(const LeanSession&) = delete;
    LeanSession& operator=(const LeanSession&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads what the program writes until `text` is on screen, or `timeout` has passed.
    bool wait_for_text(std::string_view text, std::chrono::milliseconds timeout);
    // Reads what the program writes for `duration`.
    void read_for(std::chrono::milliseconds duration);
    void press(std::string_view bytes);

  private:
    // Reads once, waiting until `deadline` at most; false when nothing came.
    bool read_until(std::chrono::steady_clock::time_point deadline);

    int master_ = -1;
    pid_t pid_ = -1;
    testing::TerminalView view_{25, 80};
};

}  // namespace oq::bench
