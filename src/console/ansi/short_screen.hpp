// Which row of the 25-row screen a terminal of 24 rows leaves out: one that carries no letter or
// digit (a frame edge, a shadow, blanks), chosen so that it changes as rarely as possible.
#pragma once

#include <optional>

#include "console/screen_types.hpp"

namespace oq::console::ansi {

// True for the code page 437 characters that read as text: letters (accented and Greek ones too)
// and digits. Frame glyphs, blocks, blanks and punctuation are not text.
bool is_letter_or_digit(std::uint8_t ch);

// The row (1..25) to leave out of `frame` on a 24-row terminal, given the row left out of the
// frame before (none at the first frame, or after the terminal was 25 rows or more).
//
// - The previous row stays left out while it carries no text, whatever else changes: an animation
//   (colours, the waiting glyph, a growing window) never moves the picture.
// - Otherwise the row with no text and the fewest visible glyphs is taken (a blank row before a
//   row with a frame's sides, before a frame edge or a banner of blocks), the top-most of equals.
// - A row with a visible cursor counts as text: the player must see where typing goes.
// - When every row carries text (no screen of the game does), the row with the fewest letters and
//   digits is left out, the previous one among equals, else the top-most: a little is hidden, but
//   the game stays playable where the notice would stop it.
int row_to_leave_out(const Frame& frame, std::optional<int> previous);

// The terminal row (0-based, from the screen's top) where screen row `y` shows when `left_out` is
// left out (0: nothing is), or nullopt for the row left out.
std::optional<int> shown_row(int y, int left_out);

}  // namespace oq::console::ansi
