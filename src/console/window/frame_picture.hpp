// The window's picture of the console: each frame drawn as 720x400 palette indices by the pixel
// renderer, and the rectangles that changed since the picture before.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/screen_types.hpp"
#include "console/window/picture_placement.hpp"

namespace oq::console::window {

class FramePicture {
  public:
    FramePicture();

    // Draws `frame`; gives the picture rectangles that differ from the last one drawn (the whole
    // picture the first time).
    std::vector<PixelRect> draw(const Frame& frame);

    // The picture: 720x400 palette indices, row by row.
    std::span<const std::uint8_t> pixels() const { return pixels_; }
    // The colour of the band around it.
    int border() const { return border_; }

  private:
    std::vector<std::uint8_t> pixels_;
    int border_ = 0;
    bool drawn_ = false;
};

}  // namespace oq::console::window
