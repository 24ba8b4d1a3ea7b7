// How PC text attributes look on a terminal: the 16 PC colours as terminal colour numbers, and the
// monochrome adapter's greys, underline and reverse video.
#pragma once

#include <cstdint>

#include "console/screen_types.hpp"

namespace oq::console::ansi {

// How many colours the terminal can show. `direct` terminals (TERM=*-direct) take colours as
// 0xRRGGBB numbers.
enum class ColorDepth { none, eight, sixteen, full256, direct };

// One cell's look in terminal terms. `fg` and `bg` are terminal colour numbers (unused when the
// depth is `none`).
struct TerminalStyle {
    int fg = 7;
    int bg = 0;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

// The xterm 256-colour number nearest to a PC colour 0..15 in the VGA palette. Only numbers 16 and
// up are used: they are fixed in every palette, while 0..15 follow the player's theme.
int vga_to_xterm256(int pc_colour);

// The look of a cell's attribute in a text mode. In `mono_80` a monochrome adapter's rules apply:
// only black, greys and white; foreground 1 (and 9) underlined; black on light grey is reversed.
TerminalStyle style_for(Attribute attr, TextMode mode, ColorDepth depth);

// The look of the area around the 80x25 screen: spaces in the border colour in colour mode,
// black otherwise.
TerminalStyle border_style(int border_colour, TextMode mode, ColorDepth depth);

}  // namespace oq::console::ansi
