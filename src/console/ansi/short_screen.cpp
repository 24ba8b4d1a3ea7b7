// Choosing the rows a short terminal leaves out: text rows are never chosen while another row is
// free of text, and a choice stands until text comes into its row.
#include "console/ansi/short_screen.hpp"

#include <algorithm>
#include <array>
#include <bit>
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

int LeftOutRows::count() const {
    return std::popcount(bits_);
}

std::optional<int> LeftOutRows::shown_row(int y) const {
    if (contains(y)) return std::nullopt;
    const std::uint32_t above = bits_ & ((std::uint32_t{1} << y) - 1);
    return y - 1 - std::popcount(above);
}

LeftOutRows rows_to_leave_out(const Frame& frame, int count, LeftOutRows previous) {
    std::array<RowCount, kScreenHeight + 1> rows{};
    for (int y = 1; y <= kScreenHeight; ++y) rows[y] = count_row(frame, y);
    count = std::clamp(count, 0, kScreenHeight);

    // The least text first; among rows without text the fewest glyphs; then a row left out
    // before, then the top-most.
    const auto rank = [&](int y) {
        const RowCount& r = rows[y];
        return std::tuple{r.text, r.text == 0 ? r.visible : 0, previous.contains(y) ? 0 : 1, y};
    };
    std::array<int, kScreenHeight> order{};
    for (int y = 1; y <= kScreenHeight; ++y) order[y - 1] = y;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank(a) < rank(b); });

    LeftOutRows chosen;
    int taken = 0;
    // Rows left out before and still free of text stay, best first.
    for (int y : order) {
        if (taken < count && previous.contains(y) && rows[y].text == 0) {
            chosen.add(y);
            ++taken;
        }
    }
    for (int y : order) {
        if (taken < count && !chosen.contains(y)) {
            chosen.add(y);
            ++taken;
        }
    }
    return chosen;
}

}  // namespace oq::console::ansi
