// What a terminal offers the screen: the sequences it may send, as the terminal spells them in its
// terminfo entry, and how many colours it shows.
#pragma once

#include <string>

#include "console/ansi/palette.hpp"

namespace oq::console::ansi {

struct TerminalCaps {
    ColorDepth depth = ColorDepth::none;
    int size_rows = 0, size_cols = 0;  // the size terminfo gives, 0 when it gives none

    // Plain sequences; empty when the terminal has none.
    std::string reset_attributes;  // sgr0: normal text in the terminal's default colours
    std::string bold, underline, reverse;
    std::string enter_screen, leave_screen;  // smcup, rmcup: the alternate screen
    std::string clear_all;
    std::string wrap_off, wrap_on;                       // rmam, smam
    std::string hide_cursor, show_cursor, large_cursor;  // civis, cnorm, cvvis
    std::string back_one;                                // cub1
    std::string line_start;                              // cr
    std::string erase_to_end_of_line;                    // el
    std::string erase_below;                             // ed: from the cursor to the end
    bool background_colour_erase = false;                // bce: erased cells take the background
    bool wraps_at_margin = false;                        // am
    bool late_wrap = false;  // xenl: writing the last column does not wrap until the next glyph

    // Sequences with parameters, as terminfo templates; empty when the terminal has none.
    std::string move_to;         // cup: row, column
    std::string move_to_column;  // hpa
    std::string move_to_row;     // vpa
    std::string move_right;      // cuf: columns
    std::string erase_cells;     // ech: cells
    std::string scroll_region;   // csr: top row, bottom row
    std::string foreground;      // setaf
    std::string background;      // setab
    std::string cursor_style;    // Ss, the DECSCUSR request

    // A template with its parameters filled in; empty when there is no template.
    static std::string fill(const std::string& templ, int p1, int p2 = 0);
};

}  // namespace oq::console::ansi
