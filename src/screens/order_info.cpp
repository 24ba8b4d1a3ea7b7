// The order-information page: the maker's page in a frame, shown before the first question and
// after the end of the game. A lowercase q there ends the program.
#include "screens/order_info.hpp"

#include <cstdint>
#include <string>

#include "screens/game_words.hpp"
#include "screens/line_flow.hpp"
#include "screens/maker_text.hpp"
#include "screens/order_info_text.hpp"
#include "screens/presentation.hpp"
#include "screens/volume_title.hpp"

namespace oq::game {
namespace {

constexpr std::uint8_t kDoubleHorizontal = 205;
constexpr std::uint8_t kSingleVertical = 179;
constexpr std::uint8_t kTopLeft = 213, kTopRight = 184;
constexpr std::uint8_t kBottomLeft = 212, kBottomRight = 190;
constexpr std::uint8_t kArrowRight = 16, kArrowLeft = 17;

constexpr ColorPair kBlack{0, 0};
constexpr ColorPair kFrameFore{9, 0};
constexpr ColorPair kFrameBack{4, 7};
constexpr ColorPair kTitleFore{15, 0};
constexpr ColorPair kPromptArrows{25, 16};  // blinking
constexpr ColorPair kPromptText{0, 0};
constexpr ColorPair kWaitBack{1, 7};
constexpr int kFlashingMono = 0;

constexpr std::string_view kPrompt = " PRESS ANY KEY. ";
constexpr std::uint8_t kEndKey = 'q';
// The title bar in the top edge starts at column 29 for " ORBITALQUIZ - VOLUME I "; another
// volume's title is centred the same way.
constexpr int kTitleCentre = 41;
constexpr int kPromptColumn = 32;
constexpr int kScreenRight = console::kScreenWidth;
constexpr int kScreenBottom = console::kScreenHeight;
// The frame is drawn one row short and pushed down by a line inserted here: its bottom edge lands
// on row 25 without anything written into the bottom-right cell, which would scroll the screen.
constexpr int kFrameBottomAsDrawn = kScreenBottom - 1;
constexpr int kInsertedRow = 8;
// The page's inner window, inside the frame.
constexpr int kInnerLeft = 2, kInnerTop = 2, kInnerRight = 79, kInnerBottom = 24;
constexpr int kInnerWidth = kInnerRight - kInnerLeft + 1;
constexpr int kPauseBeforePromptMs = 1500;

void put_char(console::Console& con, int x, int y, std::uint8_t c) {
    con.goto_xy(x, y);
    con.write_char(c);
}

void draw_frame(Game& game) {
    auto& con = game.con;
    fore(game, kFrameFore);
    back(game, kFrameBack);
    const std::string edge(kScreenRight - 2, static_cast<char>(kDoubleHorizontal));
    for (int row : {1, kFrameBottomAsDrawn}) {
        con.goto_xy(2, row);
        con.write_text(edge);
    }
    put_char(con, 1, 1, kTopLeft);
    put_char(con, kScreenRight, 1, kTopRight);
    put_char(con, 1, kFrameBottomAsDrawn, kBottomLeft);
    put_char(con, kScreenRight, kFrameBottomAsDrawn, kBottomRight);

    back(game, kBlack);
    con.goto_xy(1, kInsertedRow);
    con.insert_line();

    back(game, kFrameBack);
    for (int row = 2; row <= kScreenBottom - 1; ++row) {
        put_char(con, 1, row, kSingleVertical);
        put_char(con, kScreenRight, row, kSingleVertical);
    }

    const std::string title = volume_title_bar(game);
    fore(game, kFrameFore);
    put_char(con, kTitleCentre - static_cast<int>(title.size()) / 2 - 1, 1, kArrowRight);
    fore(game, kTitleFore);
    con.write_text(title);
    fore(game, kFrameFore);
    con.write_char(kArrowLeft);
}

// Writes the page into the inner window by the line-flow rule: each row ends with a line end,
// except a row whose text reached the frame and so moved on by itself, and the last row.
void write_page(Game& game, bool at_start) {
    auto& con = game.con;
    int row = kInnerTop;
    bool row_filled = false;
    for (const PageSpan& span : kOrderPage) {
        for (; row < span.row; ++row) {
            if (!row_filled) con.write_line();
            row_filled = false;
        }
        const std::string text = span_text(span, at_start, volume_title(game));
        const int inner_column = span_column(span, text) - kInnerLeft + 1;
        con.goto_xy(inner_column, con.where_y());
        fore(game, span.fore);
        back(game, span.back);
        con.write_text(text);
        row_filled = fills_row(inner_column, text.size(), kInnerWidth);
    }
}

void draw_highlight(Game& game, int colour) {
    fore(game, colour, kFlashingMono);
    game.con.goto_xy(kHighlightColumn, kHighlightRow);
    game.con.write_text(kHighlightLine);
}

}  // namespace

void order_info_screen(Game& game, bool at_start) {
    auto& con = game.con;
    // The page always covers the whole screen, whatever window the caller left.
    con.set_window(1, 1, kScreenRight, kScreenBottom);
    back(game, kBlack);
    con.clear_screen();
    draw_frame(game);

    con.set_window(kInnerLeft, kInnerTop, kInnerRight, kInnerBottom);
    back(game, kBlack);
    write_page(game, at_start);

    tell_page(game, volume_title_bar(game), order_page_paragraphs(at_start, volume_title(game)));

    con.set_window(1, 1, kScreenRight, kScreenBottom);
    back(game, kFrameBack);
    con.goto_xy(kPromptColumn, kScreenBottom);
    if (at_start) con.delay(kPauseBeforePromptMs);
    // Keys pressed before the prompt shows never dismiss the page.
    flush_keys(game);

    fore(game, kPromptArrows);
    con.write_char(kArrowRight);
    fore(game, kPromptText);
    con.write_text(kPrompt);
    fore(game, kPromptArrows);
    con.write_char(kArrowLeft);
    con.ask(asking(console::AskKind::order_page, kPrompt, {{kEndKey, std::string(kQuitMeaning)}}));

    // After play the highlighted line flashes in a new colour at every poll; before play the wait
    // draws nothing. Either way the page is left on the waiting background.
    do {
        back(game, kWaitBack);
        if (!at_start) draw_highlight(game, random_color(game));
    } while (!con.key_pressed());

    game.state.last_key = con.read_key();
    // Only the lowercase letter ends the program here: an uppercase Q is an ordinary key.
    if (game.state.last_key == kEndKey) {
        cursor(game, kCursorNormal);
        con.end_program(0);
    }
    click(game);
    flush_keys(game);
}

}  // namespace oq::game
