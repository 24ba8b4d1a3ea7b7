// The wording and layout of the order-information page.
#include "screens/order_info_text.hpp"

#include <algorithm>
#include <array>

#include "console/game_words.hpp"
#include "screens/maker_text.hpp"

namespace oq::game {
namespace {

// Colour pairs of the page, named by what they show.
constexpr ColorPair kOnBlack{0, 0};
constexpr ColorPair kMakerLine{2, 9};
constexpr ColorPair kNotice{2, 7};
constexpr ColorPair kStatement{11, 7};
constexpr ColorPair kStatementWord{15, 9};
constexpr ColorPair kBody{3, 7};
constexpr ColorPair kHighlightFore{15, 0};
constexpr ColorPair kHighlightBack{1, 7};
constexpr ColorPair kOfferLabel{15, 15};
constexpr ColorPair kContact{14, 15};
constexpr ColorPair kSignOff{2, 7};

// The statement begins with the game's title: another volume's title takes its place, and the
// statement still ends before the bright word.
constexpr std::string_view kOurTitle = "ORBITALQUIZ - VOLUME I";
constexpr std::string_view kStatementLead = "ORBITALQUIZ - VOLUME I is a ";

constexpr std::string_view kHighlight =
    " More volumes of the ORBITALQUIZ series are ready to order now! ";

// Each piece: row, column, colours, the paragraph it is read in, its text (and its text after
// play). An address line and a sign-off line are paragraphs of their own.
// clang-format off
constexpr PageSpan kPage[] = {
    {2, 26, kMakerLine, kOnBlack, 1, "An Ombrex Software Production"},
    {3, 28, kNotice, kOnBlack, 2, kMakerNotice},

    // The statement, with its one bright word on columns 46-54.
    {5, 18, kStatement, kOnBlack, 3, kStatementLead},
    {5, 46, kStatementWord, kOnBlack, 3, "SHAREWARE"},
    {5, 55, kStatement, kOnBlack, 3, " program."},

    // The message; its third word tells the two showings apart.
    {6, 2, kBody, kOnBlack, 4, "Hope you "},
    {6, 11, kBody, kOnBlack, 4, "enjoy", "liked"},
    {6, 16, kBody, kOnBlack, 4, " this tour of duty aboard the Kestrel Seven as much as we did."},
    {7, 2, kBody, kOnBlack, 4, "Share it freely with your friends and shipmates: the more crews, the merrier!"},

    {kHighlightRow, kHighlightColumn, kHighlightFore, kHighlightBack, 5, kHighlight},

    // The ten volumes.
    {9, 2, kBody, kOnBlack, 6, "ORBITALQUIZ comes in ten volumes of 100 questions each.  Volume I is the one"},
    {10, 2, kBody, kOnBlack, 6, "you have; Volume II, THE SKYGUARD EXPERT, digs deeper into all 42 episodes."},
    {11, 2, kBody, kOnBlack, 6, "Volumes III to VI tour the real sky: the planets, the stars, the Moon and the"},
    {12, 2, kBody, kOnBlack, 6, "story of space flight.  Volumes VII to IX test your science, from atoms to"},
    // Exactly as wide as the page: it wraps to the next row by itself.
    {13, 2, kBody, kOnBlack, 6, "galaxies, and Volume X, THE GRAND TOUR, collects the hardest questions of all."},

    // How to order.
    {15, 2, kBody, kOnBlack, 7, "To order, write to Ombrex Software at the address below with the numbers of"},
    {16, 2, kBody, kOnBlack, 7, "the volumes you would like, your name and your address, or telephone us."},
    {17, 2, kBody, kOnBlack, 7, "Volumes cost \x9c" "9.95 each, postage included.  Please allow four weeks for"},
    {18, 2, kBody, kOnBlack, 7, "delivery: even the Kestrel Seven cannot fly a parcel faster than the post."},

    {20, 2, kOfferLabel, kOnBlack, 8, "SPECIAL OFFER: "},
    {20, 17, kBody, kOnBlack, 8, "Order any three volumes and we send you a fourth free!"},

    // The contact block, and the author's sign-off on the right.
    {22, 2, kBody, kOnBlack, 9, "Send your order, or write to us at: "},
    {22, 38, kContact, kOnBlack, 10, "Ombrex Software"},
    {23, 38, kContact, kOnBlack, 11, "Unit 7, Tallowmere Yard"},
    {23, 67, kSignOff, kOnBlack, 14, "Thank you,"},
    {24, 38, kContact, kOnBlack, 12, "Fenhallow, Wexshire"},
    {24, 2, kBody, kOnBlack, 13, "Phone:   "},
    {24, 11, kContact, kOnBlack, 13, "01632 960417"},
    {24, 67, kSignOff, kOnBlack, 15, "Quennelbrook"},
};
// clang-format on

constexpr int kFirstRow = 2, kLastRow = 24;
constexpr int kFirstColumn = 2, kLastColumn = 79;

constexpr int last_column(const PageSpan& s) {
    return s.column + static_cast<int>(s.text.size()) - 1;
}

// Every piece lies inside the frame, rows come in order, the pieces of a row never overlap, and
// a word that differs between the showings keeps its length so nothing after it moves. A piece
// that reaches the frame moves the cursor on to the next row, so it must be its row's last piece,
// and none may on the last row, where that would scroll the page.
constexpr bool page_is_well_formed() {
    const std::size_t count = std::size(kPage);
    for (std::size_t i = 0; i < count; ++i) {
        const PageSpan& s = kPage[i];
        const bool row_ends_here = i + 1 == count || kPage[i + 1].row != s.row;
        if (s.row < kFirstRow || s.row > kLastRow) return false;
        if (i + 1 < count && kPage[i + 1].row < s.row) return false;
        if (s.column < kFirstColumn || last_column(s) > kLastColumn) return false;
        if (last_column(s) == kLastColumn && (!row_ends_here || s.row == kLastRow)) return false;
        if (!s.text_after_play.empty() && s.text_after_play.size() != s.text.size()) return false;
        for (const PageSpan& other : kPage) {
            if (&other == &s || other.row != s.row) continue;
            if (s.column <= last_column(other) && other.column <= last_column(s)) return false;
        }
    }
    return true;
}
static_assert(page_is_well_formed(), "the order page must keep inside its frame");
static_assert(kHighlight.size() == 64 && kHighlight.front() == ' ' && kHighlight.back() == ' ');

}  // namespace

const std::span<const PageSpan> kOrderPage{kPage};

std::string span_text(const PageSpan& span, bool at_start, std::string_view title) {
    std::string text(!at_start && !span.text_after_play.empty() ? span.text_after_play : span.text);
    if (span.text.data() == kStatementLead.data()) text.replace(0, kOurTitle.size(), title);
    return text;
}

int span_column(const PageSpan& span, std::string_view text) {
    return span.column + static_cast<int>(span.text.size()) - static_cast<int>(text.size());
}

std::vector<std::string> order_page_paragraphs(bool at_start, std::string_view title) {
    int last = 0;
    for (const PageSpan& span : kPage) last = std::max(last, span.paragraph);
    std::vector<std::string> paragraphs;
    for (int number = 1; number <= last; ++number) {
        std::string text;
        int row = 0;
        for (const PageSpan& span : kPage) {
            if (span.paragraph != number) continue;
            const std::string piece = span_text(span, at_start, title);
            if (row != 0 && span.row != row) text += ' ';
            text += piece;
            row = span.row;
        }
        if (const std::string words = console::words_of(text); !words.empty()) {
            paragraphs.push_back(words);
        }
    }
    return paragraphs;
}
const std::string_view kHighlightLine = kHighlight;

}  // namespace oq::game
