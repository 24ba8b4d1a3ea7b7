// oq_device_probe: small console scenes on the real terminal device, so the end-to-end tests and
// the benchmarks can check the device on known content: `oq_device_probe <scene>`.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "console/console.hpp"
#include "console/terminal/terminal_device.hpp"
#include "console/windows.hpp"
#include "engine/answer_prompt.hpp"
#include "engine/game_state.hpp"
#include "engine/tone_figures.hpp"
#include "pty/stamping_device.hpp"
#include "screens/presentation.hpp"

namespace {

using oq::console::Cell;
using oq::console::Console;
using oq::console::CursorShape;
using oq::console::TextMode;
using oq::testing::StampingDevice;

// Every code page 437 byte, 32 to a row on rows 1-8 (byte c at column 1 + 2*(c % 32), row
// 1 + c / 32); then every foreground on row 10 (on blue) and row 11 (blinking, on black), and
// every background on row 12 (white on it), two cells each.
void glyphs_and_colours(Console& con) {
    for (int c = 0; c < 256; ++c)
        con.put_cell(1 + 2 * (c % 32), 1 + c / 32, Cell{static_cast<std::uint8_t>(c), 0x07});
    for (int fg = 0; fg < 16; ++fg) {
        con.put_cell(1 + 2 * fg, 10, Cell{'#', static_cast<std::uint8_t>(0x10 | fg)});
        con.put_cell(1 + 2 * fg, 11, Cell{'*', static_cast<std::uint8_t>(0x80 | fg)});
    }
    for (int bg = 0; bg < 8; ++bg) {
        con.put_cell(1 + 2 * bg, 12, Cell{'B', static_cast<std::uint8_t>(bg << 4 | 15)});
    }
    con.put_cell(80, 25, Cell{'Z', 0x0E});  // the bottom-right cell, which must not scroll
    con.read_key();
}

// The monochrome adapter's attributes 7, 9, 15, 0x70 and blinking 7 at columns 1, 3, 5, 7, 9.
void mono(Console& con) {
    con.set_text_mode(TextMode::mono_80);
    const std::uint8_t attrs[] = {0x07, 0x09, 0x0F, 0x70, 0x87};
    for (int i = 0; i < 5; ++i) con.put_cell(1 + 2 * i, 1, Cell{'M', attrs[i]});
    con.read_key();
}

// The codes of each key read, one key to a row (Esc and the scan code of a key without a
// character together); q ends.
void keys(Console& con) {
    con.write_text("ready");
    con.write_line();
    for (;;) {
        const std::uint8_t key = con.read_key();
        std::string codes = std::to_string(key);
        // Asked before anything is shown, so the next key cannot have arrived yet: only the
        // second half of this one can be waiting.
        if (key == oq::console::keys::kEsc && con.key_pressed()) {
            codes += ' ';
            codes += std::to_string(con.read_key());
        }
        con.write_text(codes + " ");
        con.write_line();
        if (key == 'q') return;
    }
}

// Cursor kinds 1, 2 and 3 in turn, one per key, then ends.
void cursors(Console& con) {
    const CursorShape shapes[] = {{7, 7}, {0, 8}, {32, 0}};
    const char* names[] = {"underline", "block    ", "hidden   "};
    for (int i = 0; i < 3; ++i) {
        con.set_cursor_shape(shapes[i]);
        con.goto_xy(1, 1);
        con.write_text(names[i]);
        con.goto_xy(5, 5);
        con.read_key();
    }
}

// A red border around the screen, a key, then a green one.
void border(Console& con) {
    con.set_border(4);
    con.write_text("border");
    con.read_key();
    con.set_border(2);
    con.read_key();
}

// The waiting loop of a start-up question: stirs the random numbers until a key comes.
void wait(Console& con) {
    con.write_text("waiting");
    while (!con.key_pressed()) con.random_below(32767);
    con.read_key();
}

// An answer prompt's animation: a random half-block glyph every 15 ms until a key comes.
void animate(Console& con) {
    const std::uint8_t half_blocks[] = {220, 221, 222, 223};
    con.write_text("animating");
    while (!con.key_pressed()) {
        con.goto_xy(30, 10);
        con.write_char(half_blocks[con.random_below(4)]);
        con.delay(15);
    }
    con.read_key();
}

// Each key shows at once at column 1, row 3 (its code), for latency; q ends.
void echo(Console& con) {
    con.write_text("echo");
    for (;;) {
        const std::uint8_t key = con.read_key();
        con.goto_xy(1, 3);
        con.write_int(key, 3);
        if (key == 'q') return;
    }
}

// Each key shows at column 1, row 3 (its code), read by a polling loop as the start-up questions
// wait; q ends.
void poll_echo(Console& con) {
    con.write_text("polling");
    for (;;) {
        while (!con.key_pressed()) con.random_below(32767);
        const std::uint8_t key = con.read_key();
        con.goto_xy(1, 3);
        con.write_int(key, 3);
        if (key == 'q') return;
    }
}

// A click and the rejection sweep, then waits for a key.
void sound(Console& con) {
    con.tone(350);
    con.delay(40);
    con.silence();
    for (int i = 500; i >= 10; --i) con.tone(2 * i);
    con.silence();
    con.write_text("sounded");
    con.read_key();
}

// The answer prompt as a turn plays it, sound on: the waiting glyph, the echo of the key and its
// click, a verdict and the right figure (first, third, ... key) or the wrong one; then a key goes
// on. With OQ_PROBE_LOG naming a file, the moments of frames and speaker changes are written
// there, with a mark where each figure starts and ends.
void answers(Console& con, StampingDevice& stamps) {
    oq::console::WindowKit windows(con);
    oq::game::Game game{con, windows, {}, {}};
    game.state.sound_on = true;
    for (int turn = 0;; ++turn) {
        con.goto_xy(1, 1);
        con.write_text("Which answer do you choose:");
        oq::game::prompt_for_answer(game);
        stamps.mark("clicked");
        const bool right = turn % 2 == 0;
        con.goto_xy(27, 20);
        con.write_text(right ? " You got it right! " : " Wrong, you lost a credit! ");
        stamps.mark(right ? "right" : "wrong");
        oq::game::play_figure(
            game, right ? oq::game::right_answer_figure() : oq::game::wrong_answer_figure());
        stamps.mark("figure-end");
        con.goto_xy(26, 22);
        con.write_text("< Press any key to continue. >");
        con.read_key();
        con.clear_screen();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::function<void(Console&)>> scenes = {
        {"glyphs", glyphs_and_colours},
        {"mono", mono},
        {"keys", keys},
        {"cursors", cursors},
        {"border", border},
        {"wait", wait},
        {"animate", animate},
        {"echo", echo},
        {"poll_echo", poll_echo},
        {"sound", sound},
        {"answers", [](Console&) {}},  // run below: it needs the stamping device
    };
    const auto scene = argc == 2 ? scenes.find(argv[1]) : scenes.end();
    if (scene == scenes.end()) {
        std::fprintf(stderr, "usage: oq_device_probe <scene>\n");
        return 2;
    }
    const char* log_path = std::getenv("OQ_PROBE_LOG");
    std::FILE* log = log_path != nullptr ? std::fopen(log_path, "w") : nullptr;
    try {
        auto terminal = oq::console::terminal::TerminalDevice::open();
        StampingDevice device(*terminal, log);
        Console con(device);
        if (std::strcmp(argv[1], "answers") == 0) return con.run([&] { answers(con, device); });
        const int code = con.run([&] { scene->second(con); });
        terminal->keep_last_screen();  // as the game does at its own end
        return code;
    } catch (const oq::console::terminal::TerminalUnavailable& e) {
        std::fprintf(stderr, "oq_device_probe: %s\n", e.what());
        return 1;
    }
}
