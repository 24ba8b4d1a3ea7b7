// Draws the question screen's frame, header, key legend, labels and answer numbers.
#include "screens/question_screen.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "screens/presentation.hpp"
#include "screens/question_layout.hpp"
#include "screens/volume_title.hpp"

namespace oq::game {
namespace {

constexpr std::uint8_t kHorizontal = 205;     // ═
constexpr std::uint8_t kVertical = 179;       // │
constexpr std::uint8_t kTopLeft = 213;        // ╒
constexpr std::uint8_t kTopRight = 184;       // ╕
constexpr std::uint8_t kBottomLeft = 212;     // ╘
constexpr std::uint8_t kBottomRight = 190;    // ╛
constexpr std::uint8_t kLeftJunction = 198;   // ╞
constexpr std::uint8_t kRightJunction = 181;  // ╡

constexpr ColorPair kFrameFore{2, 0};
constexpr ColorPair kFrameBack{1, 7};
constexpr ColorPair kHeaderBack{1, 7};
constexpr ColorPair kLegendBack{1, 0};
constexpr ColorPair kLegendText{12, 7};
constexpr ColorPair kLegendKey{14, 15};

struct LegendPiece {
    std::string_view text;
    ColorPair fore;
};

// The key legend in the pieces it is written in: key names in the highlight colour, the trailing
// spaces of "3 " and "Q " included. Neither Esc nor the auto-answer key is named.
constexpr LegendPiece kLegend[] = {
    {"Press ", kLegendText},
    {"1", kLegendKey},
    {", ", kLegendText},
    {"2", kLegendKey},
    {", ", kLegendText},
    {"3 ", kLegendKey},
    {"or ", kLegendText},
    {"4", kLegendKey},
    {" to pick your answer.   Hit ", kLegendText},
    {"Q ", kLegendKey},
    {"to quit.", kLegendText},
};

void put_glyph(Game& game, int x, int y, std::uint8_t glyph) {
    game.con.goto_xy(x, y);
    game.con.write_char(glyph);
}

void write_at(Game& game, int x, int y, std::string_view text) {
    game.con.goto_xy(x, y);
    game.con.write_text(text);
}

// The frame with its two separators. Writing the bottom-right cell would scroll the screen, so
// the lower separator and the bottom line are drawn one row high and pushed down by a line
// inserted above them; the side bars come after, so the inserted row has them too.
void draw_frame(Game& game) {
    fore(game, kFrameFore);
    back(game, kFrameBack);
    for (int x = 2; x <= 79; ++x) {
        for (int y : {1, 3, 22, 24}) put_glyph(game, x, y, kHorizontal);
    }
    put_glyph(game, 1, 1, kTopLeft);
    put_glyph(game, 80, 1, kTopRight);
    put_glyph(game, 1, 24, kBottomLeft);
    put_glyph(game, 80, 24, kBottomRight);

    back(game, 0, 0);
    game.con.goto_xy(1, 8);
    game.con.insert_line();

    back(game, kFrameBack);
    for (int y = 2; y <= 24; ++y) {
        put_glyph(game, 1, y, kVertical);
        put_glyph(game, 80, y, kVertical);
    }
    for (int y : {3, 23}) {
        put_glyph(game, 1, y, kLeftJunction);
        put_glyph(game, 80, y, kRightJunction);
    }
}

void draw_header(Game& game) {
    back(game, kHeaderBack);
    fore(game, 0, 0);
    write_at(game, 2, 2, std::string(78, ' '));
    fore(game, 15, 0);
    write_at(game, 2, 2, volume_title(game));
    fore(game, 11, 0);
    for (const StatusField& field : {kTurnField, kCorrectField, kCreditsField}) {
        write_at(game, field.label_column, kStatusRow, field.label);
    }
}

void draw_legend(Game& game) {
    game.con.goto_xy(13, 24);
    back(game, kLegendBack);
    for (const LegendPiece& piece : kLegend) {
        fore(game, piece.fore);
        game.con.write_text(piece.text);
    }
}

}  // namespace

std::string legend_text() {
    std::string text;
    for (const LegendPiece& piece : kLegend) text += piece.text;
    return text;
}

void draw_question_screen(Game& game) {
    back(game, 0, 0);
    game.con.clear_screen();
    cursor(game, kCursorHidden);
    border(game, 5);

    draw_frame(game);

    back(game, kLegendBack);
    write_at(game, 2, 24, std::string(78, ' '));
    draw_header(game);
    draw_legend(game);

    fore(game, 2, 7);
    back(game, 0, 0);
    write_at(game, 34, 5, "Your question:");
    write_at(game, 2, 10, "Which answer do you choose:");

    back(game, 4, 7);
    fore(game, 14, 0);
    for (int i = 1; i <= 4; ++i) {
        game.con.goto_xy(2, game.state.answer_rows[i]);
        game.con.write_char(' ');
        game.con.write_char(static_cast<std::uint8_t>('0' + i));
        game.con.write_char(' ');
    }
}

}  // namespace oq::game
