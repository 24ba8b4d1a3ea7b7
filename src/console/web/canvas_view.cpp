// The canvas glue: the renderer's changed rectangles and border to the page.
#include "console/web/canvas_view.hpp"

#include "console/vga_palette.hpp"
#include "console/web/page_bridge.hpp"

namespace oq::console::web {

void CanvasView::show(const Frame& frame) {
    const pixels::FrameChanges changes = renderer_.render(frame);
    if (changes.border_changed) {
        const Rgb c = kVgaPalette[renderer_.border()];
        page::set_border((c.r << 16) | (c.g << 8) | c.b);
    }
    rects_.clear();
    for (const pixels::PixelRect& r : changes.rects) {
        rects_.insert(rects_.end(), {r.x, r.y, r.width, r.height});
    }
    page::draw_screen(renderer_.pixels(), rects_);
}

}  // namespace oq::console::web
