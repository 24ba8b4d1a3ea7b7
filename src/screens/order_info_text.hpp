// The page of the order-information screen: every piece of text with its screen position and
// colours, in the order it is written.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screens/presentation.hpp"

namespace oq::game {

// One piece of the page: text written from a screen column of a screen row, in its own colours.
struct PageSpan {
    int row, column;
    ColorPair fore, back;
    // Read in paragraph order, the pieces of one paragraph in page order: the address on the
    // right is read before the sign-off beside it.
    int paragraph;
    std::string_view text;
    // The text of the showing after play, where it differs from the one before play.
    std::string_view text_after_play{};
};

// The page's pieces, row by row from row 2 to row 24; the pieces of one row may come in any order.
extern const std::span<const PageSpan> kOrderPage;

// The page's words as paragraphs, in the showing before play or after it: pieces of a paragraph
// on one row run on, a later row is joined by a space.
std::vector<std::string> order_page_paragraphs(bool at_start, std::string_view title);

// A piece's text in the showing before play or after it, the game's title (ORBITALQUIZ - VOLUME
// I) replaced by `title`; and its column, moved so that the piece ends where ours ends.
std::string span_text(const PageSpan& span, bool at_start, std::string_view title);
int span_column(const PageSpan& span, std::string_view text);

// The line on row 8, from column 9, that the showing after play makes flash: 64 characters with a
// space at each end.
inline constexpr int kHighlightRow = 8;
inline constexpr int kHighlightColumn = 9;
extern const std::string_view kHighlightLine;

}  // namespace oq::game
