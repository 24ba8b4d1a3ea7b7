// Each code page 437 byte as a terminal shows it: UTF-8 where the terminal draws the character one
// cell wide, else its ASCII stand-in.
#pragma once

#include <array>
#include <string>

namespace oq::console::ansi {

using GlyphTable = std::array<std::string, 256>;

// The glyph table for a terminal that shows Unicode (`utf8`), or only ASCII. `fits_one_cell` says
// whether the terminal draws a character one cell wide: a wider one would shift the row, so it
// gets its stand-in.
GlyphTable make_glyph_table(bool utf8, bool (*fits_one_cell)(char32_t));

}  // namespace oq::console::ansi
