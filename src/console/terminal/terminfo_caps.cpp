// Reads a TerminalCaps from terminfo (ncurses' terminfo library).
#include "console/terminal/terminfo_caps.hpp"

#include <curses.h>
#include <term.h>

namespace oq::console::terminal {
namespace {

using ansi::ColorDepth;
using ansi::TerminalCaps;

// A terminfo string without its padding marks ("$<5>"): they are delays for hardware terminals,
// meant for tputs, and would show as text if written as they are.
std::string without_padding(std::string text) {
    for (auto start = text.find("$<"); start != std::string::npos; start = text.find("$<", start)) {
        const auto end = text.find('>', start);
        if (end == std::string::npos) break;
        text.erase(start, end - start + 1);
    }
    return text;
}

std::string string_cap(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return without_padding(value);
}

bool flag_cap(const char* name) {
    return tigetflag(name) > 0;
}

int number_cap(const char* name) {
    const int value = tigetnum(name);
    return value > 0 ? value : 0;
}

ColorDepth depth_of_terminal(const TerminalCaps& caps, int colours) {
    if (caps.foreground.empty() || caps.background.empty() || colours < 8) {
        return ColorDepth::none;
    }
    // A direct-colour terminal says so with the RGB flag: it takes 0xRRGGBB numbers.
    if (flag_cap("RGB") && colours > 256) return ColorDepth::direct;
    if (colours >= 256) return ColorDepth::full256;
    return colours >= 16 ? ColorDepth::sixteen : ColorDepth::eight;
}

}  // namespace

bool read_terminal_caps(const char* term, int fd, ansi::TerminalCaps& caps) {
    int error = 0;
    if (setupterm(term, fd, &error) != OK) return false;
    caps.size_rows = number_cap("lines");
    caps.size_cols = number_cap("cols");
    caps.reset_attributes = string_cap("sgr0");
    caps.bold = string_cap("bold");
    caps.underline = string_cap("smul");
    caps.reverse = string_cap("rev");
    caps.enter_screen = string_cap("smcup");
    caps.leave_screen = string_cap("rmcup");
    caps.clear_all = string_cap("clear");
    caps.wrap_off = string_cap("rmam");
    caps.wrap_on = string_cap("smam");
    caps.hide_cursor = string_cap("civis");
    caps.show_cursor = string_cap("cnorm");
    caps.large_cursor = string_cap("cvvis");
    caps.back_one = string_cap("cub1");
    caps.line_start = string_cap("cr");
    caps.erase_to_end_of_line = string_cap("el");
    caps.erase_below = string_cap("ed");
    caps.background_colour_erase = flag_cap("bce");
    caps.wraps_at_margin = flag_cap("am");
    caps.late_wrap = flag_cap("xenl");
    caps.move_to = string_cap("cup");
    caps.move_to_column = string_cap("hpa");
    caps.move_to_row = string_cap("vpa");
    caps.move_right = string_cap("cuf");
    caps.erase_cells = string_cap("ech");
    caps.scroll_region = string_cap("csr");
    caps.foreground = string_cap("setaf");
    caps.background = string_cap("setab");
    caps.cursor_style = string_cap("Ss");
    caps.depth = depth_of_terminal(caps, tigetnum("colors"));
    // Everything is copied: terminfo's own copy is not needed any more.
    del_curterm(cur_term);
    return true;
}

}  // namespace oq::console::terminal
