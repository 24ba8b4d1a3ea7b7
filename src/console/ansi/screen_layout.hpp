// Where the 80x25 screen sits on a terminal of any size, and the notice shown when it does not fit.
#pragma once

#include <string>
#include <vector>

namespace oq::console::ansi {

// The fewest terminal rows the screen is shown in. On fewer than 25 rows, rows without text are
// left out; the screen with the most rows of text (the order page's 21) sets the least there is.
// tmux in a default 80x24 terminal gives 23 rows, its status line taking one.
inline constexpr int kShortestRows = 21;

struct Placement {
    bool fits = false;
    int left = 0;           // terminal column of the screen's column 1, 0-based
    int top = 0;            // terminal row of the screen's row 1, 0-based
    int rows_left_out = 0;  // on a terminal of fewer than 25 rows, how many are not shown
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The 80x25 screen centred on a terminal of `rows` x `cols`; on fewer than 25 rows it starts on
// the top row.
Placement place_screen(int rows, int cols);

// The lines of the notice for a terminal too small, each at most `cols` wide and no more lines
// than `rows`: it names the size needed and the size now, and how to leave.
std::vector<std::string> small_terminal_notice(int rows, int cols);

}  // namespace oq::console::ansi
