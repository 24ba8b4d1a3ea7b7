// The frame renderer over a table of cells (glyph, colours, blink half, cursor kinds, monochrome),
// its 32-bit pixel formats, the border, and the rectangles it reports.
#include "console/pixels/frame_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace oq::console::pixels {
// Rectangles print as x, y, width, height when a comparison fails.
void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << '{' << r.x << ", " << r.y << ", " << r.width << ", " << r.height << '}';
}

namespace {

constexpr int kColumn = 3;  // the cell under test, 1-based like the console's coordinates
constexpr int kRow = 2;

// A pixel of the cell under test, (x, y) inside its 9x16 box, and the palette index it must show.
struct Sample {
    int x, y, colour;
};

// The cases below fill this by position, so a field added in the middle shifts all that follow. A
// {} written for mode value-initialises the enum to zero; the default here applies to a field that
// is left out.
struct CellCase {
    std::string name;
    Cell cell;
    TextMode mode = TextMode::color_80;
    bool blink_shown = true;
    CursorShape cursor{32, 0};  // hidden unless the case sets a shape
    bool cursor_shown = true;
    std::vector<Sample> samples;
};

// The cursor sits on the cell under test, so one cell answers for glyph, colours and cursor
// together. The rest of the frame keeps its defaults.
Frame frame_with(const CellCase& c) {
    Frame frame;
    frame.at(kColumn, kRow) = c.cell;
    frame.mode = c.mode;
    frame.blink_shown = c.blink_shown;
    frame.cursor = c.cursor;
    frame.cursor_shown = c.cursor_shown;
    frame.cursor_x = kColumn;
    frame.cursor_y = kRow;
    return frame;
}

// The sample (3, 2) of column 3, row 2 lies at px = 2 * 9 + 3 = 21 and py = 1 * 16 + 2 = 18. The
// cast widens the row before it is multiplied.
int index_at(const FrameRenderer& r, int x, int y) {
    const int px = (kColumn - 1) * kCellWidth + x;
    const int py = (kRow - 1) * kCellHeight + y;
    return r.indices()[static_cast<std::size_t>(py) * kPictureWidth + px];
}

// An attribute holds the foreground in its low four bits, the background in the next three and
// blink in the top one: 0x1E is 14 on 1, and 0xCE is a blinking 14 on 4. The samples of 'A' take
// its apex (3, 2) and crossbar (0, 7) as ink, and (0, 0) and (3, 9) as background.
TEST(FrameRenderer, CellsBecomeTheirPixels) {
    const Cell a_yellow_on_blue{'A', 0x1E};
    const Cell space_yellow_on_blue{' ', 0x1E};
    const std::vector<CellCase> cases = {
        {"glyph in its colours",
         a_yellow_on_blue,
         {},
         true,
         {32, 0},
         true,
         {{3, 2, 14}, {0, 7, 14}, {0, 0, 1}, {3, 9, 1}, {8, 7, 1}}},
        {"blinking glyph, shown half", {'A', 0x9E}, {}, true, {32, 0}, true, {{3, 2, 14}}},
        {"blinking glyph, hidden half: the background stays",
         {'A', 0xCE},
         {},
         false,
         {32, 0},
         true,
         {{3, 2, 4}, {0, 7, 4}, {0, 0, 4}}},
        {"unblinking glyph ignores the blink half",
         a_yellow_on_blue,
         {},
         false,
         {32, 0},
         true,
         {{3, 2, 14}}},
        {"line glyph: the ninth column repeats the eighth",
         {0xC4, 0x07},
         {},
         true,
         {32, 0},
         true,
         {{0, 7, 7}, {8, 7, 7}, {4, 6, 0}}},
        {"vertical line: the ninth column stays background",
         {0xB3, 0x07},
         {},
         true,
         {32, 0},
         true,
         {{3, 0, 7}, {4, 15, 7}, {8, 0, 0}}},
        {"normal cursor, colour 7-7: the bottom two rows",
         space_yellow_on_blue,
         {},
         true,
         {7, 7},
         true,
         {{0, 14, 14}, {8, 15, 14}, {4, 13, 1}}},
        {"block cursor, colour 0-8: the whole cell",
         space_yellow_on_blue,
         {},
         true,
         {0, 8},
         true,
         {{0, 0, 14}, {8, 15, 14}}},
        {"hidden cursor", space_yellow_on_blue, {}, true, {32, 0}, true, {{0, 15, 1}}},
        {"cursor in its hidden half", space_yellow_on_blue, {}, true, {7, 7}, false, {{0, 15, 1}}},
        {"cursor over a glyph in its foreground",
         {'_', 0x1E},
         {},
         true,
         {0, 8},
         true,
         {{8, 13, 14}, {4, 4, 14}}},
        {"mono: colour becomes white on black",
         a_yellow_on_blue,
         TextMode::mono_80,
         true,
         {32, 0},
         true,
         {{3, 2, 15}, {0, 0, 0}}},
        {"mono: foreground 1 is underlined on the last row",
         {'A', 0x01},
         TextMode::mono_80,
         true,
         {32, 0},
         true,
         {{3, 2, 7}, {0, 15, 7}, {8, 15, 7}, {0, 14, 0}}},
        {"mono: black on light grey is reversed",
         {'A', 0x70},
         TextMode::mono_80,
         true,
         {32, 0},
         true,
         {{3, 2, 0}, {0, 0, 7}}},
        {"mono: a blinking underline hides with its glyph",
         {'A', 0x81},
         TextMode::mono_80,
         false,
         {32, 0},
         true,
         {{3, 2, 0}, {0, 15, 0}}},
        {"mono normal cursor, 12-13: the bottom three rows",
         {' ', 0x07},
         TextMode::mono_80,
         true,
         {12, 13},
         true,
         {{0, 13, 7}, {0, 15, 7}, {0, 12, 0}}},
        {"mono block cursor, 0-14: the whole cell",
         {' ', 0x07},
         TextMode::mono_80,
         true,
         {0, 14},
         true,
         {{0, 0, 7}, {8, 15, 7}}},
    };
    for (const CellCase& c : cases) {
        // A new renderer for each case, so no earlier picture can supply a pixel that this frame
        // failed to draw.
        FrameRenderer renderer;
        renderer.render(frame_with(c));
        for (const Sample& s : c.samples) {
            EXPECT_EQ(index_at(renderer, s.x, s.y), s.colour)
                << c.name << " at pixel (" << s.x << ", " << s.y << ")";
        }
    }
}

TEST(FrameRenderer, PixelsCarryThePaletteAsBytesInMemoryOrder) {
    Frame frame;
    frame.at(1, 1) = Cell{0xDB, 0x0E};  // a full block in yellow: 255, 255, 85
    FrameRenderer rgba;
    rgba.render(frame);
    auto bytes_at = [&rgba](int x) {
        unsigned char bytes[4];
        // Copying the bytes out checks their order in memory, which is red, green, blue, alpha on
        // a machine of either endianness; comparing the 32-bit values would not. The offset x
        // alone is enough because both samples lie in the top row of pixels.
        std::memcpy(bytes, &rgba.pixels()[static_cast<std::size_t>(x)], 4);
        return std::vector<int>(bytes, bytes + 4);
    };
    EXPECT_EQ(bytes_at(0), (std::vector<int>{255, 255, 85, 255}));
    EXPECT_EQ(bytes_at(kCellWidth), (std::vector<int>{0, 0, 0, 255}));  // the next cell's black
}

// The window maps the indices itself: the renderer of indices alone draws the same ones and
// reports the same changes, frame after frame.
TEST(FrameRenderer, IndicesOnlyDrawTheSamePictureWithoutPixels) {
    FrameRenderer full;
    FrameRenderer indices_only(FrameRenderer::IndicesOnly{});
    Frame frame;
    frame.at(1, 1) = Cell{0xDB, 0x0E};
    frame.at(80, 25) = Cell{'Z', 0x9C};
    // The first pass compares a renderer's first picture, the second an update in which one cell
    // goes from 'a' to 'b'. The rectangles must agree in both.
    for (const char ch : {'a', 'b'}) {
        frame.at(40, 12) = Cell{static_cast<std::uint8_t>(ch), 0x1F};
        const FrameChanges want = full.render(frame);
        const FrameChanges got = indices_only.render(frame);
        EXPECT_EQ(got.rects, want.rects) << "with " << ch;
        EXPECT_EQ(got.border_changed, want.border_changed) << "with " << ch;
        EXPECT_TRUE(std::equal(indices_only.indices().begin(), indices_only.indices().end(),
                               full.indices().begin(), full.indices().end()))
            << "with " << ch;
    }
    EXPECT_TRUE(indices_only.pixels().empty());
}

TEST(FrameRenderer, BorderIsReportedWhenItChanges) {
    FrameRenderer renderer;
    Frame frame;
    frame.border = 4;
    EXPECT_TRUE(renderer.render(frame).border_changed);
    EXPECT_EQ(renderer.border(), 4);
    EXPECT_FALSE(renderer.render(frame).border_changed);
    frame.mode = TextMode::mono_80;  // a monochrome screen has a black border
    // The frame still asks for border 4. The change comes from the mode, so the renderer has to
    // compare the border it shows and not the field it was given.
    EXPECT_TRUE(renderer.render(frame).border_changed);
    EXPECT_EQ(renderer.border(), 0);
}

// Turns a block of cells, counted from 1, into the pixels it covers: cell_rect(40, 3) is x = 39 *
// 9 = 351, y = 2 * 16 = 32, 9 wide and 16 high.
PixelRect cell_rect(int column, int row, int width = 1, int height = 1) {
    return {(column - 1) * kCellWidth, (row - 1) * kCellHeight, width * kCellWidth,
            height * kCellHeight};
}

// Successive frames and the rectangles each must report: only what a player would see change.
TEST(FrameRenderer, ReportsOnlyChangedCells) {
    // One renderer serves all the steps, and each expectation is the difference from the render
    // just before it. Moving, adding or dropping a render changes what the next step must report.
    FrameRenderer renderer;
    Frame frame;
    frame.at(10, 5) = Cell{'*', 0x8F};  // blinking
    frame.cursor = {7, 7};
    frame.cursor_x = 20;
    frame.cursor_y = 12;

    // With no earlier picture to compare against, the whole screen comes back as one rectangle.
    const FrameChanges first = renderer.render(frame);
    EXPECT_EQ(first.rects, std::vector<PixelRect>{cell_rect(1, 1, 80, 25)});
    EXPECT_TRUE(renderer.render(frame).empty()) << "the same frame again";

    frame.at(40, 3) = Cell{'Q', 0x07};
    EXPECT_EQ(renderer.render(frame).rects, std::vector<PixelRect>{cell_rect(40, 3)});

    // Both halves turn at once: the star and the cursor vanish, far apart and so as two
    // rectangles. The vectors are compared in order, the upper row first.
    frame.blink_shown = false;
    frame.cursor_shown = false;
    EXPECT_EQ(renderer.render(frame).rects,
              (std::vector<PixelRect>{cell_rect(10, 5), cell_rect(20, 12)}));

    frame.blink_shown = true;
    frame.cursor_shown = true;
    EXPECT_EQ(renderer.render(frame).rects,
              (std::vector<PixelRect>{cell_rect(10, 5), cell_rect(20, 12)}));
    // Blinking cells that look the same in both halves: a blank, a glyph in its background's
    // colour.
    frame.at(30, 6) = Cell{' ', 0x8F};
    // 0x91 is blinking blue on blue, so its glyph never shows. Placing the two cells is still a
    // change, since their background differs from the black there before, and as neighbours they
    // share one rectangle two cells wide.
    frame.at(31, 6) = Cell{'*', 0x91};
    EXPECT_EQ(renderer.render(frame).rects, std::vector<PixelRect>{cell_rect(30, 6, 2)});
    // The cursor stays shown this time, which leaves the star as the one cell that looks
    // different.
    frame.blink_shown = false;
    EXPECT_EQ(renderer.render(frame).rects, std::vector<PixelRect>{cell_rect(10, 5)});
    frame.blink_shown = true;
    frame.at(30, 6) = frame.at(31, 6) = Cell{};
    // This render goes unchecked: it takes in the cleared cells and the returning star, so that
    // the next step sees the cursor's move alone.
    renderer.render(frame);
    // A move changes two cells, the one left and the one entered. Columns 20 and 21 touch, so they
    // are reported together.
    frame.cursor_x = 21;
    EXPECT_EQ(renderer.render(frame).rects, std::vector<PixelRect>{cell_rect(20, 12, 2)});

    // Cells of the same column in adjoining rows join downwards as well: rows 24 and 25 give y =
    // 23 * 16 = 368 and a height of 32. The lower cell is set first, so the order of the writes
    // plays no part.
    frame.at(1, 25) = Cell{'x', 0x1F};
    frame.at(1, 24) = Cell{'x', 0x1F};
    EXPECT_EQ(renderer.render(frame).rects, std::vector<PixelRect>{cell_rect(1, 24, 1, 2)});

    frame.at(10, 5) = Cell{'*', 0x0F};  // nothing blinks now
    frame.cursor = {32, 0};
    renderer.render(frame);

    frame.mode = TextMode::mono_80;  // blue on black turns grey: only the cells that look different
    // The two 'x' cells, 0x1F, lose their blue background. The 'Q' in 0x07 and the star in 0x0F
    // look the same in both modes and stay out of the report, which is why blink and cursor were
    // put away first.
    EXPECT_EQ(renderer.render(frame).rects, std::vector<PixelRect>{cell_rect(1, 24, 1, 2)});

    // The frame itself has not changed; invalidating makes the renderer report it whole again, as
    // it did the first time.
    renderer.invalidate();
    EXPECT_EQ(renderer.render(frame).rects, std::vector<PixelRect>{cell_rect(1, 1, 80, 25)});
}

}  // namespace
}  // namespace oq::console::pixels
