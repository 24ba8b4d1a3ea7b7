// Attributes to the colours a cell shows in colour and in monochrome text mode.
#include "console/vga_palette.hpp"

#include "console/cp437.hpp"

namespace oq::console {
namespace {

CellLook colour_look(Attribute attr) {
    return {foreground_of(attr), background_of(attr), blinks(attr), false};
}

// What a monochrome adapter makes of an attribute: black on light grey is reverse video, every
// other background is black; the foreground is black, light grey or (intensity bit) white, and
// foreground colour 1 is underlined.
CellLook mono_look(Attribute attr) {
    const int fg = foreground_of(attr);
    const bool intense = (fg & 8) != 0;
    const int hue = fg & 7;
    if (hue == 0) {
        const int shade = intense ? kDarkGrey : kBlack;
        return {shade, background_of(attr) == 7 ? kLightGrey : kBlack, blinks(attr), false};
    }
    return {intense ? kWhite : kLightGrey, kBlack, blinks(attr), hue == 1};
}

}  // namespace

CellLook look_of(Attribute attr, TextMode mode) {
    return mode == TextMode::mono_80 ? mono_look(attr) : colour_look(attr);
}

bool blink_visible(const CellLook& look, std::uint8_t ch) {
    const bool ink = !is_blank_glyph(ch) || look.underline;
    return look.blink && ink && look.fg != look.bg;
}

bool blink_visible(const Cell& cell, TextMode mode) {
    // Asked of every cell of every frame: most cells do not blink at all.
    return blinks(cell.attr) && blink_visible(look_of(cell.attr, mode), cell.ch);
}

int border_shown(int border_colour, TextMode mode) {
    return mode == TextMode::color_80 ? (border_colour & 15) : kBlack;
}

}  // namespace oq::console
