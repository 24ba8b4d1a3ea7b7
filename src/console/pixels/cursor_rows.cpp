// Scan lines to pixel rows.
#include "console/pixels/cursor_rows.hpp"

#include <algorithm>

#include "console/pixels/font.hpp"

namespace oq::console::pixels {
namespace {

constexpr int kColourCellLines = 8;
constexpr int kMonoCellLines = 14;

}  // namespace

std::optional<CursorRows> cursor_rows(CursorShape shape, TextMode mode) {
    if (shape.hidden()) return std::nullopt;
    const int lines = mode == TextMode::mono_80 ? kMonoCellLines : kColourCellLines;
    const int start = shape.start_line & 0x1F;
    // A line n of the mode's cell covers pixel rows n*16/lines up to (n+1)*16/lines - 1; lines
    // past the cell's end (the block cursor's 0-8 in colour) are cut at its last row.
    const int top = std::min(start * kGlyphHeight / lines, kGlyphHeight - 1);
    const int bottom = std::min((shape.end_line + 1) * kGlyphHeight / lines - 1, kGlyphHeight - 1);
    return CursorRows{top, bottom};
}

}  // namespace oq::console::pixels
