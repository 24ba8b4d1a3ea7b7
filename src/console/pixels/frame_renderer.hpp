// A console frame as the PC's 720x400 text-mode picture: palette indices and 32-bit pixels, with
// blink, the cursor's scan lines and the border colour, and the rectangles that changed since the
// last frame so a device redraws only those. Shared by the browser canvas and the desktop window.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "console/screen_types.hpp"
#include "console/vga_palette.hpp"

namespace oq::console::pixels {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
inline constexpr int kPictureWidth = kScreenWidth * kCellWidth;     // 720
inline constexpr int kPictureHeight = kScreenHeight * kCellHeight;  // 400

// A colour as the 32-bit picture stores it: bytes R, G, B and 255 in memory order, whatever the
// machine's byte order, as a canvas ImageData's data has them.
std::uint32_t pack(Rgb colour);

// A rectangle of the picture in pixels: left, top, width, height. Always whole cells.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What one `render` changed.
struct FrameChanges {
    // The parts of the picture drawn anew, disjoint; a device copies exactly these. Runs of changed
    // cells on a row, joined across small gaps and with the same run on the rows below.
    std::vector<PixelRect> rects;
    // Whether the border band's colour differs from the last frame (true on the first).
    bool border_changed = false;

    bool empty() const { return rects.empty() && !border_changed; }
};

// Keeps the picture of the last frame and draws each new frame into it, cell by cell, only where
// the cell's look changed (glyph, colours, underline, blink half, cursor).
//
// The picture follows the VGA's rules: a cell shows its glyph from the 9x16 font in its foreground
// on its background, in the look of the frame's text mode (monochrome: greys, underline, reverse);
// a glyph with the blink attribute shows only while `frame.blink_shown` (its background stays);
// the cursor, in the cell's foreground colour, covers the pixel rows of its scan lines while
// `frame.cursor_shown` and not hidden by its shape. Scan lines count in the mode's cell of 8 lines
// (colour) or 14 lines (monochrome), scaled to the 16 pixel rows: colour 7-7 is the bottom two
// rows, 0-8 and mono 0-14 the whole cell, mono 12-13 the bottom three.
class FrameRenderer {
  public:
    FrameRenderer();
    // Keeps the palette indices only, for a device that maps them to pixels of its own (the
    // window, at its own scale): no 32-bit picture is drawn, and pixels() is empty.
    struct IndicesOnly {};
    explicit FrameRenderer(IndicesOnly);

    // Draws `frame` and says what changed. The first call, and the first after `invalidate`,
    // reports the whole picture and the border.
    FrameChanges render(const Frame& frame);

    // Makes the next `render` draw and report everything (a device lost its surface, say).
    void invalidate();

    // The picture as palette indices 0..15, kPictureWidth a row, rows top to bottom.
    std::span<const std::uint8_t> indices() const { return indices_; }

    // The picture as 32-bit pixels (see pack), kPictureWidth a row (a pitch of kPictureWidth * 4
    // bytes), rows top to bottom; empty for a renderer of indices only.
    std::span<const std::uint32_t> pixels() const { return pixels_; }

    // The border band's colour as shown: a palette index (black in monochrome).
    int border() const { return border_; }

  private:
    // What decides a cell's pixels; equal looks draw equal pixels.
    struct CellPicture {
        std::uint8_t ch = 0;
        std::uint8_t fg = 0, bg = 0;
        bool glyph_shown = false, underline = false;
        std::int8_t cursor_top = -1, cursor_bottom = -1;  // pixel rows, -1: no cursor
        friend bool operator==(const CellPicture&, const CellPicture&) = default;
    };

    void draw_cell(int column, int row, const CellPicture& cell,
                   const std::array<std::uint32_t, 16>& colours);

    std::vector<std::uint8_t> indices_;
    std::vector<std::uint32_t> pixels_;
    std::vector<CellPicture> shown_;
    bool whole_ = true;
    int border_ = -1;
};

}  // namespace oq::console::pixels
