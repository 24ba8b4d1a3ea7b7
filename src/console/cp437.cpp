// Code page 437 to Unicode and to readable ASCII stand-ins: the one table for every device.
#include "console/cp437.hpp"

#include <array>

namespace oq::console {
namespace {

// One row of the table, holding two renderings of the same byte. Both are a single character, so
// whichever one a device draws, a text keeps one column per byte and boxes stay aligned.
struct Glyph {
    // Below 0x10000 in every row, so a glyph takes at most three bytes in UTF-8. The value is not
    // unique across the table: bytes 0 and 32 are both U+0020.
    char32_t unicode;
    char ascii;
};

// Index: the code page 437 byte. Bytes 0-31 and 127 carry the glyphs the PC shows for them, so a
// control code is never sent to a terminal.
constexpr std::array<Glyph, 256> kGlyphs{{
    {0x0020, ' '},   // 0
    {0x263A, '@'},   // 1
    {0x263B, '@'},   // 2
    {0x2665, 'h'},   // 3
    {0x2666, 'd'},   // 4
    {0x2663, 'c'},   // 5
    {0x2660, 's'},   // 6
    {0x2022, '*'},   // 7
    {0x25D8, 'o'},   // 8
    {0x25CB, 'o'},   // 9
    {0x25D9, 'o'},   // 10
    {0x2642, 'm'},   // 11
    {0x2640, 'f'},   // 12
    {0x266A, 'j'},   // 13
    {0x266B, 'j'},   // 14
    {0x263C, '*'},   // 15
    {0x25BA, '>'},   // 16
    {0x25C4, '<'},   // 17
    {0x2195, '|'},   // 18
    {0x203C, '!'},   // 19
    {0x00B6, 'P'},   // 20
    {0x00A7, 'S'},   // 21
    {0x25AC, '_'},   // 22
    {0x21A8, '|'},   // 23
    {0x2191, '^'},   // 24
    {0x2193, 'v'},   // 25
    {0x2192, '>'},   // 26
    {0x2190, '<'},   // 27
    {0x221F, 'L'},   // 28
    {0x2194, '-'},   // 29
    {0x25B2, '^'},   // 30
    {0x25BC, 'v'},   // 31
    {0x0020, ' '},   // 32
    {0x0021, '!'},   // 33
    {0x0022, '"'},   // 34
    {0x0023, '#'},   // 35
    {0x0024, '$'},   // 36
    {0x0025, '%'},   // 37
    {0x0026, '&'},   // 38
    {0x0027, '\''},  // 39
    {0x0028, '('},   // 40
    {0x0029, ')'},   // 41
    {0x002A, '*'},   // 42
    {0x002B, '+'},   // 43
    {0x002C, ','},   // 44
    {0x002D, '-'},   // 45
    {0x002E, '.'},   // 46
    {0x002F, '/'},   // 47
    {0x0030, '0'},   // 48
    {0x0031, '1'},   // 49
    {0x0032, '2'},   // 50
    {0x0033, '3'},   // 51
    {0x0034, '4'},   // 52
    {0x0035, '5'},   // 53
    {0x0036, '6'},   // 54
    {0x0037, '7'},   // 55
    {0x0038, '8'},   // 56
    {0x0039, '9'},   // 57
    {0x003A, ':'},   // 58
    {0x003B, ';'},   // 59
    {0x003C, '<'},   // 60
    {0x003D, '='},   // 61
    {0x003E, '>'},   // 62
    {0x003F, '?'},   // 63
    {0x0040, '@'},   // 64
    {0x0041, 'A'},   // 65
    {0x0042, 'B'},   // 66
    {0x0043, 'C'},   // 67
    {0x0044, 'D'},   // 68
    {0x0045, 'E'},   // 69
    {0x0046, 'F'},   // 70
    {0x0047, 'G'},   // 71
    {0x0048, 'H'},   // 72
    {0x0049, 'I'},   // 73
    {0x004A, 'J'},   // 74
    {0x004B, 'K'},   // 75
    {0x004C, 'L'},   // 76
    {0x004D, 'M'},   // 77
    {0x004E, 'N'},   // 78
    {0x004F, 'O'},   // 79
    {0x0050, 'P'},   // 80
    {0x0051, 'Q'},   // 81
    {0x0052, 'R'},   // 82
    {0x0053, 'S'},   // 83
    {0x0054, 'T'},   // 84
    {0x0055, 'U'},   // 85
    {0x0056, 'V'},   // 86
    {0x0057, 'W'},   // 87
    {0x0058, 'X'},   // 88
    {0x0059, 'Y'},   // 89
    {0x005A, 'Z'},   // 90
    {0x005B, '['},   // 91
    {0x005C, '\\'},  // 92
    {0x005D, ']'},   // 93
    {0x005E, '^'},   // 94
    {0x005F, '_'},   // 95
    {0x0060, '`'},   // 96
    {0x0061, 'a'},   // 97
    {0x0062, 'b'},   // 98
    {0x0063, 'c'},   // 99
    {0x0064, 'd'},   // 100
    {0x0065, 'e'},   // 101
    {0x0066, 'f'},   // 102
    {0x0067, 'g'},   // 103
    {0x0068, 'h'},   // 104
    {0x0069, 'i'},   // 105
    {0x006A, 'j'},   // 106
    {0x006B, 'k'},   // 107
    {0x006C, 'l'},   // 108
    {0x006D, 'm'},   // 109
    {0x006E, 'n'},   // 110
    {0x006F, 'o'},   // 111
    {0x0070, 'p'},   // 112
    {0x0071, 'q'},   // 113
    {0x0072, 'r'},   // 114
    {0x0073, 's'},   // 115
    {0x0074, 't'},   // 116
    {0x0075, 'u'},   // 117
    {0x0076, 'v'},   // 118
    {0x0077, 'w'},   // 119
    {0x0078, 'x'},   // 120
    {0x0079, 'y'},   // 121
    {0x007A, 'z'},   // 122
    {0x007B, '{'},   // 123
    {0x007C, '|'},   // 124
    {0x007D, '}'},   // 125
    {0x007E, '~'},   // 126
    {0x2302, '^'},   // 127
    {0x00C7, 'C'},   // 128
    {0x00FC, 'u'},   // 129
    {0x00E9, 'e'},   // 130
    {0x00E2, 'a'},   // 131
    {0x00E4, 'a'},   // 132
    {0x00E0, 'a'},   // 133
    {0x00E5, 'a'},   // 134
    {0x00E7, 'c'},   // 135
    {0x00EA, 'e'},   // 136
    {0x00EB, 'e'},   // 137
    {0x00E8, 'e'},   // 138
    {0x00EF, 'i'},   // 139
    {0x00EE, 'i'},   // 140
    {0x00EC, 'i'},   // 141
    {0x00C4, 'A'},   // 142
    {0x00C5, 'A'},   // 143
    {0x00C9, 'E'},   // 144
    {0x00E6, 'a'},   // 145
    {0x00C6, 'A'},   // 146
    {0x00F4, 'o'},   // 147
    {0x00F6, 'o'},   // 148
    {0x00F2, 'o'},   // 149
    {0x00FB, 'u'},   // 150
    {0x00F9, 'u'},   // 151
    {0x00FF, 'y'},   // 152
    {0x00D6, 'O'},   // 153
    {0x00DC, 'U'},   // 154
    {0x00A2, 'c'},   // 155
    {0x00A3, 'L'},   // 156
    {0x00A5, 'Y'},   // 157
    {0x20A7, 'P'},   // 158
    {0x0192, 'f'},   // 159
    {0x00E1, 'a'},   // 160
    {0x00ED, 'i'},   // 161
    {0x00F3, 'o'},   // 162
    {0x00FA, 'u'},   // 163
    {0x00F1, 'n'},   // 164
    {0x00D1, 'N'},   // 165
    {0x00AA, 'a'},   // 166
    {0x00BA, 'o'},   // 167
    {0x00BF, '?'},   // 168
    {0x2310, '-'},   // 169
    {0x00AC, '-'},   // 170
    {0x00BD, '/'},   // 171
    {0x00BC, '/'},   // 172
    {0x00A1, '!'},   // 173
    {0x00AB, '<'},   // 174
    {0x00BB, '>'},   // 175
    {0x2591, '#'},   // 176
    {0x2592, '#'},   // 177
    {0x2593, '#'},   // 178
    {0x2502, '|'},   // 179
    {0x2524, '+'},   // 180
    {0x2561, '+'},   // 181
    {0x2562, '+'},   // 182
    {0x2556, '+'},   // 183
    {0x2555, '+'},   // 184
    {0x2563, '+'},   // 185
    {0x2551, '|'},   // 186
    {0x2557, '+'},   // 187
    {0x255D, '+'},   // 188
    {0x255C, '+'},   // 189
    {0x255B, '+'},   // 190
    {0x2510, '+'},   // 191
    {0x2514, '+'},   // 192
    {0x2534, '-'},   // 193
    {0x252C, '-'},   // 194
    {0x251C, '+'},   // 195
    {0x2500, '-'},   // 196
    {0x253C, '+'},   // 197
    {0x255E, '+'},   // 198
    {0x255F, '+'},   // 199
    {0x255A, '+'},   // 200
    {0x2554, '+'},   // 201
    {0x2569, '='},   // 202
    {0x2566, '='},   // 203
    {0x2560, '+'},   // 204
    {0x2550, '='},   // 205
    {0x256C, '+'},   // 206
    {0x2567, '='},   // 207
    {0x2568, '='},   // 208
    {0x2564, '='},   // 209
    {0x2565, '='},   // 210
    {0x2559, '+'},   // 211
    {0x2558, '+'},   // 212
    {0x2552, '+'},   // 213
    {0x2553, '+'},   // 214
    {0x256B, '+'},   // 215
    {0x256A, '+'},   // 216
    {0x2518, '+'},   // 217
    {0x250C, '+'},   // 218
    {0x2588, '#'},   // 219
    {0x2584, '_'},   // 220
    {0x258C, '['},   // 221
    {0x2590, ']'},   // 222
    {0x2580, '"'},   // 223
    {0x03B1, 'a'},   // 224
    {0x00DF, 's'},   // 225
    {0x0393, 'G'},   // 226
    {0x03C0, 'p'},   // 227
    {0x03A3, 'S'},   // 228
    {0x03C3, 's'},   // 229
    {0x00B5, 'u'},   // 230
    {0x03C4, 't'},   // 231
    {0x03A6, 'F'},   // 232
    {0x0398, 'O'},   // 233
    {0x03A9, 'O'},   // 234
    {0x03B4, 'd'},   // 235
    {0x221E, '8'},   // 236
    {0x03C6, 'f'},   // 237
    {0x03B5, 'e'},   // 238
    {0x2229, 'n'},   // 239
    {0x2261, '='},   // 240
    {0x00B1, '+'},   // 241
    {0x2265, '>'},   // 242
    {0x2264, '<'},   // 243
    {0x2320, '('},   // 244
    {0x2321, ')'},   // 245
    {0x00F7, '/'},   // 246
    {0x2248, '~'},   // 247
    {0x00B0, 'o'},   // 248
    {0x2219, '.'},   // 249
    {0x00B7, '.'},   // 250
    {0x221A, 'v'},   // 251
    {0x207F, 'n'},   // 252
    {0x00B2, '2'},   // 253
    {0x25A0, '#'},   // 254
    {0x00A0, ' '},   // 255
}};

}  // namespace

// Needs no range check: a std::uint8_t cannot index past the 256 rows. Control codes come out as
// pictures, so byte 10 gives U+25D9 and not a line feed; a caller that wants a line end must
// handle it before this.
char32_t cp437_to_unicode(std::uint8_t c) {
    return kGlyphs[c].unicode;
}

// Loses detail on purpose: 176, 177, 178 and 219, three shades and the full block, all give '#'.
char cp437_to_ascii(std::uint8_t c) {
    return kGlyphs[c].ascii;
}

// The reverse of the table for printable ASCII and the upper half only. The glyphs of bytes 1-31
// and 127 are not searched, so U+2665 gives nothing although byte 3 shows it; a result is
// therefore never a control code.
std::optional<std::uint8_t> unicode_to_cp437(char32_t u) {
    // These code points equal their bytes, so they skip the search. 0x7F is left out: byte 127
    // stands for U+2302 in the table, so U+007F finds no row and gives nothing.
    if (u >= 0x20 && u < 0x7F) return static_cast<std::uint8_t>(u);
    // A linear search of 128 rows. U+00E9 stops at 130, and U+00A0 is found only at the last row,
    // 255.
    for (int c = 128; c < 256; ++c) {
        if (kGlyphs[c].unicode == u) return static_cast<std::uint8_t>(c);
    }
    return std::nullopt;
}

std::uint8_t typed_character(char32_t u) {
    // Control codes pass through as they are, so Enter stays 13 and Esc stays 27. unicode_to_cp437
    // would give nothing for them, and they would all turn into kUnmappedCharacter.
    if (u < 0x20) return static_cast<std::uint8_t>(u);
    return unicode_to_cp437(u).value_or(kUnmappedCharacter);
}

// Decodes strictly: an empty text, a bad lead byte, a sequence cut off by the end of the text and
// a bad continuation byte all give the same default result, so a caller cannot tell an incomplete
// character from a wrong one.
Utf8Character first_utf8_character(std::string_view utf8) {
    if (utf8.empty()) return {};
    const auto lead = static_cast<std::uint8_t>(utf8[0]);
    if (lead < 0x80) return {lead, 1};
    // The lead byte alone fixes the length. 0x80-0xBF are continuation bytes, 0xC0 and 0xC1 could
    // only begin an overlong form, and 0xF5 and up would exceed U+10FFFF; these all get 0.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // Must come before the loop, which reads utf8[k] up to length - 1 without another bounds
    // check.
    if (length == 0 || length > utf8.size()) return {};
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For C3
    // A9, 0xC3 leaves 3, and the loop makes 3 << 6 | 0x29 = 0xE9.
    char32_t u = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(utf8[k]);
        if ((next & 0xC0) != 0x80) return {};
        u = u << 6 | (next & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. E0 80 80 decodes to
    // 0, below 0x800, and is refused as overlong. The same test refuses surrogates (ED A0 80 is
    // 0xD800) and F4 90 80 80, which is 0x110000.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < kShortest[length] || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return {};
    return {u, length};
}

// Never fails as a whole: what cannot be decoded becomes U+FFFD and the rest of the text is still
// read.
std::u32string code_points(std::string_view utf8) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Character c = first_utf8_character(utf8.substr(i));
        out.push_back(c.code_point.value_or(kReplacement));
        // The loop ends only if every result moves it on, so the default Utf8Character that stands
        // for a bad sequence must have a length of at least 1.
        i += c.length;
    }
    return out;
}

// Writes 1 to 4 bytes without a terminating zero and returns how many. `out` must have room for
// them, and `u` is not checked, so the caller passes a valid code point.
int encode_utf8(char32_t u, char* out) noexcept {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (u < 0x80) {
        out[0] = byte(u);
        return 1;
    }
    if (u < 0x800) {
        out[0] = byte(0xC0 | (u >> 6));
        out[1] = byte(0x80 | (u & 0x3F));
        return 2;
    }
    // U+2588 takes this branch: 0x2588 >> 12 is 2, the middle six bits are 0x16 and the last six
    // 0x08, giving E2 96 88.
    if (u < 0x10000) {
        out[0] = byte(0xE0 | (u >> 12));
        out[1] = byte(0x80 | ((u >> 6) & 0x3F));
        out[2] = byte(0x80 | (u & 0x3F));
        return 3;
    }
    out[0] = byte(0xF0 | (u >> 18));
    out[1] = byte(0x80 | ((u >> 12) & 0x3F));
    out[2] = byte(0x80 | ((u >> 6) & 0x3F));
    out[3] = byte(0x80 | (u & 0x3F));
    return 4;
}

void append_utf8(std::string& out, char32_t u) {
    // encode_utf8 may fill four bytes, so kMaxUtf8Bytes must not be less than that.
    char bytes[kMaxUtf8Bytes];
    // The argument is evaluated before append runs, so the bytes are written by the time append
    // reads them.
    out.append(bytes, static_cast<std::size_t>(encode_utf8(u, bytes)));
}

std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    // A lower bound, since each input byte yields at least one; text with box characters grows to
    // three bytes for each and may reallocate.
    out.reserve(cp437.size());
    for (char c : cp437) append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(c)));
    return out;
}

}  // namespace oq::console
