// The screen renderer against a terminal emulator (libvterm): the 25-row screen on a 24-row
// terminal without the row it leaves out, and the last screen printed on the player's screen
// after the game's own end.
#include "console/ansi/screen_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// The terminal shows the frame's rows in order, without the rows `left_out`.
::testing::AssertionResult shows_without(const TerminalView& view, const Frame& frame,
                                         LeftOutRows left_out) {
    int terminal_row = 1;
    for (int y = 1; y <= kScreenHeight; ++y) {
        if (left_out.contains(y)) continue;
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
    EXPECT_EQ(renderer.rows_left_out(), LeftOutRows{9});
    EXPECT_TRUE(shows_without(view, first, LeftOutRows{9}));

    // Only colours change (an animation): the same row stays out and little is sent.
    Frame recoloured = first;
    for (int x = 30; x < 36; ++x) recoloured.at(x, 3).attr = 0x1C;
    const std::string bytes = renderer.render(recoloured);
    view.feed(bytes);
    EXPECT_EQ(renderer.rows_left_out(), LeftOutRows{9});
    EXPECT_LT(bytes.size(), 40u);
    EXPECT_TRUE(shows_without(view, recoloured, LeftOutRows{9}));

    // Text comes into the row left out: another row goes, and every row moves to its place.
    Frame next = numbered_rows({17});
    view.feed(renderer.render(next));
    EXPECT_EQ(renderer.rows_left_out(), LeftOutRows{17});
    EXPECT_TRUE(shows_without(view, next, LeftOutRows{17}));

    // Taller again: every row shows, from the top.
    renderer.resize(25, 80);
    view.resize(25, 80);
    view.feed(renderer.render(next));
    EXPECT_EQ(renderer.rows_left_out(), LeftOutRows{});
    EXPECT_TRUE(shows_without(view, next, LeftOutRows{}));
}

TEST(ScreenRenderer, VisibleCursorStaysOnItsRowAtTwentyFourRows) {
    const TerminalCaps caps = caps_of("xterm-256color");
    ScreenRenderer renderer(caps, kUnicode, 24, 80);
    TerminalView view(24, 80);
    Frame frame = numbered_rows({4, 12});
    frame.cursor = CursorShape{0, 8};
    frame.cursor_x = 53, frame.cursor_y = 4;  // on the first blank row: that one must stay
    view.feed(renderer.render(frame));
    EXPECT_EQ(renderer.rows_left_out(), LeftOutRows{12});
    EXPECT_TRUE(view.cursor_visible());
    EXPECT_EQ(view.cursor_y(), 4);
    EXPECT_EQ(view.cursor_x(), 53);
}

// The numbered rows down to `last_visible`, every row under it blank on black.
Frame visible_down_to(int last_visible) {
    Frame frame = numbered_rows({9});
    for (int y = last_visible + 1; y <= kScreenHeight; ++y) {
        for (int x = 1; x <= kScreenWidth; ++x) frame.at(x, y) = Cell{' ', 0x07};
    }
    return frame;
}

struct LastScreenCase {
    const char* what;
    int rows;  // the terminal's rows while the game ran
    const GlyphTable* glyphs;
    int last_visible;        // the frame's last row with anything visible
    int cursor_x, cursor_y;  // where the program's last write left the cursor
    int printed_rows;        // how many rows the player's screen shows afterwards
    int left_out;            // the row not printed, 0 for none
};

// The last screen: printed from the top of the player's screen (where the shell's cursor stood),
// rows 1 to the last with anything visible wherever the cursor is, in their colours, the prompt's
// line after them.
TEST(ScreenRenderer, LastScreenIsPrintedAsShownWithThePromptOnTheNextLine) {
    const TerminalCaps caps = caps_of("xterm-256color");
    const LastScreenCase cases[] = {
        {"cursor after the last text", 25, &kUnicode, 22, 13, 22, 22, 0},
        {"cursor above the last rows (a prompt)", 25, &kUnicode, 25, 30, 10, 25, 0},
        {"cursor after a line end (Ctrl-C)", 25, &kUnicode, 25, 1, 11, 25, 0},
        {"cursor at the top, the screen below it", 25, &kUnicode, 18, 1, 1, 18, 0},
        {"blank rows under the cursor are not printed", 25, &kUnicode, 5, 1, 11, 5, 0},
        {"24 rows: the row left out is not printed", 24, &kUnicode, 25, 13, 22, 24, 9},
        {"ASCII stand-ins", 25, &kAscii, 5, 13, 5, 5, 0},
    };
    for (const LastScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        Frame frame = visible_down_to(c.last_visible);
        frame.cursor = CursorShape{7, 7};
        frame.cursor_x = c.cursor_x, frame.cursor_y = c.cursor_y;
        ScreenRenderer renderer(caps, *c.glyphs, c.rows, 80);
        renderer.render(frame);
        EXPECT_EQ(renderer.rows_left_out(), LeftOutRows{c.left_out});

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

// On a light theme (black on white) the printed screen is black to column 80 on every row, blanks
// and all, and the theme's own colours start right after it: past column 80 and on the prompt's
// line.
TEST(ScreenRenderer, LastScreenKeepsItsColoursAndItsBlackToColumn80) {
    const TerminalCaps caps = caps_of("xterm-256color");
    for (TextMode mode : {TextMode::color_80, TextMode::mono_80}) {
        SCOPED_TRACE(mode == TextMode::color_80 ? "colour" : "monochrome");
        Frame frame;
        frame.mode = mode;
        put(frame, 1, 1, "Have a nice day,");
        put(frame, 5, 2, "blue", 0x1E);  // yellow on blue, then blanks on black
        frame.cursor_x = 21, frame.cursor_y = 2;
        ScreenRenderer renderer(caps, kUnicode, 25, 80);
        renderer.render(frame);
        TerminalView player(25, 100);
        player.set_default_colours({0, 0, 0}, {255, 255, 255});
        player.feed(renderer.last_screen());
        EXPECT_EQ(player.row(1).substr(0, 16), "Have a nice day,");
        const TerminalStyle blue = style_for(0x1E, mode, caps.depth);
        EXPECT_EQ(player.cell(5, 2).fg_index, blue.fg);
        EXPECT_EQ(player.cell(5, 2).bg_index, blue.bg);
        const int black = style_for(0x07, mode, caps.depth).bg;
        for (int y : {1, 2}) {
            for (int x : {1, 9, 17, 79, 80}) {
                EXPECT_FALSE(player.cell(x, y).default_bg) << "column " << x << ", row " << y;
                EXPECT_EQ(player.cell(x, y).bg_index, black) << "column " << x << ", row " << y;
            }
            EXPECT_TRUE(player.cell(81, y).default_bg) << "the black spills past column 80";
        }
        EXPECT_EQ(player.cursor_y(), 3);
        EXPECT_TRUE(player.cell(1, 3).default_bg) << "the black spills onto the prompt's line";
    }
}

// The bytes a terminal receives with the alternate screen's sequences left out: GNU screen's
// default (altscreen off) ignores them, cursor and all.
std::string without_alternate_screen(std::string bytes, const TerminalCaps& caps) {
    for (const std::string& sequence : {caps.enter_screen, caps.leave_screen}) {
        for (auto at = bytes.find(sequence); !sequence.empty() && at != std::string::npos;
             at = bytes.find(sequence, at)) {
            bytes.erase(at, sequence.size());
        }
    }
    return bytes;
}

struct LeavingCase {
    const char* what;
    bool terminfo_has_alternate_screen;
    bool terminal_uses_it;
};

// Whatever the terminal does with the alternate screen, the game's screen is printed once, on
// lines of its own from column 1, the prompt's line after it; the shell's line above it stays
// only where the alternate screen kept it.
TEST(ScreenRenderer, LastScreenIsPrintedOnceOnItsOwnLinesWithOrWithoutAnAlternateScreen) {
    const LeavingCase cases[] = {
        {"alternate screen", true, true},
        {"alternate screen ignored (GNU screen's default)", true, false},
        {"no alternate screen in terminfo", false, false},
    };
    for (const LeavingCase& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalCaps caps = caps_of("xterm-256color");
        if (!c.terminfo_has_alternate_screen) caps.enter_screen = caps.leave_screen = "";
        ScreenRenderer renderer(caps, kUnicode, 25, 80);
        const Frame frame = numbered_rows({});  // every row visible
        std::string played = renderer.render(frame);
        played += renderer.leave_sequence();
        played += renderer.last_screen();
        played += "$ ";

        TerminalView player(25, 80);
        player.feed("$ orbitalquiz\r\n");
        player.feed(c.terminal_uses_it ? played : without_alternate_screen(played, caps));
        const std::vector<std::string> lines = player.all_lines();
        const auto first = std::find(lines.begin(), lines.end(), row_text(frame, 1));
        ASSERT_NE(first, lines.end()) << player.screen_text();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), row_text(frame, 1)), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), row_text(frame, 25)), 1);
        const auto at = static_cast<std::size_t>(first - lines.begin());
        ASSERT_EQ(lines.size(), at + kScreenHeight + 1) << player.screen_text();
        for (int y = 1; y <= kScreenHeight; ++y) {
            EXPECT_EQ(lines[at + y - 1], row_text(frame, y)) << "screen row " << y;
        }
        EXPECT_EQ(lines.back().substr(0, 3), "$  ");
        const bool shell_line_kept = at == 1 && lines[0].starts_with("$ orbitalquiz");
        EXPECT_EQ(shell_line_kept, c.terminal_uses_it) << player.screen_text();
    }
}

TEST(ScreenRenderer, NothingIsPrintedWhenTheNoticeWasShown) {
    const TerminalCaps caps = caps_of("xterm-256color");
    ScreenRenderer renderer(caps, kUnicode, 20, 60);
    renderer.render(numbered_rows({}));
    EXPECT_EQ(renderer.last_screen(), "");
}

}  // namespace
