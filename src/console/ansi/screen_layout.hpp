// Where the 80x25 screen sits on a terminal of any size, and the notice shown when it does not fit.
#pragma once

#include <string>
#include <vector>

namespace oq::console::ansi {

// The fewest terminal rows the screen is shown in: on 24 rows one row without text is left out.
inline constexpr int kShortestRows = 24;

struct Placement {
    bool fits = false;
    int left = 0;                   // terminal column of the screen's column 1, 0-based
    int top = 0;                    // terminal row of the screen's row 1, 0-based
    bool leaves_out_a_row = false;  // the terminal has 24 rows: one of the 25 is not shown
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The 80x25 screen centred on a terminal of `rows` x `cols`; at 24 rows it starts on the top row.
Placement place_screen(int rows, int cols);

// The lines of the notice for a terminal too small, each at most `cols` wide and no more lines
// than `rows`: it names the size needed and the size now, and how to leave.
std::vector<std::string> small_terminal_notice(int rows, int cols);

}  // namespace oq::console::ansi
