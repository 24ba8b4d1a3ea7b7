// The plain data that travels between the console model and a device: cells, frames, keys.
#pragma once

#include <array>
#include <cstdint>

namespace oq::console {

inline constexpr int kScreenWidth = 80;
inline constexpr int kScreenHeight = 25;

// An attribute byte as the PC text screen has it: blink*128 + background*16 + foreground.
using Attribute = std::uint8_t;

inline constexpr int foreground_of(Attribute a) {
    return a & 0x0F;
}
inline constexpr int background_of(Attribute a) {
    return (a >> 4) & 0x07;
}
inline constexpr bool blinks(Attribute a) {
    return (a & 0x80) != 0;
}

// One screen cell: a code page 437 character and its attribute.
struct Cell {
    std::uint8_t ch = ' ';
    Attribute attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

enum class TextMode { color_80, mono_80 };

// The hardware cursor's scan lines. Bit 5 of the start line (value 32) switches the cursor off, and
// a start line below the end line (start > end) shows no cursor either, as on a VGA adapter.
struct CursorShape {
    int start_line = 6;
    int end_line = 7;
    bool hidden() const { return (start_line & 0x20) != 0 || (start_line & 0x1F) > end_line; }
    friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

// The scan lines of a character cell the cursor's lines count in: 8 in colour text modes, 14 on a
// monochrome adapter.
constexpr int cursor_cell_lines(TextMode mode) {
    return mode == TextMode::mono_80 ? 14 : 8;
}

// Everything a device needs to show one picture of the console.
struct Frame {
    std::array<Cell, kScreenWidth * kScreenHeight> cells{};
    int cursor_x = 1;  // absolute screen column, 1-based
    int cursor_y = 1;  // absolute screen row, 1-based
    CursorShape cursor;
    int border = 0;  // overscan colour 0..15
    TextMode mode = TextMode::color_80;
    // The two halves of the VGA blink, as the console's pacing schedules them: whether glyphs
    // with the blink attribute show now, and whether the cursor shows now.
    bool blink_shown = true;
    bool cursor_shown = true;

    const Cell& at(int x, int y) const { return cells[(y - 1) * kScreenWidth + (x - 1)]; }
    Cell& at(int x, int y) { return cells[(y - 1) * kScreenWidth + (x - 1)]; }
};

// A keystroke as a device decodes it: a character, or a key without one (arrows, function keys),
// which the console hands to the program as Esc followed by its PC scan code.
struct Key {
    std::uint8_t code = 0;
    bool extended = false;  // true: `code` is a scan code

    static constexpr Key character(std::uint8_t c) { return Key{c, false}; }
    static constexpr Key scan(std::uint8_t s) { return Key{s, true}; }
    friend bool operator==(const Key&, const Key&) = default;
};

namespace keys {
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
// Ctrl-C, the PC's Ctrl-Break as a terminal or a page types it.
inline constexpr std::uint8_t kCtrlC = 3;

inline constexpr Key up = Key::scan(72);
inline constexpr Key down = Key::scan(80);
inline constexpr Key left = Key::scan(75);
inline constexpr Key right = Key::scan(77);
inline constexpr Key home = Key::scan(71);
inline constexpr Key end = Key::scan(79);
inline constexpr Key page_up = Key::scan(73);
inline constexpr Key page_down = Key::scan(81);
inline constexpr Key insert = Key::scan(82);
inline constexpr Key del = Key::scan(83);
// F1..F10 are scan codes 59..68; F11 and F12 are 133 and 134.
inline constexpr Key function_key(int n) {
    return Key::scan(static_cast<std::uint8_t>(n <= 10 ? 58 + n : 122 + n));
}
inline constexpr Key esc = Key::character(kEsc);
inline constexpr Key enter = Key::character(kEnter);
}  // namespace keys

}  // namespace oq::console
