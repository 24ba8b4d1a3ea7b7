// The game's last screen printed on the player's own screen once the terminal is given back, so
// it stays in view (and in the scrollback) above the shell's prompt.
#pragma once

#include <string>

#include "console/ansi/glyph_table.hpp"
#include "console/ansi/short_screen.hpp"
#include "console/ansi/terminal_caps.hpp"
#include "console/screen_types.hpp"

namespace oq::console::ansi {

// The bytes that print `frame` as it was shown, from wherever the terminal's cursor stands (the
// start of a line): its glyphs through `glyphs` (Unicode or ASCII stand-ins), its colours or the
// monochrome look as its text mode shows them, without the rows `left_out` (empty: every row).
//
// Rows 1 to the last row with anything visible are printed, whatever the cursor's row: the rows
// under the cursor stay on a PC's display too (after Ctrl-C's "^C", say). Each row keeps its
// cells to column 80, so the screen's black stays whole on a light terminal, and ends with the
// colours reset before its line end, so nothing spills onto the shell's lines. The prompt comes
// on the line after the last printed row. `terminal_cols` tells whether a full row wraps by
// itself.
std::string print_last_screen(const Frame& frame, const TerminalCaps& caps,
                              const GlyphTable& glyphs, const LeftOutRows& left_out,
                              int terminal_cols);

}  // namespace oq::console::ansi
