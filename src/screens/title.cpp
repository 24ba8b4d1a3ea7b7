// The animated title: the banner redrawn in changing colours until a key is pressed.
#include "screens/title.hpp"

#include <cstdint>
#include <string>

#include "screens/game_words.hpp"
#include "screens/maker_text.hpp"
#include "screens/presentation.hpp"
#include "screens/title_art.hpp"
#include "screens/volume_title.hpp"

namespace oq::game {
namespace {

constexpr ColorPair kCreditColor{14, 9};
constexpr ColorPair kPromptColor{31, 31};  // white, blinking
constexpr int kBannerMono = 7;             // every group is light grey on a monochrome screen
constexpr int kCreditColumn = 26;
constexpr int kCreditRow = 2;
constexpr int kPromptColumn = 32;
constexpr int kPromptRow = 25;

constexpr std::int16_t kPromptEveryPasses = 110;
constexpr int kPromptToneHz = 400;
constexpr int kPromptToneMs = 99;
constexpr int kPassDelayMs = 800;

// Draws one banner group in a fresh colour, one text line per row, and the blank row under it.
// A volume the title has no letters for leaves its group's rows empty: the colour is still drawn,
// so the colour picks keep their rhythm.
template <std::size_t Rows, typename Row>
void draw_banner(Game& game, const Banner<Rows, Row>& banner) {
    fore(game, random_color(game), kBannerMono);
    for (const Row& row : banner.rows) {
        if (!std::string_view(row).empty()) {
            game.con.write_text(banner_line(banner.first_column, row));
        }
        game.con.write_line();
    }
    game.con.write_line();
}

// The blinking prompt, rewritten with a short tone every kPromptEveryPasses passes.
void show_prompt(Game& game) {
    if (game.state.sound_on) game.con.tone(kPromptToneHz);
    fore(game, kPromptColor);
    game.con.goto_xy(kPromptColumn, kPromptRow);
    game.con.write_text(kPressAnyKey);
    game.con.delay(kPromptToneMs);
    game.con.silence();
}

}  // namespace

void title_screen(Game& game) {
    auto& con = game.con;
    con.set_text_mode(game.state.color_mode ? console::TextMode::color_80
                                            : console::TextMode::mono_80);
    back(game, 0, 0);
    con.clear_screen();
    cursor(game, kCursorHidden);
    tell_page(game, volume_title_bar(game), {std::string(kProductionCredit)});
    ask_any_key(game, kPressAnyKey);

    // Counted modulo the prompt period: the same rhythm as a plain pass count, and a title left
    // running for days never overflows it.
    std::int16_t pass = 0;
    const auto volume_line = volume_banner(volume_numeral(game.volume.name));
    for (;;) {
        pass = static_cast<std::int16_t>(pass % kPromptEveryPasses + 1);
        border(game, random_color(game));
        fore(game, kCreditColor);
        con.goto_xy(kCreditColumn, kCreditRow);
        con.write_text(kProductionCredit);
        con.write_line();
        con.write_line();  // row 3 stays blank; the banner starts on row 4

        // A key is noticed between the groups too, so the title never keeps a player long.
        draw_banner(game, kBannerOrbital);
        if (con.key_pressed()) break;
        draw_banner(game, kBannerQuiz);
        if (con.key_pressed()) break;
        draw_banner(game, volume_line);

        if (pass == kPromptEveryPasses) show_prompt(game);
        con.delay(kPassDelayMs);
        if (con.key_pressed()) break;
    }
    click(game);
    flush_keys(game);
}

}  // namespace oq::game
