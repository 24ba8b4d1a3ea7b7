// The whole-scale placement of the picture and the nearest-neighbour rows of the 4:3 look.
#include "console/window/picture_placement.hpp"

#include <algorithm>

namespace oq::console::window {
namespace {

// Ceiling of a / b for non-negative a and positive b.
int divide_up(long long a, long long b) {
    return static_cast<int>((a + b - 1) / b);
}

// The largest whole scale at which `width` by `height` picture pixels (the height counted at
// scale 1 as the aspect shows it) fit into `room`; at least 1.
int largest_scale(Size room, int width, int height_at_1) {
    const int across = room.width / width;
    const int down = room.height / height_at_1;
    return std::max(1, std::min(across, down));
}

}  // namespace

int shown_height(Aspect aspect, int scale) {
    // 4:3 of 720 columns is 540 rows.
    return aspect == Aspect::square ? kPictureHeight * scale : kPictureWidth * 3 / 4 * scale;
}

Placement place_picture(Size window, Aspect aspect) {
    Placement p;
    p.scale = largest_scale(window, kPictureWidth, shown_height(aspect, 1));
    p.area.width = kPictureWidth * p.scale;
    p.area.height = shown_height(aspect, p.scale);
    // Halves rounded down: a window an odd pixel larger keeps the extra pixel right and below.
    p.area.x = (window.width - p.area.width) / 2;
    p.area.y = (window.height - p.area.height) / 2;
    return p;
}

Size first_window_size(Size usable, Aspect aspect) {
    const int width = kPictureWidth + 2 * kBorderBand;
    const int height = shown_height(aspect, 1) + 2 * kBorderBand;
    const int scale = largest_scale(usable, width, height);
    return {width * scale, height * scale};
}

int source_row(const Placement& placement, int shown_row) {
    return static_cast<int>(static_cast<long long>(shown_row) * kPictureHeight /
                            placement.area.height);
}

RowSpan shown_rows(const Placement& placement, int first, int count) {
    // Window row t shows picture row t * 400 / H: picture row y is shown from ceil(y * H / 400).
    const long long h = placement.area.height;
    const int from = divide_up(first * h, kPictureHeight);
    const int to = divide_up((first + count) * h, kPictureHeight);
    return {from, to - from};
}

}  // namespace oq::console::window
