// Every screen of a whole game on a terminal of 24 rows, tmux's 23 and the shortest the game takes:
// the game's own frames, from the start-up dialog to the other-games screen, go through the
// renderer into a terminal emulator (libvterm) of that height, which must show every row but those
// left out, in order, those free of text, and the rows left out changing only when text changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/ansi/screen_layout.hpp"
#include "console/ansi/screen_renderer.hpp"
#include "console/ansi/short_screen.hpp"
#include "console/terminal/terminfo_caps.hpp"
#include "engine/run_game.hpp"
#include "pty/terminal_view.hpp"
#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

using console::Frame;
using console::kScreenHeight;
using console::kScreenWidth;
using console::ansi::GlyphTable;

// A player's whole game with every frame kept: the title waited on until its prompt shows, a
// right answer (its bonus fact), a wrong one (the reveal window), then quitting (the quit
// question), and out through both closing screens.
class RecordingPlayer : public PlayerDevice {
  public:
    explicit RecordingPlayer(bool mono)
        : PlayerDevice(7, [](int turn) {
              return turn == 1 ? Move::right : turn == 2 ? Move::wrong : Move::quit;
          }) {
        keys().after_wait(300, mono ? 'm' : 'c').after_wait(300, 'n');
        keys().after_wait(95'000, ' ');  // the title's prompt first shows after 110 passes
        keys().after_wait(300, ' ').after_wait(300, '1').after_wait(300, ' ');
    }
    void present(const Frame& frame) override {
        frames.push_back(frame);
        PlayerDevice::present(frame);
    }
    std::vector<Frame> frames;
};

bool always_one_cell(char32_t) {
    return true;
}
const GlyphTable kGlyphs = console::ansi::make_glyph_table(true, always_one_cell);

std::string row_text(const Frame& frame, int y, int x = 1, int len = kScreenWidth) {
    std::string out;
    for (int i = x; i < x + len; ++i) out += kGlyphs[frame.at(i, y).ch];
    return out;
}
bool row_has(const Frame& frame, int y, std::string_view text) {
    return row_text(frame, y).find(text) != std::string::npos;
}
bool row_blank(const Frame& frame, int y) {
    return row_text(frame, y, 2, 78).find_first_not_of(' ') == std::string::npos;
}

// The letters and digits of a frame, row by row: what a player reads.
std::string text_of(const Frame& frame) {
    std::string out;
    for (int y = 1; y <= kScreenHeight; ++y) {
        for (int x = 1; x <= kScreenWidth; ++x) {
            const std::uint8_t ch = frame.at(x, y).ch;
            out += console::ansi::is_letter_or_digit(ch) ? static_cast<char>(ch) : ' ';
        }
    }
    return out;
}

struct ScreenCase {
    const char* name;
    std::function<bool(const Frame&)> is_shown;
    int left_out;  // the row a 24-row terminal leaves out on that screen
};

const ScreenCase kScreens[] = {
    {"start-up dialog", [](const Frame& f) { return row_has(f, 10, "Color or Monochrome"); }, 1},
    {"title before its prompt",
     [](const Frame& f) {
         return row_has(f, 2, "Ombrex Software Production's") && row_blank(f, 1) &&
                row_blank(f, 25);
     },
     1},
    {"title with its prompt on row 25",
     [](const Frame& f) {
         return row_has(f, 2, "Ombrex Software Production's") && row_blank(f, 1) &&
                row_has(f, 25, "< Press any key. >");
     },
     1},
    {"instructions",
     [](const Frame& f) {
         return row_has(f, 22, "Orbitalquiz is played like a game.") && row_blank(f, 9);
     },
     6},
    {"instructions with the answer-method window",
     [](const Frame& f) { return row_has(f, 9, "CHOOSE THE ANSWER METHOD"); }, 6},
    {"order page, first showing", [](const Frame& f) { return row_has(f, 6, " enjoy "); }, 4},
    {"order page, second showing", [](const Frame& f) { return row_has(f, 6, " liked "); }, 4},
    {"question screen with a bonus fact",
     [](const Frame& f) { return row_has(f, 5, "Your question:") && !row_blank(f, 8); }, 4},
    {"reveal window", [](const Frame& f) { return row_has(f, 23, "THE CORRECT ANSWER"); }, 4},
    {"quit question",
     [](const Frame& f) { return row_has(f, 21, "Are you sure you want to quit"); }, 4},
    {"end-of-game screen",
     [](const Frame& f) { return row_has(f, 22, "< Press any key to end game. >"); }, 4},
    {"other-games screen", [](const Frame& f) { return row_has(f, 21, "Have a nice day,"); }, 3},
};

struct Height {
    int rows;
    bool mono;
};

class ShortTerminalScreens : public ::testing::TestWithParam<Height> {};

TEST_P(ShortTerminalScreens, EveryScreenShowsAllItsText) {
    const auto [rows, mono] = GetParam();
    RecordingPlayer player(mono);
    ASSERT_EQ(run_game(player), 0) << player.screen_text();

    console::ansi::TerminalCaps caps;
    ASSERT_TRUE(console::terminal::read_terminal_caps("xterm-256color", -1, caps));
    console::ansi::ScreenRenderer renderer(caps, kGlyphs, rows, 80);
    oq::testing::TerminalView view(rows, 80);

    std::vector<int> seen(std::size(kScreens), 0);
    console::ansi::LeftOutRows left_out_before;
    std::string text_before;
    for (std::size_t i = 0; i < player.frames.size(); ++i) {
        const Frame& frame = player.frames[i];
        view.feed(renderer.render(frame));
        const console::ansi::LeftOutRows left_out = renderer.rows_left_out();
        const std::string text = text_of(frame);
        std::string rows_out;
        for (int y = 1; y <= kScreenHeight; ++y) {
            if (left_out.contains(y)) rows_out += " " + std::to_string(y);
        }
        SCOPED_TRACE("frame " + std::to_string(i) + ", rows" + rows_out + " left out:\n" +
                     view.screen_text());

        // Every row but those left out, in order; and those carry no letter or digit.
        ASSERT_EQ(left_out.count(), kScreenHeight - rows);
        int terminal_row = 1;
        for (int y = 1; y <= kScreenHeight; ++y) {
            if (left_out.contains(y)) {
                ASSERT_EQ(text.substr((y - 1) * kScreenWidth, kScreenWidth).find_first_not_of(' '),
                          std::string::npos)
                    << "text hidden on screen row " << y;
                continue;
            }
            ASSERT_EQ(view.row(terminal_row), row_text(frame, y)) << "screen row " << y;
            ++terminal_row;
        }
        // The choice moves only when the text on screen changed, never on an animation frame.
        if (i > 0 && left_out != left_out_before) {
            ASSERT_NE(text, text_before);
        }
        left_out_before = left_out;
        text_before = text;

        for (std::size_t c = 0; c < std::size(kScreens); ++c) {
            if (!kScreens[c].is_shown(frame)) continue;
            ++seen[c];
            if (rows == 24) {
                EXPECT_EQ(left_out, console::ansi::LeftOutRows{kScreens[c].left_out})
                    << kScreens[c].name;
            }
        }
    }
    for (std::size_t c = 0; c < std::size(kScreens); ++c) {
        EXPECT_GT(seen[c], 0) << "never reached: " << kScreens[c].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, ShortTerminalScreens,
                         ::testing::Values(Height{24, false}, Height{24, true}, Height{23, false},
                                           Height{23, true},
                                           Height{console::ansi::kShortestRows, false},
                                           Height{console::ansi::kShortestRows, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.rows) +
                                    (info.param.mono ? "RowsMono" : "RowsColour");
                         });

}  // namespace
}  // namespace oq::game::testing
