// The pop-up window kit: framed windows over a saved screen area, and direct cell writes.
#include "console/windows.hpp"

#include <algorithm>
#include <cstdint>

#include "console/centring.hpp"

namespace oq::console {
namespace {

struct FrameGlyphs {
    std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
    bool shadow;
};

// Style 1 is the single-line frame without shadow, style 7 the double-line frame with shadow.
// Any other style number draws as style 1.
FrameGlyphs glyphs_for(int frame_style) {
    if (frame_style == 7) return {201, 187, 200, 188, 205, 186, true};
    return {218, 191, 192, 217, 196, 179, false};
}

constexpr Attribute kShadowAttr = 0x08;  // dark grey on black
constexpr std::uint8_t kShadowGlyph = 219;
// One step of a growing window per display refresh (60 a second), so that every step is seen.
constexpr int kGrowPauseMs = 17;

Attribute make_attr(int fore, int back) {
    return static_cast<Attribute>(((back & 0x07) << 4) | (fore & 0x0F));
}

}  // namespace

bool WindowKit::begin_open(int x1, int y1, int x2, int y2, int frame_style) {
    if (open_count() >= kMaxOpenWindows) {
        error_ = kTooManyWindows;
        return false;
    }
    if (x1 < 1 || y1 < 1 || x2 > kScreenWidth || y2 > kScreenHeight || x1 > x2 || y1 > y2) {
        error_ = kBadRectangle;
        return false;
    }
    error_ = kNoError;
    // The shadow falls one column left of the window and one row below it.
    const bool shadow = glyphs_for(frame_style).shadow;
    SavedArea area{std::max(1, shadow ? x1 - 1 : x1),
                   y1,
                   x2,
                   std::min(kScreenHeight, shadow ? y2 + 1 : y2),
                   {},
                   console_.cursor_screen_x(),
                   console_.cursor_screen_y(),
                   console_.cursor_shape()};
    for (int y = area.y1; y <= area.y2; ++y) {
        for (int x = area.x1; x <= area.x2; ++x) area.cells.push_back(console_.cell(x, y));
    }
    saved_.push_back(std::move(area));
    return true;
}

void WindowKit::draw_box(int x1, int y1, int x2, int y2, Attribute attr, int frame_style) {
    const FrameGlyphs g = glyphs_for(frame_style);
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            std::uint8_t ch = ' ';
            const bool top = y == y1, bottom = y == y2, left = x == x1, right = x == x2;
            if (top && left)
                ch = g.top_left;
            else if (top && right)
                ch = g.top_right;
            else if (bottom && left)
                ch = g.bottom_left;
            else if (bottom && right)
                ch = g.bottom_right;
            else if (top || bottom)
                ch = g.horizontal;
            else if (left || right)
                ch = g.vertical;
            console_.put_cell(x, y, Cell{ch, attr});
        }
    }
}

void WindowKit::draw_shadow(int x1, int y1, int x2, int y2, int frame_style) {
    if (!glyphs_for(frame_style).shadow) return;
    const Cell shade{kShadowGlyph, kShadowAttr};
    for (int y = y1 + 1; y <= y2 + 1; ++y) console_.put_cell(x1 - 1, y, shade);
    for (int x = x1; x <= x2 - 2; ++x) console_.put_cell(x, y2 + 1, shade);
}

void WindowKit::open_window(int x1, int y1, int x2, int y2, int fore, int back, int frame_style) {
    if (!begin_open(x1, y1, x2, y2, frame_style)) return;
    draw_box(x1, y1, x2, y2, make_attr(fore, back), frame_style);
    draw_shadow(x1, y1, x2, y2, frame_style);
}

void WindowKit::open_growing_window(int x1, int y1, int x2, int y2, int fore, int back,
                                    int frame_style) {
    if (!begin_open(x1, y1, x2, y2, frame_style)) return;
    const Attribute attr = make_attr(fore, back);
    // Start as a small box around the centre; each step adds a row above and below and two
    // columns left and right, until the box reaches the full rectangle.
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    int left = std::max(x1, cx - 1), right = std::min(x2, cx + 1);
    int top = std::max(y1, cy - 1), bottom = std::min(y2, cy + 1);
    for (;;) {
        draw_box(left, top, right, bottom, attr, frame_style);
        if (left == x1 && right == x2 && top == y1 && bottom == y2) break;
        console_.delay(kGrowPauseMs);
        left = std::max(x1, left - 2), right = std::min(x2, right + 2);
        top = std::max(y1, top - 1), bottom = std::min(y2, bottom + 1);
    }
    draw_shadow(x1, y1, x2, y2, frame_style);
}

void WindowKit::close_window() {
    if (saved_.empty()) return;
    const SavedArea area = std::move(saved_.back());
    saved_.pop_back();
    auto cell = area.cells.begin();
    for (int y = area.y1; y <= area.y2; ++y) {
        for (int x = area.x1; x <= area.x2; ++x) console_.put_cell(x, y, *cell++);
    }
    console_.place_cursor(area.cursor_x, area.cursor_y);
    // Only the low four bits of the saved scan lines come back, so a cursor that was switched off
    // with the cursor-off bit shows again; callers set the cursor kind they want afterwards.
    console_.set_cursor_shape({area.cursor.start_line & 0x0F, area.cursor.end_line & 0x0F});
}

void WindowKit::write_at(int x, int y, int fore, int back, std::string_view text) {
    if (x < 1 || y < 1 || x > kScreenWidth || y > kScreenHeight) return;
    const Attribute attr = make_attr(fore, back);
    // Straight into the cells, in screen order: no wrapping rules and no scrolling.
    int index = (y - 1) * kScreenWidth + (x - 1);
    const int last = kScreenWidth * kScreenHeight;
    for (std::size_t i = 0; i < text.size() && i < kScreenWidth && index < last; ++i, ++index) {
        console_.put_cell(index % kScreenWidth + 1, index / kScreenWidth + 1,
                          Cell{static_cast<std::uint8_t>(text[i]), attr});
    }
}

void WindowKit::write_centered(int y, int fore, int back, std::string_view text) {
    write_at(centred_column(text), y, fore, back, text);
}

void WindowKit::cursor_off() {
    console_.set_cursor_shape({14, 0});
}

}  // namespace oq::console
