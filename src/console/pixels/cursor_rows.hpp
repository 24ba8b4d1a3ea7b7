// The cursor's scan lines as pixel rows of the 16-row character cell.
#pragma once

#include <optional>

#include "console/screen_types.hpp"

namespace oq::console::pixels {

// The first and last pixel row (0..15) the cursor covers.
struct CursorRows {
    int top = 0, bottom = 0;
    friend bool operator==(const CursorRows&, const CursorRows&) = default;
};

// Scan lines count in the text mode's own cell, 8 lines in colour and 14 in monochrome (the cursor
// values the program sets), and are scaled to the 16 rows the VGA draws. Nothing when the shape
// hides the cursor.
std::optional<CursorRows> cursor_rows(CursorShape shape, TextMode mode);

}  // namespace oq::console::pixels
