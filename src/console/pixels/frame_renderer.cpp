// Frames to the 720x400 picture, redrawing only the cells whose look changed.
#include "console/pixels/frame_renderer.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/pixels/changed_cells.hpp"
#include "console/pixels/cursor_rows.hpp"
#include "console/pixels/font.hpp"

namespace oq::console::pixels {
namespace {

// The monochrome underline sits on the cell's last row, below every descender.
constexpr int kUnderlineRow = kCellHeight - 1;

constexpr std::size_t kPixelCount = std::size_t{kPictureWidth} * kPictureHeight;

}  // namespace

// Copying the bytes keeps them as red, green, blue, alpha in memory on any machine; the integer's
// own value therefore depends on byte order.
std::uint32_t pack(Rgb colour) {
    const std::array<std::uint8_t, 4> bytes{colour.r, colour.g, colour.b, 0xFF};
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

FrameRenderer::FrameRenderer()
    : indices_(kPixelCount, 0),
      pixels_(kPixelCount, pack(kVgaPalette[0])),
      shown_(std::size_t{kScreenWidth} * kScreenHeight) {}

// Leaves pixels_ empty, which draw_cell() takes as the sign to write palette indices only.
FrameRenderer::FrameRenderer(IndicesOnly)
    : indices_(kPixelCount, 0), shown_(std::size_t{kScreenWidth} * kScreenHeight) {}

void FrameRenderer::invalidate() {
    whole_ = true;
}

// Works out how each cell should look, compares that with what was last drawn there, and redraws
// only the cells that differ. The buffers persist between calls, so unchanged cells keep their
// pixels.
FrameChanges FrameRenderer::render(const Frame& frame) {
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = pack(kVgaPalette[i]);

    const auto cursor = frame.cursor_shown ? cursor_rows(frame.cursor, frame.mode) : std::nullopt;
    // The cursor counts from 1, so (1, 1) is index 0. The range check below is needed because a
    // column past the right edge would otherwise give the index of a cell on the next row.
    const int cursor_cell = (frame.cursor_y - 1) * kScreenWidth + (frame.cursor_x - 1);
    const bool cursor_on_screen = frame.cursor_x >= 1 && frame.cursor_x <= kScreenWidth &&
                                  frame.cursor_y >= 1 && frame.cursor_y <= kScreenHeight;

    ChangedMask changed{};
    for (int row = 0; row < kScreenHeight; ++row) {
        for (int column = 0; column < kScreenWidth; ++column) {
            const int index = row * kScreenWidth + column;
            const Cell& cell = frame.cells[index];
            const CellLook look = look_of(cell.attr, frame.mode);
            CellPicture picture;
            picture.ch = cell.ch;
            picture.fg = static_cast<std::uint8_t>(look.fg);
            picture.bg = static_cast<std::uint8_t>(look.bg);
            const bool blinking = blink_visible(look, cell.ch);
            // The blink's half is part of the compared picture, so a turn redraws just the
            // blinking cells.
            picture.glyph_shown = !blinking || frame.blink_shown;
            picture.underline = look.underline;
            // The cursor is compared with the cell too: when it moves, both the cell it left and
            // the one it enters are redrawn.
            if (cursor_on_screen && index == cursor_cell && cursor) {
                picture.cursor_top = static_cast<std::int8_t>(cursor->top);
                picture.cursor_bottom = static_cast<std::int8_t>(cursor->bottom);
            }
            if (whole_ || !(picture == shown_[index])) {
                changed[index] = true;
                shown_[index] = picture;
                draw_cell(column, row, picture, colours);
            }
        }
    }
    FrameChanges changes;
    const int border = border_shown(frame.border, frame.mode);
    changes.border_changed = whole_ || border != border_;
    border_ = border;
    // Cleared only now, since the cells and the border both had to see it.
    whole_ = false;
    // Cells become pixels: column 2, row 1, 3 wide and 1 high gives x 18, y 16, 27 by 16. A
    // rectangle may take in unchanged cells, whose pixels are still right from earlier frames.
    for (const CellRect& r : changed_rects(changed)) {
        changes.rects.push_back({r.column * kCellWidth, r.row * kCellHeight, r.width * kCellWidth,
                                 r.height * kCellHeight});
    }
    return changes;
}

void FrameRenderer::draw_cell(int column, int row, const CellPicture& cell,
                              const std::array<std::uint32_t, 16>& colours) {
    const Glyph& g = glyph(cell.ch);
    // For column 2, row 1 this is 1 * 16 * 720 + 2 * 9 = 11,538.
    const std::size_t origin = static_cast<std::size_t>(row) * kCellHeight * kPictureWidth +
                               static_cast<std::size_t>(column) * kCellWidth;
    for (int y = 0; y < kCellHeight; ++y) {
        // No bits set paints the row in the background colour, which hides the glyph.
        std::uint16_t bits = cell.glyph_shown ? g[y] : 0;
        if (cell.glyph_shown && cell.underline && y == kUnderlineRow) bits = 0x1FF;
        // Comes last so the cursor is a solid foreground bar even over a glyph in its hidden half.
        if (y >= cell.cursor_top && y <= cell.cursor_bottom) bits = 0x1FF;
        const std::size_t start = origin + static_cast<std::size_t>(y) * kPictureWidth;
        std::uint8_t* index_row = indices_.data() + start;
        for (int x = 0; x < kCellWidth; ++x) {
            index_row[x] = ((bits >> (kCellWidth - 1 - x)) & 1) != 0 ? cell.fg : cell.bg;
        }
        if (pixels_.empty()) continue;
        std::uint32_t* pixel_row = pixels_.data() + start;
        for (int x = 0; x < kCellWidth; ++x) pixel_row[x] = colours[index_row[x]];
    }
}

}  // namespace oq::console::pixels
