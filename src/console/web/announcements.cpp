// The texts worth announcing, by the words that mark them on the screen and the rows they fill.
#include "console/web/announcements.hpp"

#include <array>
#include <string_view>

#include "console/cp437.hpp"

namespace oq::console::web {
namespace {

struct Announcement {
    std::string_view marker;  // shown on the first of `rows` while the text is
    std::array<int, 3> rows;  // read out in this order; 0 ends the list
};

// In the order they are read when several appear at once: the verdict before the answer the
// reveal window shows.
constexpr std::array<Announcement, 5> kAnnouncements{{
    {"You got it right", {20, 8, 0}},  // the verdict, then the bonus fact
    {"Wrong, you lost a credit", {20, 0, 0}},
    {"THE CORRECT ANSWER", {23, 24, 0}},
    {"Congratulations, you have completed", {5, 7, 8}},  // the banner, the rank, the notice
    {"You have not yet finished", {5, 7, 8}},
}};

// Frame lines, blocks and shades: drawing, not words.
bool is_drawing(std::uint8_t ch) {
    return (ch >= 176 && ch <= 223) || is_blank_glyph(ch);
}

// Row `y` (1-based) of a screen's text.
std::string_view line_of(std::string_view text, int y) {
    for (; y > 1; --y) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    return text.substr(0, text.find('\n'));
}

void append_words(std::string& out, const std::string& words) {
    if (words.empty()) return;
    if (!out.empty()) out += ' ';
    out += words;
}

}  // namespace

std::string spoken_row(const Frame& frame, int y, int first_x, int last_x) {
    std::string row;
    bool gap = false;
    for (int x = first_x; x <= last_x; ++x) {
        const std::uint8_t ch = frame.at(x, y).ch;
        if (is_drawing(ch)) {
            gap = !row.empty();
            continue;
        }
        if (gap) row += ' ';
        gap = false;
        append_utf8(row, cp437_to_unicode(ch));
    }
    return row;
}

std::string Announcer::next(const Frame& frame, const std::string& text) {
    std::string said;
    for (const Announcement& a : kAnnouncements) {
        const int y = a.rows[0];
        const bool shown = line_of(text, y).find(a.marker) != std::string_view::npos;
        if (!shown || line_of(previous_text_, y).find(a.marker) != std::string_view::npos) continue;
        for (const int y : a.rows) {
            if (y == 0) break;
            append_words(said, spoken_row(frame, y));
        }
    }
    previous_text_ = text;
    return said;
}

}  // namespace oq::console::web
