// The web device's pure parts: xterm.js described as xterm-256color with direct colours, the
// on-screen keys offered for every key a whole game asks for.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "console/ansi/screen_renderer.hpp"
#include "console/terminal/terminfo_caps.hpp"
#include "console/web/touch_keys.hpp"
#include "console/web/xterm_caps.hpp"
#include "engine/run_game.hpp"
#include "support/game_session.hpp"

namespace {

using namespace oq::console;
using oq::game::testing::Move;
using oq::game::testing::PlayerDevice;

TEST(XtermJsCaps, AreXterm256colorsWithDirectColours) {
    ansi::TerminalCaps xterm;
    ASSERT_TRUE(terminal::read_terminal_caps("xterm-256color", -1, xterm));
    const ansi::TerminalCaps web = web::xterm_js_caps();
    const std::vector<std::pair<const char*, int>> moves = {{"cup", 0}, {"hpa", 1}, {"vpa", 2},
                                                            {"cuf", 3}, {"ech", 4}, {"csr", 5}};
    const std::string* const xterm_templates[] = {&xterm.move_to,     &xterm.move_to_column,
                                                  &xterm.move_to_row, &xterm.move_right,
                                                  &xterm.erase_cells, &xterm.scroll_region};
    const std::string* const web_templates[] = {&web.move_to,     &web.move_to_column,
                                                &web.move_to_row, &web.move_right,
                                                &web.erase_cells, &web.scroll_region};
    for (const auto& [name, i] : moves) {
        EXPECT_EQ(ansi::TerminalCaps::fill(*web_templates[i], 11, 22),
                  ansi::TerminalCaps::fill(*xterm_templates[i], 11, 22))
            << name;
    }
    EXPECT_EQ(web.wrap_off, xterm.wrap_off);
    EXPECT_EQ(web.blink, xterm.blink);
    EXPECT_EQ(web.erase_to_end_of_line, xterm.erase_to_end_of_line);
    EXPECT_EQ(web.background_colour_erase, xterm.background_colour_erase);
    EXPECT_EQ(web.late_wrap, xterm.late_wrap);
    EXPECT_EQ(web.depth, ansi::ColorDepth::direct);
}

TEST(XtermJsCaps, ScreenShowsVgaColoursAsTheirExactValues) {
    ansi::ScreenRenderer renderer(web::xterm_js_caps(),
                                  ansi::make_glyph_table(true, [](char32_t) { return true; }),
                                  kScreenHeight, kScreenWidth);
    Frame frame;
    frame.cells.fill(Cell{' ', 0x07});
    frame.at(10, 5) = Cell{'A', 0x1A};   // light green on blue
    frame.at(11, 5) = Cell{0xDB, 0x46};  // a full block, brown on red
    const std::string bytes = renderer.render(frame);
    EXPECT_NE(bytes.find("\x1b[38;2;85;255;85m"), std::string::npos);
    EXPECT_NE(bytes.find("\x1b[48;2;0;0;170m"), std::string::npos);
    EXPECT_NE(bytes.find("\x1b[38;2;170;85;0m"), std::string::npos);
    EXPECT_NE(bytes.find("\x1b[48;2;170;0;0m\u2588"), std::string::npos);
    // Only the changed cell is sent again.
    frame.at(10, 5).ch = 'B';
    const std::string change = renderer.render(frame);
    EXPECT_EQ(change.rfind("\x1b[5;10H", 0), 0u) << change;
    EXPECT_EQ(change.find("\u2588"), std::string::npos) << change;
}

// A player who types only what the on-screen keys offer: every key the game takes, from the
// start-up dialog to the last screen, must be among them.
class TouchPlayer : public PlayerDevice {
  public:
    using PlayerDevice::PlayerDevice;
    std::optional<Key> poll_key(Millis wait) override {
        auto key = PlayerDevice::poll_key(wait);
        if (key && !key->extended) {
            const std::string offered = web::touch_keys_for(screen());
            const auto typed = static_cast<char>(std::toupper(key->code));
            if (offered.find(typed) == std::string::npos) {
                missing.push_back(std::string(1, typed) + " not among \"" + offered + "\"");
            }
            seen.insert(offered);
        }
        return key;
    }
    std::vector<std::string> missing;
    std::set<std::string> seen;
};

TEST(TouchKeys, OfferEveryKeyAWholeGameTakes) {
    for (const bool mono : {false, true}) {
        const std::vector<Move> moves = {Move::right, Move::wrong, Move::quit};
        TouchPlayer player(7, [&](int turn) { return moves.at(turn - 1); });
        oq::game::testing::script_opening(player.keys(), {.mono = mono, .sound = false});
        EXPECT_EQ(oq::game::run_game(player), 0);
        EXPECT_EQ(player.missing, std::vector<std::string>{}) << (mono ? "mono" : "colour");
        EXPECT_EQ(player.seen, (std::set<std::string>{"CM", "YN", "12", " ", "1234Q"}));
    }
}

}  // namespace
