// The one routine that gives the terminal back as the player had it. It is prepared in advance and
// safe to run twice and inside a signal handler, so every way out of the program can use it.
#pragma once

#include <termios.h>

#include <string_view>

namespace oq::console::terminal {

// What restore_terminal() undoes. Set while the terminal is taken over (not in a signal handler).
struct RestorePlan {
    int output_fd = -1;               // where the terminal's output goes
    int input_fd = -1;                // the terminal's input, whose line discipline we change
    termios player_mode{};            // the line discipline as the player had it
    std::string_view leave_sequence;  // leaves the alternate screen, resets colours and cursor
    int saved_stderr = -1;            // the player's standard error while ours is elsewhere
    // Set when the window was asked to grow to 25 rows: if it is still at the size we asked for,
    // it is put back with this request.
    int grown_rows = 0, grown_cols = 0;
    std::string_view shrink_request;
};

// Arms the routine with `plan`; from now on restore_terminal() acts (once).
void arm_restore(const RestorePlan& plan);

// Puts back the player's terminal mode, screen, cursor, window size and standard error. Uses only
// async-signal-safe calls; does nothing if it already ran since the last arm_restore().
void restore_terminal() noexcept;

}  // namespace oq::console::terminal
