// The VGA text palette and how an attribute looks in each text mode: shared by every device, the
// terminal's escape sequences and the pixel screens alike.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen_types.hpp"

namespace oq::console {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The VGA text palette, in PC order (1 blue, 4 red, 6 brown, 8-15 bright).
inline constexpr std::array<Rgb, 16> kVgaPalette{{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// PC colours of the monochrome adapter's shades.
inline constexpr int kBlack = 0;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kWhite = 15;

// What a cell shows, in PC colours 0..15: the same for every device.
struct CellLook {
    int fg = kLightGrey;
    int bg = kBlack;
    bool blink = false;
    bool underline = false;
    friend constexpr bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of an attribute in a text mode. In `color_80` it is the attribute's own colours. In
// `mono_80` a monochrome adapter's rules apply: only black, greys and white; foreground 1 (and 9)
// underlined; black on light grey is reversed.
CellLook look_of(Attribute attr, TextMode mode);

// Whether a cell's blink can be seen: it has the blink attribute and ink (a glyph, or an
// underline) in a colour other than its background. A blank cell that "blinks" looks the same in
// both halves, so nothing redraws it or wakes for it.
bool blink_visible(const CellLook& look, std::uint8_t ch);
bool blink_visible(const Cell& cell, TextMode mode);

// The colour of the border (overscan) band: the border colour in colour mode, black in monochrome.
int border_shown(int border_colour, TextMode mode);

}  // namespace oq::console
