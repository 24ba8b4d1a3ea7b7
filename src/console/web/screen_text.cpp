// The screen's rows as UTF-8 text.
#include "console/web/screen_text.hpp"

#include "console/cp437.hpp"

namespace oq::console::web {

// The row is put together in a buffer of its own and becomes a string once, with its trailing
// blanks left off.
std::string screen_row(const Frame& frame, int y) {
    char bytes[kScreenWidth * kMaxUtf8Bytes];
    int size = 0;
    int kept = 0;  // the length up to the last glyph that is not blank
    for (int x = 1; x <= kScreenWidth; ++x) {
        const std::uint8_t ch = frame.at(x, y).ch;
        if (is_blank_glyph(ch)) {
            bytes[size++] = ' ';
            continue;
        }
        size += encode_utf8(cp437_to_unicode(ch), bytes + size);
        kept = size;
    }
    return std::string(bytes, static_cast<std::size_t>(kept));
}

std::string screen_text(const Frame& frame) {
    std::string text;
    for (int y = 1; y <= kScreenHeight; ++y) {
        if (y > 1) text += '\n';
        text += screen_row(frame, y);
    }
    return text;
}

}  // namespace oq::console::web
