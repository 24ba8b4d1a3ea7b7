// The instructions screen: the maker's header, how the game is played, and a wait for a key that
// stirs the random source.
#include <algorithm>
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
#include "screens/volume_title.hpp"

namespace oq::game {
namespace {

constexpr ColorPair kScreenBack{1, 0};  // blue; black on a monochrome screen
constexpr ColorPair kProseColor{11, 7};
constexpr ColorPair kPromptColor{0, 7};
constexpr int kBorderColor = 1;
constexpr int kPromptColumn = 32;
constexpr int kPromptRow = 25;

// Ours is 24 columns wide; the widest title, with a name of 12, takes 28.
constexpr int kBarWidth = 24;
constexpr int kWidestBar = 28;
constexpr std::array<char, kWidestBar> bar_of(unsigned char glyph) {
    std::array<char, kWidestBar> bar{};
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
    {27, 5, {15, 9}, {1, 0}, kMakerNotice},
};

// The title in a box whose upper and lower edges are half-block bars: 24 columns from column 28
// for ours, as wide as a longer title for another volume, centred the same way.
void draw_title_box(Game& game) {
    const std::string title = volume_title_bar(game);
    const std::size_t width =
        std::min<std::size_t>(kWidestBar, std::max<std::size_t>(kBarWidth, title.size()));
    const int column = 40 - static_cast<int>(width) / 2;
    std::string row(width, ' ');
    row.replace((width - std::min(width, title.size())) / 2, std::min(width, title.size()), title);
    const std::string_view lower(kLowerHalfBar.data(), width), upper(kUpperHalfBar.data(), width);
    const HeaderItem box[] = {
        {column, 2, {4, 7}, {1, 0}, lower},
        {column, 3, {14, 0}, {4, 7}, row},
        {column, 4, {4, 7}, {1, 0}, upper},
    };
    for (const HeaderItem& item : box) {
        fore(game, item.fore);
        back(game, item.back);
        game.con.goto_xy(item.column, item.row);
        game.con.write_text(item.text);
    }
}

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
    draw_title_box(game);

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
    tell_page(game, volume_title_bar(game), std::move(paragraphs));
    ask_any_key(game, kPressAnyKey);

    // The time a player spends reading stirs the random source, and with it the question order.
    while (!con.key_pressed()) con.random_below(32767);
    click(game);
    flush_keys(game);
}

}  // namespace oq::game
