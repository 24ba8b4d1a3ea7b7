// The screen on the page's canvas: each frame drawn by the pixel renderer, only the rectangles
// that changed copied to the page, and the border band in the border colour.
#pragma once

#include <cstdint>
#include <vector>

#include "console/pixels/frame_renderer.hpp"
#include "console/screen_types.hpp"

namespace oq::console::web {

class CanvasView {
  public:
    // Draws `frame` (with its blink halves as they show now) where it differs from the last.
    void show(const Frame& frame);
    // The next frame is drawn whole.
    void repaint_all() { renderer_.invalidate(); }

  private:
    pixels::FrameRenderer renderer_;
    std::vector<std::int32_t> rects_;  // x, y, width, height of each changed part
};

}  // namespace oq::console::web
