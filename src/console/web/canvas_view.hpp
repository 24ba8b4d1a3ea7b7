// The screen on the page's canvas: each frame drawn in pixels, and only the cells that changed
// sent to the page; the border band in the border colour.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/screen_types.hpp"

namespace oq::console::web {

class CanvasView {
  public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 400;

    CanvasView();
    void show(const Frame& frame);
    // The next frame is drawn whole.
    void repaint_all();

  private:
    std::vector<std::uint8_t> rgba_;
    std::optional<Frame> shown_;
    int border_rgb_ = -1;
};

}  // namespace oq::console::web
