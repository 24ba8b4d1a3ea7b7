// The canvas glue: cells to pixels, the changed rectangles to the page.
#include "console/web/canvas_view.hpp"

#include "console/ansi/palette.hpp"
#include "console/cp437.hpp"
#include "console/web/page_bridge.hpp"

namespace oq::console::web {
namespace {

constexpr int kCellW = 9;
constexpr int kCellH = 16;

void fill(std::vector<std::uint8_t>& rgba, int x0, int y0, int w, int h, int rgb) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            std::uint8_t* p = &rgba[(y * CanvasView::kWidth + x) * 4];
            p[0] = static_cast<std::uint8_t>(rgb >> 16);
            p[1] = static_cast<std::uint8_t>(rgb >> 8);
            p[2] = static_cast<std::uint8_t>(rgb);
            p[3] = 255;
        }
    }
}

}  // namespace

CanvasView::CanvasView() : rgba_(kWidth * kHeight * 4, 0) {}

void CanvasView::repaint_all() {
    shown_.reset();
    border_rgb_ = -1;
}

void CanvasView::show(const Frame& frame) {
    const ansi::TerminalStyle around =
        ansi::border_style(frame.border, frame.mode, ansi::ColorDepth::direct);
    if (around.bg != border_rgb_) {
        border_rgb_ = around.bg;
        page::set_border(border_rgb_);
    }
    std::vector<std::int32_t> rects;
    for (int y = 1; y <= kScreenHeight; ++y) {
        for (int x = 1; x <= kScreenWidth; ++x) {
            const Cell& cell = frame.at(x, y);
            if (shown_ && shown_->at(x, y) == cell) continue;
            const ansi::TerminalStyle style =
                ansi::style_for(cell.attr, frame.mode, ansi::ColorDepth::direct);
            const int px = (x - 1) * kCellW, py = (y - 1) * kCellH;
            fill(rgba_, px, py, kCellW, kCellH, style.bg);
            if (!is_blank_glyph(cell.ch)) fill(rgba_, px + 2, py + 4, 5, 8, style.fg);
            rects.insert(rects.end(), {px, py, kCellW, kCellH});
        }
    }
    shown_ = frame;
    page::draw_screen(rgba_, rects);
}

}  // namespace oq::console::web
