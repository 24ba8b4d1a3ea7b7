// xterm.js's capabilities, written out by hand: the page has no terminfo database. The entries
// are xterm-256color's, except the colours, which are direct (SGR 38;2 and 48;2).
#include "console/web/xterm_caps.hpp"

#include "console/screen_types.hpp"

namespace oq::console::web {

ansi::TerminalCaps xterm_js_caps() {
    ansi::TerminalCaps caps;
    caps.depth = ansi::ColorDepth::direct;
    caps.size_rows = kScreenHeight;
    caps.size_cols = kScreenWidth;
    caps.reset_attributes = "\x1b[m";
    caps.bold = "\x1b[1m";
    caps.blink = "\x1b[5m";
    caps.underline = "\x1b[4m";
    caps.reverse = "\x1b[7m";
    // The page's terminal is the game's alone: no alternate screen to come back from.
    caps.clear_all = "\x1b[H\x1b[2J";
    caps.wrap_off = "\x1b[?7l";
    caps.wrap_on = "\x1b[?7h";
    caps.hide_cursor = "\x1b[?25l";
    caps.show_cursor = "\x1b[?25h";
    caps.back_one = "\b";
    caps.line_start = "\r";
    caps.erase_to_end_of_line = "\x1b[K";
    caps.erase_below = "\x1b[J";
    caps.background_colour_erase = true;
    caps.wraps_at_margin = true;
    caps.late_wrap = true;
    caps.move_to = "\x1b[%i%p1%d;%p2%dH";
    caps.move_to_column = "\x1b[%i%p1%dG";
    caps.move_to_row = "\x1b[%i%p1%dd";
    caps.move_right = "\x1b[%p1%dC";
    caps.erase_cells = "\x1b[%p1%dX";
    caps.scroll_region = "\x1b[%i%p1%d;%p2%dr";
    // 0xRRGGBB split into its three bytes.
    caps.foreground = "\x1b[38;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm";
    caps.background = "\x1b[48;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm";
    // The steady form of each cursor style asked for (DECSCUSR 1 -> 2, 3 -> 4): xterm.js's
    // blinking cursor restyles the page on every display frame, a few per cent of a core for a
    // page that only waits for a key.
    caps.cursor_style = "\x1b[%p1%{1}%+%d q";
    return caps;
}

}  // namespace oq::console::web
