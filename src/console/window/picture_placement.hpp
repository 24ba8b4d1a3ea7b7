// Where the 720x400 picture of the text screen goes in the window: the largest whole scale that
// fits, centred, the rest of the window in the border colour. Pure, so the rules are tested
// without a display.
#pragma once

#include "console/pixels/frame_renderer.hpp"

namespace oq::console::window {

using pixels::kPictureHeight;
using pixels::kPictureWidth;
// A PC monitor showed the border colour as a band around the text; a new window leaves this
// many picture pixels of it on every side.
inline constexpr int kBorderBand = 8;

// How the picture's pixels are shaped: square as the renderer draws them, or 4:3 as a monitor of
// the time showed 400 lines (each stretched to 1.35 rows).
enum class Aspect { square, four_by_three };

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle of window pixels.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The picture's place in a window: `scale` window pixels for each picture pixel across, the
// height as the aspect makes it. A window smaller than the picture shows its middle at scale 1.
struct Placement {
    int scale = 1;
    WindowRect area;  // may reach past the window's edges
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The picture's height in window pixels at a scale.
int shown_height(Aspect aspect, int scale);

Placement place_picture(Size window, Aspect aspect);

// The size of a new window: the picture and its border band at the largest whole scale that fits
// the desktop's usable area (scale 1 when nothing larger does).
Size first_window_size(Size usable, Aspect aspect);

// The picture row a window row of the placed picture shows (0 at the picture's top): nearest
// neighbour, so rows repeat whole and never blend.
int source_row(const Placement& placement, int shown_row);

// The window rows (from the picture's top) that show picture rows [first, first + count).
struct RowSpan {
    int first = 0;
    int count = 0;
};
RowSpan shown_rows(const Placement& placement, int first, int count);

}  // namespace oq::console::window
