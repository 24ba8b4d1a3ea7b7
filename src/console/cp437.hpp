// Code page 437 to Unicode and to readable ASCII stand-ins: the one table for every device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oq::console {

// The glyph a PC shows for a code page 437 byte, control codes 0-31 and 127 included.
char32_t cp437_to_unicode(std::uint8_t c);

// A printable ASCII character that stands for the glyph where a terminal cannot show UTF-8.
char cp437_to_ascii(std::uint8_t c);

// The code page 437 byte for a Unicode character, if code page 437 has it (control glyphs
// excluded).
std::optional<std::uint8_t> unicode_to_cp437(char32_t u);

// A typed character that code page 437 does not have. It reads as this code, which no prompt of
// the game accepts (it shows as a blank and answers "any key" prompts like any other key).
inline constexpr std::uint8_t kUnmappedCharacter = 0;

// The character a key typed as Unicode reads as, for every device: a control character (Enter,
// Esc, Ctrl-C) as itself, the rest as its code page 437 byte or kUnmappedCharacter.
std::uint8_t typed_character(char32_t u);

// The first character of a UTF-8 text: its code point and the bytes it takes, or no code point
// for bytes that are not UTF-8 (a stray or cut sequence, an overlong form, a surrogate, a code
// point beyond Unicode), which take one byte so a reader goes on at the next.
struct Utf8Character {
    std::optional<char32_t> code_point;
    std::size_t length = 1;
};
Utf8Character first_utf8_character(std::string_view utf8);

// The code points of a UTF-8 text, as a window's text input gives it; bytes that are not UTF-8
// read as U+FFFD, which code page 437 lacks.
std::u32string code_points(std::string_view utf8);

// True for the bytes whose glyph is an empty cell: the space, NUL and the non-breaking space 255.
constexpr bool is_blank_glyph(std::uint8_t c) {
    return c == ' ' || c == 0 || c == 255;
}

// The most bytes one code point takes in UTF-8.
inline constexpr int kMaxUtf8Bytes = 4;

// Writes the UTF-8 encoding of a code point to `out` (room for kMaxUtf8Bytes) and returns its
// length. It calls nothing and throws nothing, for loops that fill a buffer of their own.
int encode_utf8(char32_t u, char* out) noexcept;

// Appends the UTF-8 encoding of a code point.
void append_utf8(std::string& out, char32_t u);

// A code page 437 string as UTF-8, for messages and test output.
std::string cp437_to_utf8(std::string_view cp437);

}  // namespace oq::console
