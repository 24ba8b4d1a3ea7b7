// Puts the picture's pixels into a window's 32-bit pixel memory at its placement: each picture
// pixel a whole block of window pixels, so edges stay crisp at every scale. Pure memory work.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "console/window/picture_placement.hpp"

namespace oq::console::window {

// The window's pixel memory: rows of `pitch` pixels, `size` of them in view.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels from one row to the next
    Size size;
};

// The 16 colours as the window's pixel format writes them.
using MappedPalette = std::array<std::uint32_t, 16>;

// Copies picture rectangle `from` (the picture is 720x400 palette indices, row by row) into the
// target at `placement`. Gives the window rectangle it wrote, cut to the window (empty when none
// of it shows).
WindowRect copy_scaled(std::span<const std::uint8_t> picture, pixels::PixelRect from,
                       const Placement& placement, const MappedPalette& colours,
                       PixelTarget target);

// The parts of the window around the placed picture (up to four bands), cut to the window.
std::vector<WindowRect> bands_around(Size window, const Placement& placement);

// Fills a window rectangle (already inside the window) with one pixel value.
void fill(PixelTarget target, WindowRect rect, std::uint32_t pixel);

}  // namespace oq::console::window
