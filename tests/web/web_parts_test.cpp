// The web device's pure parts: the screen's text and the announcements read from it through whole
// games, the on-screen keys offered for every key a whole game asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "console/web/announcements.hpp"
#include "console/web/screen_text.hpp"
#include "console/web/touch_keys.hpp"
#include "engine/run_game.hpp"
#include "support/game_session.hpp"

namespace {

using namespace oq::console;
using oq::game::testing::Move;
using oq::game::testing::PlayerDevice;

// A player whose every screen the page would be told of: the page's text of each frame must be
// the model's rows as the player reads them, and the announcements are collected as the page
// would say them.
class ReadingPlayer : public PlayerDevice {
  public:
    using PlayerDevice::PlayerDevice;
    void present(const Frame& frame) override {
        PlayerDevice::present(frame);
        const std::string text = web::screen_text(frame);
        std::string rows;
        for (int y = 1; y <= kScreenHeight; ++y) {
            std::string row = this->row(y);
            row.erase(row.find_last_not_of(' ') + 1);
            rows += (y > 1 ? "\n" : "") + row;
        }
        if (text != rows) mismatches.push_back(rows);
        if (text == last_text) return;  // the page is told of changed text only
        last_text = text;
        if (std::string said = announcer.next(frame, text); !said.empty()) said_.push_back(said);
    }
    const std::vector<std::string>& said() const { return said_; }
    std::vector<std::string> mismatches;

  private:
    std::string last_text;
    web::Announcer announcer;
    std::vector<std::string> said_;
};

TEST(ScreenText, IsTheModelsRowsThroughAWholeGame) {
    for (const bool mono : {false, true}) {
        const std::vector<Move> moves = {Move::right, Move::wrong, Move::right, Move::quit};
        ReadingPlayer player(11, [&](int turn) { return moves.at(turn - 1); });
        oq::game::testing::script_opening(player.keys(), {.mono = mono, .sound = false});
        EXPECT_EQ(oq::game::run_game(player), 0);
        EXPECT_EQ(player.mismatches, std::vector<std::string>{}) << (mono ? "mono" : "colour");
    }
}

TEST(ScreenText, BlankGlyphsReadAsSpacesAndRowsLoseTrailingBlanks) {
    Frame frame;
    frame.cells.fill(Cell{' ', 0x07});
    frame.at(1, 1) = Cell{0xC9, 0x1F};  // a double frame's corner
    frame.at(2, 1) = Cell{0, 0x07};     // NUL and 255 show empty cells
    frame.at(3, 1) = Cell{255, 0x07};
    frame.at(4, 1) = Cell{'A', 0x8F};  // blinking: read whatever the blink's half
    frame.at(80, 25) = Cell{0x82, 0x07};
    frame.at(79, 3) = Cell{255, 0x70};
    const std::string text = web::screen_text(frame);
    EXPECT_EQ(text, "\u2554  A" + std::string(24, '\n') + std::string(79, ' ') + "\u00e9");
}

// Each verdict is said when it shows, with the bonus fact or the revealed answer; the end texts
// once.
TEST(Announcer, SaysVerdictsBonusFactsAndEndTextsOnceEach) {
    const std::vector<Move> moves = {Move::right, Move::right, Move::wrong, Move::quit};
    ReadingPlayer player(5, [&](int turn) { return moves.at(turn - 1); });
    oq::game::testing::script_opening(player.keys(), {.sound = false, .reveal = true});
    EXPECT_EQ(oq::game::run_game(player), 0);
    const std::vector<std::string>& said = player.said();
    ASSERT_EQ(said.size(), 4u) << testing::PrintToString(said);
    for (int i : {0, 1}) {
        EXPECT_EQ(said[i].rfind("You got it right! ", 0), 0u) << said[i];
        EXPECT_GT(said[i].size(), std::string("You got it right! ").size() + 10) << said[i];
        EXPECT_EQ(said[i].find("  "), std::string::npos) << said[i];
    }
    EXPECT_EQ(said[2].rfind("Wrong, you lost a credit! THE CORRECT ANSWER ", 0), 0u) << said[2];
    EXPECT_EQ(said[2].find("\u2500"), std::string::npos) << said[2];
    EXPECT_EQ(
        said[3].rfind("You have not yet finished ORBITALQUIZ! With 21 points, your rank is ", 0),
        0u)
        << said[3];
}

// A player who types only what the on-screen keys offer: every key the game takes, from the
// start-up dialog to the last screen, must be among them.
class TouchPlayer : public PlayerDevice {
  public:
    using PlayerDevice::PlayerDevice;
    std::optional<Key> poll_key_us(Micros wait_us) override {
        auto key = PlayerDevice::poll_key_us(wait_us);
        if (key && !key->extended) {
            const std::string offered = web::touch_keys_for(web::screen_text(screen()));
            const auto typed = static_cast<char>(std::toupper(key->code));
            if (offered.find(typed) == std::string::npos) {
                missing.push_back(std::string(1, typed) + " not among \"" + offered + "\"");
            }
            seen.insert(offered);
            if (offered == "1234Q") check_choices(web::choice_texts_for(screen(), offered));
        }
        return key;
    }
    std::vector<std::string> missing;
    std::set<std::string> seen;

  private:
    // The question and four answers, each a line of words: no frame lines, no answer numbers.
    void check_choices(const std::string& texts) {
        std::vector<std::string> lines;
        for (std::size_t at = 0; at <= texts.size();) {
            const std::size_t end = std::min(texts.find('\n', at), texts.size());
            lines.push_back(texts.substr(at, end - at));
            at = end + 1;
        }
        const bool sound =
            lines.size() == 5 && std::none_of(lines.begin(), lines.end(), [](const std::string& l) {
                return l.empty() || l.front() == ' ' || l.back() == ' ' ||
                       l.find("\u2502") != std::string::npos;
            });
        if (!sound) missing.push_back("choices \"" + texts + "\"");
    }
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
