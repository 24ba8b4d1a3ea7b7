// The colour tables behind the terminal's look of PC attributes.
#include "console/ansi/palette.hpp"

#include <array>

#include "console/vga_palette.hpp"

namespace oq::console::ansi {
namespace {

// The ANSI colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white)
// of each of the eight base PC colours.
constexpr std::array<int, 8> kPcToAnsi{0, 4, 2, 6, 1, 5, 3, 7};

// The channel values of the 6x6x6 colour cube; the first step (95) is larger than the later ones
// (40), so they are listed, not computed.
constexpr std::array<std::uint8_t, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

// Valid for 16..255 only: a lower index would make `cube` negative and read outside the table. For
// example, 196 gives cube 180, so levels 5, 0, 0 and {255, 0, 0}.
constexpr Rgb xterm256_rgb(int index) {
    if (index >= 232) {
        const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {grey, grey, grey};
    }
    const int cube = index - 16;
    return {kCubeLevels[cube / 36], kCubeLevels[(cube / 6) % 6], kCubeLevels[cube % 6]};
}

// Squared distance; the root is not needed, as only the order of distances matters.
constexpr int distance(Rgb a, Rgb b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// The strict comparison keeps the lowest number on a tie.
constexpr int nearest_xterm256(Rgb colour) {
    int best = 16;
    for (int i = 17; i < 256; ++i) {
        if (distance(xterm256_rgb(i), colour) < distance(xterm256_rgb(best), colour)) best = i;
    }
    return best;
}

// Built at compile time, so the search over 240 colours costs nothing while drawing.
constexpr std::array<int, 16> kVgaToXterm256 = [] {
    std::array<int, 16> table{};
    for (int i = 0; i < 16; ++i) table[i] = nearest_xterm256(kVgaPalette[i]);
    return table;
}();

constexpr int rgb_number(Rgb c) {
    return c.r << 16 | c.g << 8 | c.b;
}

TerminalStyle to_terminal(const CellLook& look, ColorDepth depth) {
    TerminalStyle style;
    style.underline = look.underline;
    switch (depth) {
        case ColorDepth::full256:
            style.fg = kVgaToXterm256[look.fg];
            style.bg = kVgaToXterm256[look.bg];
            break;
        case ColorDepth::direct:
            style.fg = rgb_number(kVgaPalette[look.fg]);
            style.bg = rgb_number(kVgaPalette[look.bg]);
            break;
        case ColorDepth::sixteen:
            // Bit 8 means bright in both numberings, so only the low three bits are remapped: PC
            // 12 becomes 1 + 8 = 9.
            style.fg = kPcToAnsi[look.fg & 7] + (look.fg & 8);
            style.bg = kPcToAnsi[look.bg & 7] + (look.bg & 8);
            break;
        case ColorDepth::eight:
            // Eight colours: the bright half shows as bold, the only brightness such terminals
            // have.
            style.fg = kPcToAnsi[look.fg & 7];
            // The background's bright bit is dropped here: 12 shows as 1, just like 4.
            style.bg = kPcToAnsi[look.bg & 7];
            style.bold = (look.fg & 8) != 0;
            break;
        case ColorDepth::none:
            style.bold = (look.fg & 8) != 0;
            // Without colours, every background but black shows as reverse video.
            style.reverse = look.bg != kBlack;
            break;
    }
    return style;
}

}  // namespace

int vga_to_xterm256(int pc_colour) {
    // The mask keeps the index inside the table: 16 reads entry 0.
    return kVgaToXterm256[pc_colour & 15];
}

TerminalStyle style_for(Attribute attr, TextMode mode, ColorDepth depth) {
    return to_terminal(look_of(attr, mode), depth);
}

TerminalStyle border_style(int border_colour, TextMode mode, ColorDepth depth) {
    return to_terminal(CellLook{kLightGrey, border_shown(border_colour, mode)}, depth);
}

}  // namespace oq::console::ansi
