// How the terminal shows PC attributes, cursor shapes and the screen's place: colour numbers for
// each colour depth, the monochrome adapter's rules, and the too-small notice.
#include <gtest/gtest.h>

#include <string>

#include "console/ansi/palette.hpp"
#include "console/ansi/screen_layout.hpp"
#include "console/ansi/terminal_cursor.hpp"

namespace {

using namespace oq::console;
using namespace oq::console::ansi;

// The expected numbers follow the xterm palette, where a cube colour is 16 + 36r + 6g + b with
// levels 0 to 5. Blue 0000AA lands on level 3, so 16 + 3 = 19, and brown AA5500 gives 16 + 108 + 6
// = 130. Light grey AAAAAA (170) is nearer to ramp entry 248 (168) than to the cube's 175, which
// is why greys leave the cube.
TEST(Palette, VgaColoursMapToFixedXterm256Numbers) {
    // Nearest in the 6x6x6 cube and grey ramp, never 0..15, which follow the player's theme.
    const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                              240, 63, 83, 87, 203, 207, 227, 231};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(vga_to_xterm256(c), expected[c]) << "PC colour " << c;
}

// One attribute and the style it must become. `expected` is filled in the order foreground,
// background, bold, underline, and the flags a case leaves out keep their defaults.
struct StyleCase {
    const char* what;
    Attribute attr;
    TextMode mode;
    ColorDepth depth;
    TerminalStyle expected;
};

// The low four bits of an attribute are the foreground, the next three the background, and the top
// bit is blink: 0x8C is colour 12 on 0, so its background is 16 and not dark grey's 240. At
// sixteen colours red and blue swap bits, because the PC counts blue as 1 and ANSI counts red as
// 1: 0x43 turns foreground 3 into 6 and background 4 into 1. In monochrome a foreground of 1 or 9
// underlines, while 0x1E keeps only its brightness.
TEST(Palette, AttributesLookRightAtEveryDepth) {
    constexpr auto colour = TextMode::color_80;
    constexpr auto mono = TextMode::mono_80;
    const StyleCase cases[] = {
        {"yellow on blue, 256", 0x1E, colour, ColorDepth::full256, {227, 19}},
        {"black background is explicit", 0x07, colour, ColorDepth::full256, {248, 16}},
        {"blinking light red: the blink is drawn into the cells, not sent",
         0x8C,
         colour,
         ColorDepth::full256,
         {203, 16}},
        {"VGA colours exactly, direct", 0x1E, colour, ColorDepth::direct, {0xFFFF55, 0x0000AA}},
        {"bright as its own colour, 16", 0x1E, colour, ColorDepth::sixteen, {11, 4}},
        {"brown is ANSI yellow", 0x06, colour, ColorDepth::sixteen, {3, 0}},
        {"cyan on red, 16", 0x43, colour, ColorDepth::sixteen, {6, 1}},
        {"bright as bold, 8", 0x4F, colour, ColorDepth::eight, {7, 1, true}},
        {"no colours: bright is bold", 0x0F, colour, ColorDepth::none, {7, 0, true}},
        {"mono 7: light grey", 0x07, mono, ColorDepth::full256, {248, 16}},
        {"mono 15: white", 0x0F, mono, ColorDepth::full256, {231, 16}},
        {"mono 9: bright and underlined", 0x09, mono, ColorDepth::full256, {231, 16, false, true}},
        {"mono 1: underlined", 0x01, mono, ColorDepth::full256, {248, 16, false, true}},
        {"mono 0x70: reverse", 0x70, mono, ColorDepth::full256, {16, 248}},
        {"mono 0: black", 0x00, mono, ColorDepth::full256, {16, 16}},
        {"mono: a colour is a grey", 0x1E, mono, ColorDepth::full256, {231, 16}},
        {"mono 9 with 16 colours", 0x09, mono, ColorDepth::sixteen, {15, 0, false, true}},
        {"mono 15 with 8 colours", 0x0F, mono, ColorDepth::eight, {7, 0, true}},
    };
    for (const StyleCase& c : cases) {
        const TerminalStyle s = style_for(c.attr, c.mode, c.depth);
        EXPECT_EQ(s, c.expected) << c.what << ": got fg " << s.fg << " bg " << s.bg << " bold "
                                 << s.bold << " underline " << s.underline;
    }
}

// A border takes a whole colour number, so bright ones survive: 12 is 8 + 4, and 4 becomes ANSI 1,
// giving 9. The monochrome mode ignores the number and stays black.
TEST(Palette, BorderShowsOnlyInColourMode) {
    EXPECT_EQ(border_style(4, TextMode::color_80, ColorDepth::full256).bg, 124);
    EXPECT_EQ(border_style(12, TextMode::color_80, ColorDepth::sixteen).bg, 9);
    EXPECT_EQ(border_style(4, TextMode::mono_80, ColorDepth::full256).bg, 16);
}

// The same lines can mean different shapes by mode, since a colour character cell has 8 scan lines
// and a monochrome one 14.
TEST(TerminalCursor, ScanLinesGiveUnderlineBlockOrNone) {
    struct Case {
        CursorShape shape;
        TextMode mode;
        TerminalCursor expected;
    };
    const Case cases[] = {
        {{7, 7}, TextMode::color_80, TerminalCursor::underline},   // kind 1, colour
        {{0, 8}, TextMode::color_80, TerminalCursor::block},       // kind 2, colour
        {{12, 13}, TextMode::mono_80, TerminalCursor::underline},  // kind 1, monochrome
        {{0, 14}, TextMode::mono_80, TerminalCursor::block},       // kind 2, monochrome
        {{0, 8}, TextMode::mono_80, TerminalCursor::block},        // colour lines on a mono screen
        {{32, 0}, TextMode::color_80, TerminalCursor::hidden},     // kind 3
        {{14, 0}, TextMode::mono_80, TerminalCursor::hidden},      // the window kit's cursor-off
        {{6, 7}, TextMode::color_80, TerminalCursor::underline},   // the start-up cursor
        {{0, 0}, TextMode::color_80, TerminalCursor::underline},   // a shape cut to its low bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminal_cursor(c.shape, c.mode), c.expected)
            << c.shape.start_line << "," << c.shape.end_line;
    }
}

// Arguments are rows, then columns; the result holds whether it fits, the columns to the left, the
// rows above and the rows left out. Odd spare space rounds down: 30 rows leave 5 over, so 2 go
// above.
TEST(ScreenLayout, ScreenIsCentredWhenItFits) {
    EXPECT_EQ(place_screen(25, 80), (Placement{true, 0, 0}));
    EXPECT_EQ(place_screen(30, 100), (Placement{true, 10, 2}));
    EXPECT_EQ(place_screen(26, 81), (Placement{true, 0, 0}));
    // 24 rows: from the top row, one row of the screen left out; wider ones still centre.
    EXPECT_EQ(place_screen(24, 80), (Placement{true, 0, 0, 1}));
    EXPECT_EQ(place_screen(24, 120), (Placement{true, 20, 0, 1}));
    EXPECT_EQ(place_screen(23, 80), (Placement{true, 0, 0, 2}));
    EXPECT_EQ(place_screen(21, 80), (Placement{true, 0, 0, 4}));
    // Four rows is the most that may be left out, and columns are never dropped, so 79 fails at
    // any height.
    EXPECT_FALSE(place_screen(20, 80).fits);
    EXPECT_FALSE(place_screen(25, 79).fits);
    EXPECT_FALSE(place_screen(24, 79).fits);
}

TEST(ScreenLayout, NoticeNamesBothSizesAndTheWayOutAndFitsTheTerminal) {
    struct Size {
        int rows, cols;
        bool way_out;  // room for the line that says Ctrl-C ends the game
    };
    // The way-out text is 20 characters long, so it just fits 20 columns and must wrap at 12. With
    // one row, both sizes have to share a single line of at most 30 characters.
    for (const Size s : {Size{20, 80, true}, Size{10, 20, true}, Size{3, 40, true},
                         Size{1, 30, false}, Size{30, 12, true}}) {
        const auto lines = small_terminal_notice(s.rows, s.cols);
        std::string all;
        ASSERT_LE(static_cast<int>(lines.size()), s.rows);
        for (const auto& line : lines) {
            EXPECT_LE(static_cast<int>(line.size()), s.cols) << line;
            // Joining the lines with one space lets a phrase wrapped between words be found again
            // below.
            all += line + " ";
        }
        // Sizes read columns first, the reverse of the argument order.
        const std::string now = std::to_string(s.cols) + "x" + std::to_string(s.rows);
        EXPECT_NE(all.find("80x21"), std::string::npos) << all;
        EXPECT_NE(all.find(now), std::string::npos) << all;
        // Compared both ways: the text must also be absent where there is no room for it.
        EXPECT_EQ(all.find("Ctrl-C ends the game") != std::string::npos, s.way_out) << all;
    }
    EXPECT_TRUE(small_terminal_notice(0, 0).empty());
}

}  // namespace
