// The screen writer against a terminal emulator (libvterm): every picture it is asked for is the
// picture shown, however the cells change between frames, on terminals with and without
// background-colour erase and with 256 or 8 colours; and it spends only the bytes a change needs.
#include "console/ansi/screen_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "console/ansi/palette.hpp"
#include "console/ansi/terminal_caps.hpp"
#include "console/terminal/terminfo_caps.hpp"
#include "pty/terminal_view.hpp"

namespace {

using namespace oq::console;
using namespace oq::console::ansi;
using oq::testing::TerminalView;

constexpr int kRows = 25, kCols = 80;

TerminalCaps caps_of(const char* term) {
    TerminalCaps caps;
    EXPECT_TRUE(oq::console::terminal::read_terminal_caps(term, -1, caps)) << term;
    return caps;
}

struct Shown {
    std::string glyph;
    TerminalStyle style;
};

using Picture = std::vector<Shown>;  // row by row

const char* const kGlyphs[] = {"A",      "z",      " ",      "\u2588", "\u2500",
                               "\u2502", "\u2584", "\u00e9", "\u2551", "?"};

Shown random_cell(std::mt19937& rng, ColorDepth depth) {
    const auto attr = static_cast<Attribute>(rng() % 256);
    const TextMode mode = rng() % 4 == 0 ? TextMode::mono_80 : TextMode::color_80;
    return {kGlyphs[rng() % std::size(kGlyphs)], style_for(attr, mode, depth)};
}

// Writes the cells of `next` that differ from `shown` (all of them when `shown` is empty), in
// reading order as the screen does, or shuffled so that every kind of move is taken, and feeds
// the bytes to the emulator.
void draw(ScreenWriter& writer, TerminalView& view, const Picture& shown, const Picture& next,
          std::mt19937* shuffle) {
    std::vector<int> changed;
    for (int i = 0; i < kRows * kCols; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (shown.empty() || shown[at].glyph != next[at].glyph ||
            shown[at].style != next[at].style) {
            changed.push_back(i);
        }
    }
    if (shuffle != nullptr) std::shuffle(changed.begin(), changed.end(), *shuffle);
    for (int i : changed) {
        const Shown& cell = next[static_cast<std::size_t>(i)];
        writer.put(i / kCols, i % kCols, cell.glyph, cell.style);
    }
    view.feed(writer.take());
}

::testing::AssertionResult shows(const TerminalView& view, const Picture& picture,
                                 ColorDepth depth) {
    for (int i = 0; i < kRows * kCols; ++i) {
        const Shown& want = picture[static_cast<std::size_t>(i)];
        const auto got = view.cell(i % kCols + 1, i / kCols + 1);
        const bool colours_match = depth == ColorDepth::none ||
                                   (got.fg_index == want.style.fg && got.bg_index == want.style.bg);
        if (got.glyph != want.glyph || !colours_match || got.bold != want.style.bold || got.blink ||
            got.underline != want.style.underline || got.reverse != want.style.reverse) {
            return ::testing::AssertionFailure()
                   << "row " << i / kCols + 1 << " column " << i % kCols + 1 << ": want '"
                   << want.glyph << "' fg " << want.style.fg << " bg " << want.style.bg
                   << ", shown '" << got.glyph << "' fg " << got.fg_index << " bg " << got.bg_index
                   << "\n"
                   << view.screen_text();
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(ScreenWriter, EveryPictureIsShownHoweverItsCellsChange) {
    // 256 colours with background-colour erase; the same without it (as in tmux); 8 colours,
    // where bright is bold; and the Linux console.
    for (const char* term : {"xterm-256color", "screen-256color", "xterm", "linux"}) {
        SCOPED_TRACE(term);
        const TerminalCaps caps = caps_of(term);
        ScreenWriter writer(caps, kRows, kCols);
        TerminalView view(kRows, kCols);
        view.feed(caps.wrap_off);
        std::mt19937 rng(7);
        Picture shown;
        for (int frame = 0; frame < 80; ++frame) {
            Picture next = shown.empty() ? Picture(kRows * kCols) : shown;
            if (shown.empty()) {
                for (Shown& cell : next) cell = random_cell(rng, caps.depth);
            } else if (frame % 2 == 0) {
                // Scattered over the screen.
                for (int c = 1 + static_cast<int>(rng() % 300); c > 0; --c) {
                    next[rng() % next.size()] = random_cell(rng, caps.depth);
                }
            } else {
                // Crowded into a small box, written in any order: short moves of every kind.
                const int top = static_cast<int>(rng() % (kRows - 3));
                const int left = static_cast<int>(rng() % (kCols - 6));
                for (int c = 0; c < 8; ++c) {
                    const int at = (top + static_cast<int>(rng() % 3)) * kCols + left +
                                   static_cast<int>(rng() % 6);
                    next[static_cast<std::size_t>(at)] = random_cell(rng, caps.depth);
                }
            }
            draw(writer, view, shown, next, frame % 2 == 1 ? &rng : nullptr);
            ASSERT_TRUE(shows(view, next, caps.depth)) << "frame " << frame;
            shown = next;
        }
    }
}

TEST(ScreenWriter, BlanksAreErasedWhereTheTerminalFillsWithTheBackground) {
    for (const char* term : {"xterm-256color", "screen-256color"}) {
        SCOPED_TRACE(term);
        const TerminalCaps caps = caps_of(term);
        ScreenWriter writer(caps, kRows, kCols);
        TerminalView view(kRows, kCols);
        const TerminalStyle red = style_for(0x4F, TextMode::color_80, caps.depth);
        const TerminalStyle blue = style_for(0x1F, TextMode::color_80, caps.depth);
        Picture picture(kRows * kCols, Shown{" ", blue});
        for (int row = 0; row < kRows; ++row) writer.fill(row, 0, kCols, blue);
        // A stretch in the middle of a row, and one to its end.
        writer.fill(3, 10, 30, red);
        writer.fill(7, 50, 30, red);
        for (int col = 10; col < 40; ++col) picture[3 * kCols + col].style = red;
        for (int col = 50; col < 80; ++col) picture[7 * kCols + col].style = red;
        const std::string bytes = writer.take();
        view.feed(bytes);
        EXPECT_TRUE(shows(view, picture, caps.depth));
        if (caps.background_colour_erase) {
            EXPECT_LT(bytes.size(), 400u) << "erase sequences, not 2000 spaces";
        } else {
            EXPECT_GT(bytes.size(), 2000u) << "spaces: erased cells would lose their colour";
        }
    }
}

struct CostCase {
    const char* what;
    std::vector<std::pair<int, int>> cells;  // row and column, written in this order
    std::size_t bytes;                       // after a first glyph at row 10, column 29
};

TEST(ScreenWriter, AChangeCostsItsMovesColoursAndGlyphsOnly) {
    const TerminalCaps caps = caps_of("xterm-256color");
    const TerminalStyle red = style_for(0x0C, TextMode::color_80, caps.depth);     // 203 on 16
    const TerminalStyle yellow = style_for(0x0E, TextMode::color_80, caps.depth);  // 227 on 16
    const CostCase cases[] = {
        // The answer prompt's glyph again in a new colour: back one column, a colour, the glyph.
        {"same cell, new colour", {{9, 29}}, 1 + 11 + 3},
        {"next cell, new colour", {{9, 30}}, 11 + 3},
        {"three cells on", {{9, 33}}, 4 + 11 + 3},
        {"next row's start", {{10, 0}}, 2 + 11 + 3},
        {"elsewhere", {{20, 5}}, 7 + 11 + 3},
        {"a run in one colour", {{9, 30}, {9, 31}, {9, 32}, {9, 33}}, 11 + 4 * 3},
    };
    for (const CostCase& c : cases) {
        ScreenWriter writer(caps, kRows, kCols);
        writer.put(9, 29, "\u2584", red);
        writer.take();
        for (const auto& [row, col] : c.cells) writer.put(row, col, "\u2580", yellow);
        EXPECT_EQ(writer.take().size(), c.bytes) << c.what;
    }
}

TEST(ScreenWriter, TheBottomRightCellIsWrittenWithoutScrolling) {
    const TerminalCaps caps = caps_of("xterm-256color");
    ScreenWriter writer(caps, kRows, kCols);
    TerminalView view(kRows, kCols);
    view.feed(caps.wrap_off);
    const TerminalStyle white = style_for(0x0F, TextMode::color_80, caps.depth);
    writer.put(0, 0, "T", white);
    writer.put(kRows - 1, kCols - 1, "\u2518", white);
    writer.put(kRows - 1, kCols - 2, "\u2500", white);
    view.feed(writer.take());
    EXPECT_EQ(view.text(1, 1, 1), "T");
    EXPECT_EQ(view.text(kCols - 1, kRows, 2), "\u2500\u2518");
}

}  // namespace
