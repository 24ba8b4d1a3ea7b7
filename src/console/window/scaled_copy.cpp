// Nearest-neighbour copies of picture rectangles and the border bands around the picture.
#include "console/window/scaled_copy.hpp"

#include <algorithm>

namespace oq::console::window {
namespace {

// The part of `r` inside a window of `size`.
WindowRect clip(WindowRect r, Size size) {
    const int x1 = std::max(r.x, 0), y1 = std::max(r.y, 0);
    const int x2 = std::min(r.x + r.width, size.width), y2 = std::min(r.y + r.height, size.height);
    // Also catches a negative width or height. The empty result is all zeros, so callers need to
    // test only the width.
    if (x2 <= x1 || y2 <= y1) return {};
    return {x1, y1, x2 - x1, y2 - y1};
}

}  // namespace

// Finds the window rectangle first, cuts it, then looks up the picture pixel behind each window
// pixel that is left, so a picture hanging over the window's edge needs no special case.
WindowRect copy_scaled(std::span<const std::uint8_t> picture, pixels::PixelRect from,
                       const Placement& placement, const MappedPalette& colours,
                       PixelTarget target) {
    const int s = placement.scale;
    // Rows cannot simply be multiplied by the scale: in 4:3 at scale 1 (540 rows), picture row 0
    // fills window rows 0 and 1, but row 1 only row 2.
    const RowSpan rows = shown_rows(placement, from.y, from.height);
    const WindowRect shown = clip(
        {placement.area.x + from.x * s, placement.area.y + rows.first, from.width * s, rows.count},
        target.size);
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        const int row = source_row(placement, y - placement.area.y);
        const std::uint8_t* source = picture.data() + static_cast<std::size_t>(row) * kPictureWidth;
        std::uint32_t* out = target.pixels + static_cast<std::size_t>(y) * target.pitch;
        for (int x = shown.x; x < shown.x + shown.width; ++x) {
            // After the cut, x is never left of the placed rectangle, so the division starts from
            // zero or more: at scale 2 with the picture at x 30, window column 33 shows picture
            // column 1. The mask keeps the index within the 16 colours.
            out[x] = colours[source[(x - placement.area.x) / s] & 0x0F];
        }
    }
    return shown;
}

// The bands above and below take the full width and the side bands only the picture's height, so
// no corner is filled twice. Where the picture is larger than the window, a band's size turns
// negative and the cut drops it.
std::vector<WindowRect> bands_around(Size window, const Placement& placement) {
    const WindowRect& a = placement.area;
    const WindowRect bands[] = {
        {0, 0, window.width, a.y},                                          // above
        {0, a.y + a.height, window.width, window.height - a.y - a.height},  // below
        {0, a.y, a.x, a.height},                                            // left
        {a.x + a.width, a.y, window.width - a.x - a.width, a.height},       // right
    };
    std::vector<WindowRect> out;
    for (const WindowRect& band : bands) {
        const WindowRect inside = clip(band, window);
        if (inside.width > 0) out.push_back(inside);
    }
    return out;
}

void fill(PixelTarget target, WindowRect rect, std::uint32_t pixel) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::uint32_t* row = target.pixels + static_cast<std::size_t>(y) * target.pitch;
        std::fill(row + rect.x, row + rect.x + rect.width, pixel);
    }
}

}  // namespace oq::console::window
