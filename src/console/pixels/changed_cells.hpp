// The changed cells of a frame as few rectangles: runs on a row, joined across small gaps, and
// runs that repeat on the rows below joined into one.
#pragma once

#include <array>
#include <vector>

#include "console/screen_types.hpp"

namespace oq::console::pixels {

// A rectangle of cells, 0-based: column, row, width and height in cells.
struct CellRect {
    int column = 0, row = 0, width = 0, height = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// Up to this many unchanged cells between two changed ones on a row are redrawn with them: one
// rectangle costs a device more than a few cells' pixels.
inline constexpr int kJoinedGap = 2;

using ChangedMask = std::array<bool, kScreenWidth * kScreenHeight>;

// Disjoint rectangles that cover every changed cell, in row order.
std::vector<CellRect> changed_rects(const ChangedMask& changed);

}  // namespace oq::console::pixels
