// Which cell edges the line-drawing and block glyphs must reach, so frames and blocks drawn from
// neighbouring cells join without seams; checked on the font when it is generated.
#pragma once

#include <cstdint>
#include <string>

#include "console/pixels/font.hpp"

namespace oq::console::pixels {

// Cell edges as bits.
enum Edge : unsigned { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8 };

// The edges a glyph's strokes must touch: none for every glyph that is not a line or a block.
unsigned required_edges(std::uint8_t ch);

// The edges of a glyph that some lit pixel touches (a pixel in the top row, the bottom row, the
// first column, the ninth column).
unsigned reached_edges(const Glyph& g);

// "top, right" and the like, for messages.
std::string edge_names(unsigned edges);

}  // namespace oq::console::pixels
