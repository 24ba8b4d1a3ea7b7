// Code page 437 to printed text through the one glyph table of every device.
#include "console/plain/plain_text.hpp"

#include <cstdint>

#include "console/cp437.hpp"

namespace oq::console::plain {

void append_text(std::string& out, std::string_view cp437, OutputCharset charset) {
    for (const char c : cp437) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else if (charset == OutputCharset::utf8) {
            append_utf8(out, cp437_to_unicode(byte));
        } else {
            out += cp437_to_ascii(byte);
        }
    }
}

}  // namespace oq::console::plain
