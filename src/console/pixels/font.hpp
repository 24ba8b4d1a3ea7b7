// The 9x16 VGA text font: the 256 code page 437 glyphs, one bit a pixel, generated at build time
// from the fonts-pc package's Px_IBM_VGA9 font (CC BY-SA 4.0).
#pragma once

#include <array>
#include <cstdint>

namespace oq::console::pixels {

inline constexpr int kGlyphWidth = 9;
inline constexpr int kGlyphHeight = 16;

// One glyph: 16 rows top to bottom; in each row bit 8 is the leftmost pixel and bit 0 the ninth
// column. As on a VGA, the ninth column of the line-drawing glyphs 0xC0-0xDF repeats the eighth,
// so frames and blocks join across cells; every other glyph leaves it to its background.
using Glyph = std::array<std::uint16_t, kGlyphHeight>;

// The glyph of a code page 437 byte.
const Glyph& glyph(std::uint8_t ch);

// Whether pixel (x, y) of a glyph is lit; x 0..8 from the left, y 0..15 from the top.
constexpr bool lit(const Glyph& g, int x, int y) {
    return ((g[y] >> (kGlyphWidth - 1 - x)) & 1) != 0;
}

}  // namespace oq::console::pixels
