// The game's last screen printed on the player's own screen once the terminal is given back, so
// it stays in view (and in the scrollback) above the shell's prompt.
#pragma once

#include <string>

#include "console/ansi/glyph_table.hpp"
#include "console/ansi/terminal_caps.hpp"
#include "console/screen_types.hpp"

namespace oq::console::ansi {

// The bytes that print `frame` as it was shown, from wherever the terminal's cursor stands (the
// start of a line): its glyphs through `glyphs` (Unicode or ASCII stand-ins), its colours or the
// monochrome look as its text mode shows them, without row `left_out` (0: every row).
//
// Rows 1 to the cursor's row are printed, then a line end, so the prompt comes on the next line
// after the last character the program wrote. A cursor in column 1 stands where that line end
// left it (after Ctrl-C's "^C"): its row is not printed and the prompt takes its place. Blanks on
// black at the end of a row are left out, so a plain row is plain text on the player's screen.
// `terminal_cols` tells whether a full row wraps by itself.
std::string print_last_screen(const Frame& frame, const TerminalCaps& caps,
                              const GlyphTable& glyphs, int left_out, int terminal_cols);

}  // namespace oq::console::ansi
