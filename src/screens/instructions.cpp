// The instructions screen: the maker's header, how the game is played, and a wait for a key that
// stirs the random source.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/game_words.hpp"
#include "screens/instructions_text.hpp"
#include "screens/line_flow.hpp"
#include "screens/maker_text.hpp"
#include "screens/presentation.hpp"
#include "screens/title.hpp"

namespace oq::game {
namespace {

constexpr ColorPair kScreenBack{1, 0};  // blue; black on a monochrome screen
constexpr ColorPair kProseColor{11, 7};
constexpr ColorPair kPromptColor{0, 7};
constexpr int kBorderColor = 1;
constexpr int kPromptColumn = 32;
constexpr int kPromptRow = 25;

constexpr int kBarWidth = 24;
constexpr std::array<char, kBarWidth> bar_of(unsigned char glyph) {
    std::array<char, kBarWidth> bar{};
    bar.fill(static_cast<char>(glyph));
    return bar;
}
constexpr auto kLowerHalfBar = bar_of(220);
constexpr auto kUpperHalfBar = bar_of(223);

struct HeaderItem {
    int column, row;
    ColorPair fore, back;
    std::string_view text;
};

// The title in a box whose upper and lower edges are half-block bars, and the notice under it.
constexpr HeaderItem kHeader[] = {
    {26, 1, {15, 7}, {1, 0}, kProductionCredit},
    {28, 2, {4, 7}, {1, 0}, {kLowerHalfBar.data(), kLowerHalfBar.size()}},
    {28, 3, {14, 0}, {4, 7}, kTitleBar},
    {28, 4, {4, 7}, {1, 0}, {kUpperHalfBar.data(), kUpperHalfBar.size()}},
    {27, 5, {15, 9}, {1, 0}, kMakerNotice},
};

}  // namespace

void instructions_screen(Game& game) {
    auto& con = game.con;
    back(game, kScreenBack);
    con.clear_screen();
    cursor(game, kCursorHidden);
    border(game, kBorderColor);
    back(game, kScreenBack);

    for (const HeaderItem& item : kHeader) {
        fore(game, item.fore);
        back(game, item.back);
        con.goto_xy(item.column, item.row);
        con.write_text(item.text);
    }

    back(game, kScreenBack);
    fore(game, kProseColor);
    con.goto_xy(1, kInstructionsFirstRow);
    for (std::string_view line : kInstructionsProse) {
        write_flowing_line(con, line, console::kScreenWidth);
    }

    fore(game, kPromptColor);
    con.goto_xy(kPromptColumn, kPromptRow);
    con.write_text(kPressAnyKey);

    std::vector<std::string> paragraphs{std::string(kProductionCredit), std::string(kMakerNotice)};
    for (std::string& p : paragraphs_of(kInstructionsProse)) paragraphs.push_back(std::move(p));
    tell_page(game, kTitleBar, std::move(paragraphs));
    ask_any_key(game, kPressAnyKey);

    // The time a player spends reading stirs the random source, and with it the question order.
    while (!con.key_pressed()) con.random_below(32767);
    click(game);
    flush_keys(game);
}

}  // namespace oq::game
