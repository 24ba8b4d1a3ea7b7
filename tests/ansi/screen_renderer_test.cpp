// The screen renderer against a terminal emulator (libvterm): the 25-row screen on a 24-row
// terminal without the row it leaves out, and the last screen printed on the player's screen
// after the game's own end.
#include "console/ansi/screen_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/ansi/palette.hpp"
#include "console/terminal/terminfo_caps.hpp"
#include "pty/terminal_view.hpp"

namespace {

using namespace oq::console;
using namespace oq::console::ansi;
using oq::testing::TerminalView;

TerminalCaps caps_of(const char* term) {
    TerminalCaps caps;
    EXPECT_TRUE(oq::console::terminal::read_terminal_caps(term, -1, caps)) << term;
    return caps;
}

bool always_one_cell(char32_t) {
    return true;
}

const GlyphTable kUnicode = make_glyph_table(true, always_one_cell);
const GlyphTable kAscii = make_glyph_table(false, always_one_cell);

void put(Frame& frame, int x, int y, std::string_view text, Attribute attr = 0x07) {
    for (char c : text) frame.at(x++, y) = Cell{static_cast<std::uint8_t>(c), attr};
}

// Every row numbered in yellow on blue ("row 01" ...) between the frame's sides, except the rows
// left blank; the cursor hidden.
Frame numbered_rows(std::initializer_list<int> blank_rows) {
    Frame frame;
    frame.cursor = CursorShape{32, 0};
    for (int y = 1; y <= kScreenHeight; ++y) {
        frame.at(1, y) = frame.at(80, y) = Cell{0xB3, 0x12};
        if (std::find(blank_rows.begin(), blank_rows.end(), y) != blank_rows.end()) continue;
        put(frame, 30, y, "row " + std::string(y < 10 ? "0" : "") + std::to_string(y), 0x1E);
    }
    return frame;
}

std::string row_text(const Frame& frame, int y, const GlyphTable& glyphs = kUnicode) {
    std::string out;
    for (int x = 1; x <= kScreenWidth; ++x) out += glyphs[frame.at(x, y).ch];
    return out;
}

// The terminal shows the frame's rows in order, without row `left_out`.
::testing::AssertionResult shows_without(const TerminalView& view, const Frame& frame,
                                         int left_out) {
    int terminal_row = 1;
    for (int y = 1; y <= kScreenHeight; ++y) {
        if (y == left_out) continue;
        if (view.row(terminal_row) != row_text(frame, y)) {
            return ::testing::AssertionFailure()
                   << "screen row " << y << " on terminal row " << terminal_row << ":\n"
                   << view.screen_text();
        }
        ++terminal_row;
    }
    return ::testing::AssertionSuccess();
}

TEST(ScreenRenderer, TwentyFourRowsShowEveryRowButOneWithoutTextInOrder) {
    const TerminalCaps caps = caps_of("xterm-256color");
    ScreenRenderer renderer(caps, kUnicode, 24, 80);
    TerminalView view(24, 80);

    const Frame first = numbered_rows({9, 17});
    view.feed(renderer.render(first));
    EXPECT_EQ(renderer.row_left_out(), 9);
    EXPECT_TRUE(shows_without(view, first, 9));

    // Only colours change (an animation): the same row stays out and little is sent.
    Frame recoloured = first;
    for (int x = 30; x < 36; ++x) recoloured.at(x, 3).attr = 0x1C;
    const std::string bytes = renderer.render(recoloured);
    view.feed(bytes);
    EXPECT_EQ(renderer.row_left_out(), 9);
    EXPECT_LT(bytes.size(), 40u);
    EXPECT_TRUE(shows_without(view, recoloured, 9));

    // Text comes into the row left out: another row goes, and every row moves to its place.
    Frame next = numbered_rows({17});
    view.feed(renderer.render(next));
    EXPECT_EQ(renderer.row_left_out(), 17);
    EXPECT_TRUE(shows_without(view, next, 17));

    // Taller again: every row shows, from the top.
    renderer.resize(25, 80);
    view.resize(25, 80);
    view.feed(renderer.render(next));
    EXPECT_EQ(renderer.row_left_out(), 0);
    EXPECT_TRUE(shows_without(view, next, 0));
}

TEST(ScreenRenderer, VisibleCursorStaysOnItsRowAtTwentyFourRows) {
    const TerminalCaps caps = caps_of("xterm-256color");
    ScreenRenderer renderer(caps, kUnicode, 24, 80);
    TerminalView view(24, 80);
    Frame frame = numbered_rows({4, 12});
    frame.cursor = CursorShape{0, 8};
    frame.cursor_x = 53, frame.cursor_y = 4;  // on the first blank row: that one must stay
    view.feed(renderer.render(frame));
    EXPECT_EQ(renderer.row_left_out(), 12);
    EXPECT_TRUE(view.cursor_visible());
    EXPECT_EQ(view.cursor_y(), 4);
    EXPECT_EQ(view.cursor_x(), 53);
}

struct LastScreenCase {
    const char* what;
    int rows;  // the terminal's rows while the game ran
    const GlyphTable* glyphs;
    int cursor_x, cursor_y;  // where the program's last write left the cursor
    int printed_rows;        // how many rows the player's screen shows afterwards
    int left_out;            // the row not printed, 0 for none
};

// The last screen: printed from the top of the player's screen (where the shell's cursor stood),
// rows 1 to the cursor's, in their colours, the prompt's line after them.
TEST(ScreenRenderer, LastScreenIsPrintedAsShownWithThePromptOnTheNextLine) {
    const TerminalCaps caps = caps_of("xterm-256color");
    const LastScreenCase cases[] = {
        {"cursor after the last text", 25, &kUnicode, 13, 22, 22, 0},
        {"cursor after a line end (Ctrl-C)", 25, &kUnicode, 1, 11, 10, 0},
        {"cursor on the bottom row", 25, &kUnicode, 50, 25, 25, 0},
        {"24 rows: the row left out is not printed", 24, &kUnicode, 13, 22, 21, 9},
        {"ASCII stand-ins", 25, &kAscii, 13, 5, 5, 0},
    };
    for (const LastScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        Frame frame = numbered_rows({9});
        frame.cursor = CursorShape{7, 7};
        frame.cursor_x = c.cursor_x, frame.cursor_y = c.cursor_y;
        ScreenRenderer renderer(caps, *c.glyphs, c.rows, 80);
        renderer.render(frame);
        EXPECT_EQ(renderer.row_left_out(), c.left_out);

        TerminalView player(30, 100);  // the player's own screen, larger than the game's
        player.feed(renderer.last_screen());
        int row = 1;
        for (int y = 1; row <= c.printed_rows; ++y) {
            if (y == c.left_out) continue;
            std::string expected = row_text(frame, y, *c.glyphs);
            EXPECT_EQ(player.text(1, row, 80), expected) << "screen row " << y;
            EXPECT_EQ(player.text(81, row, 20), std::string(20, ' ')) << "past the screen";
            ++row;
        }
        EXPECT_EQ(player.cursor_y(), c.printed_rows + 1);
        EXPECT_EQ(player.cursor_x(), 1);
        EXPECT_EQ(player.row(c.printed_rows + 1).find_first_not_of(' '), std::string::npos);
    }
}

TEST(ScreenRenderer, LastScreenKeepsItsColoursAndLeavesTrailingBlackBlanksOut) {
    const TerminalCaps caps = caps_of("xterm-256color");
    for (TextMode mode : {TextMode::color_80, TextMode::mono_80}) {
        Frame frame;
        frame.mode = mode;
        put(frame, 1, 1, "Have a nice day,");
        put(frame, 5, 2, "blue", 0x1E);  // yellow on blue, then blanks on black
        frame.cursor_x = 21, frame.cursor_y = 2;
        ScreenRenderer renderer(caps, kUnicode, 25, 80);
        renderer.render(frame);
        TerminalView player(25, 80);
        player.feed(renderer.last_screen());
        EXPECT_EQ(player.row(1).substr(0, 16), "Have a nice day,");
        const TerminalStyle blue = style_for(0x1E, mode, caps.depth);
        EXPECT_EQ(player.cell(5, 2).fg_index, blue.fg);
        EXPECT_EQ(player.cell(5, 2).bg_index, blue.bg);
        EXPECT_EQ(player.cell(1, 2).bg_index, style_for(0x07, mode, caps.depth).bg)
            << "blanks before the text keep their black";
        EXPECT_TRUE(player.cell(9, 2).default_bg) << "trailing blanks are not printed";
        EXPECT_TRUE(player.cell(17, 1).default_bg);
        EXPECT_EQ(player.cursor_y(), 3);
    }
}

TEST(ScreenRenderer, NothingIsPrintedWhenTheNoticeWasShown) {
    const TerminalCaps caps = caps_of("xterm-256color");
    ScreenRenderer renderer(caps, kUnicode, 20, 60);
    renderer.render(numbered_rows({}));
    EXPECT_EQ(renderer.last_screen(), "");
}

}  // namespace
