// Choosing the row a 24-row terminal leaves out: text rows are never chosen while another row is
// free of text, and a choice stands until text comes into its row.
#include "console/ansi/short_screen.hpp"

#include <array>
#include <tuple>

#include "console/cp437.hpp"

namespace oq::console::ansi {
namespace {

// Ranges of code page 437 characters that read as text.
struct Range {
    std::uint8_t first, last;
};
constexpr std::array<Range, 8> kTextRanges{{
    {'0', '9'},
    {'A', 'Z'},
    {'a', 'z'},
    {128, 154},  // accented letters, Ç to Ü
    {160, 167},  // á í ó ú ñ Ñ ª º
    {224, 235},  // the Greek letters α to δ
    {252, 253},  // ⁿ ²
    {171, 172},  // ½ ¼
}};

struct RowCount {
    int text = 0;     // letters and digits, and a visible cursor
    int visible = 0;  // every glyph that is not blank
};

RowCount count_row(const Frame& frame, int y) {
    RowCount count;
    for (int x = 1; x <= kScreenWidth; ++x) {
        const std::uint8_t ch = frame.at(x, y).ch;
        if (is_letter_or_digit(ch)) ++count.text;
        if (!is_blank_glyph(ch)) ++count.visible;
    }
    if (!frame.cursor.hidden() && frame.cursor_y == y) ++count.text;
    return count;
}

}  // namespace

bool is_letter_or_digit(std::uint8_t ch) {
    for (const Range& r : kTextRanges) {
        if (ch >= r.first && ch <= r.last) return true;
    }
    return false;
}

int row_to_leave_out(const Frame& frame, std::optional<int> previous) {
    std::array<RowCount, kScreenHeight + 1> rows{};
    for (int y = 1; y <= kScreenHeight; ++y) rows[y] = count_row(frame, y);
    const bool previous_valid = previous && *previous >= 1 && *previous <= kScreenHeight;
    if (previous_valid && rows[*previous].text == 0) return *previous;

    // The least text first; among rows without text the fewest glyphs; then the previous row,
    // then the top-most.
    const auto rank = [&](int y) {
        const RowCount& r = rows[y];
        return std::tuple{r.text, r.text == 0 ? r.visible : 0, previous == y ? 0 : 1, y};
    };
    int best = 1;
    for (int y = 2; y <= kScreenHeight; ++y) {
        if (rank(y) < rank(best)) best = y;
    }
    return best;
}

std::optional<int> shown_row(int y, int left_out) {
    if (y == left_out) return std::nullopt;
    return left_out != 0 && y > left_out ? y - 2 : y - 1;
}

}  // namespace oq::console::ansi
