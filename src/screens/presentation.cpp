// The presentation helpers and the start-up dialog.
#include "screens/presentation.hpp"

#include <algorithm>
#include <string>

namespace oq::game {
namespace {

struct CursorLines {
    console::CursorShape colour;
    console::CursorShape mono;
};

// Scan lines of the three cursor kinds; start line 32 is the cursor-off bit.
constexpr CursorLines kCursorLines[] = {
    {{7, 7}, {12, 13}},  // 1 normal: a thin underline
    {{0, 8}, {0, 14}},   // 2 block
    {{32, 0}, {32, 0}},  // 3 hidden
};

bool allowed_random_color(int c) {
    return (c >= 1 && c <= 6) || (c >= 9 && c <= 15);
}

// Draws random numbers until a key waits: the time the player takes stirs the sequence.
void stir_until_key(Game& game) {
    while (!game.con.key_pressed()) game.con.random_below(32767);
}

// Moves the cursor back onto the default letter just written.
void cursor_onto_default(Game& game) {
    game.con.goto_xy(game.con.where_x() - 1, game.con.where_y());
}

}  // namespace

void fore(Game& game, int colour, int mono) {
    game.con.set_foreground(game.state.color_mode ? colour : mono);
}

void back(Game& game, int colour, int mono) {
    game.con.set_background(game.state.color_mode ? colour : mono);
}

void border(Game& game, int colour) {
    if (game.state.color_mode) game.con.set_border(colour);
}

void cursor(Game& game, int kind) {
    if (kind < kCursorNormal || kind > kCursorHidden) return;
    const CursorLines& lines = kCursorLines[kind - 1];
    game.con.set_cursor_shape(game.state.color_mode ? lines.colour : lines.mono);
}

void flush_keys(Game& game) {
    while (game.con.key_pressed()) game.state.last_key = game.con.read_key();
}

void click(Game& game) {
    if (!game.state.sound_on) return;
    game.con.tone(350);
    game.con.delay(40);
    game.con.silence();
    game.con.delay(50);
}

std::int16_t random_color(Game& game) {
    auto& history = game.state.color_history;
    int candidate = 0;
    do {
        candidate = game.con.random_below(16);
    } while (!allowed_random_color(candidate) ||
             std::find(history.begin() + 1, history.end(), candidate) != history.end());
    for (int i = 4; i > 1; --i) history[i] = history[i - 1];
    history[1] = static_cast<std::int16_t>(candidate);
    return history[1];
}

void startup_dialog(Game& game) {
    auto& con = game.con;
    auto& s = game.state;
    con.seed_from_clock();
    s.color_mode = true;  // the dialog itself is drawn in colour on every display
    border(game, 4);
    con.clear_screen();

    fore(game, 15, 15);
    con.goto_xy(29, 2);
    con.write_text("ORBITALQUIZ - VOLUME I");
    back(game, 0, 0);
    fore(game, 9, 9);

    con.goto_xy(26, 10);
    con.write_text("Color or Monochrome (C/M)? C");
    cursor(game, kCursorBlock);
    cursor_onto_default(game);
    flush_keys(game);
    stir_until_key(game);
    s.last_key = con.read_key();
    if (console::Console::to_upper(s.last_key) == 'M') s.color_mode = false;
    flush_keys(game);

    con.goto_xy(26, 10);
    con.write_text(std::string(30, ' '));
    con.goto_xy(26, 14);
    con.write_text("Do you want sound ON (Y/N)? Y");
    cursor_onto_default(game);
    flush_keys(game);
    stir_until_key(game);
    s.last_key = con.read_key();
    s.sound_on = console::Console::to_upper(s.last_key) != 'N';
    con.set_sound(s.sound_on);  // the bell keeps the player's choice too
    click(game);
    flush_keys(game);

    con.clear_screen();
    border(game, 0);
    cursor(game, kCursorHidden);
}

}  // namespace oq::game
