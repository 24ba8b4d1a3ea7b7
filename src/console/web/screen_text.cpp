// The screen's rows as UTF-8 text.
#include "console/web/screen_text.hpp"

#include "console/cp437.hpp"

namespace oq::console::web {

std::string screen_row(const Frame& frame, int y) {
    std::string row;
    std::size_t kept = 0;  // the length up to the last glyph that is not blank
    for (int x = 1; x <= kScreenWidth; ++x) {
        const std::uint8_t ch = frame.at(x, y).ch;
        if (is_blank_glyph(ch)) {
            row += ' ';
            continue;
        }
        append_utf8(row, cp437_to_unicode(ch));
        kept = row.size();
    }
    row.resize(kept);
    return row;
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
