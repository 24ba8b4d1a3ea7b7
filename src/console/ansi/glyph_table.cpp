// The glyph table: the code page's Unicode where it fits, ASCII stand-ins elsewhere.
#include "console/ansi/glyph_table.hpp"

#include <cstdint>

#include "console/cp437.hpp"

namespace oq::console::ansi {

GlyphTable make_glyph_table(bool utf8, bool (*fits_one_cell)(char32_t)) {
    GlyphTable glyphs;
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        const char32_t unicode = cp437_to_unicode(byte);
        if (utf8 && fits_one_cell(unicode)) {
            append_utf8(glyphs[c], unicode);
        } else {
            glyphs[c] = std::string(1, static_cast<char>(cp437_to_ascii(byte)));
        }
    }
    return glyphs;
}

}  // namespace oq::console::ansi
