// The generated glyph table: blanks, a letter that looks like itself, the ninth column, and the
// edge checks that keep frames and blocks joined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/pixels/font.hpp"
#include "console/pixels/glyph_edges.hpp"

namespace oq::console::pixels {
namespace {

// A glyph drawn as 16 rows of '#' and '.', 9 a row.
Glyph picture(const std::vector<std::string>& rows) {
    Glyph g{};
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < kGlyphWidth; ++x) {
            if (rows[y][x] == '#') g[y] |= static_cast<std::uint16_t>(1u << (8 - x));
        }
    }
    return g;
}

TEST(Font, BlankCodesHaveNoInk) {
    for (int ch : {0x00, 0x20, 0xFF}) {
        for (int y = 0; y < kGlyphHeight; ++y) EXPECT_EQ(glyph(ch)[y], 0) << ch << " row " << y;
    }
}

TEST(Font, CapitalALooksLikeItself) {
    const Glyph& a = glyph('A');
    EXPECT_TRUE(lit(a, 3, 2));                                   // the apex
    for (int x = 0; x < 7; ++x) EXPECT_TRUE(lit(a, x, 7)) << x;  // the crossbar
    EXPECT_FALSE(lit(a, 3, 9));                                  // open below the bar
    EXPECT_TRUE(lit(a, 0, 11) && lit(a, 6, 11));                 // two legs
    for (int y = 0; y < kGlyphHeight; ++y) EXPECT_FALSE(lit(a, 8, y)) << y;
    EXPECT_EQ(a[0] | a[1] | a[15], 0);  // room above and below
}

// Every glyph reaches the edges its table entry asks for; the line-drawing glyphs 0xC0-0xDF repeat
// their eighth column in the ninth and every other glyph leaves it dark, as a VGA shows them.
TEST(Font, GlyphsReachTheirEdgesAndOnlyLineGlyphsFillTheNinthColumn) {
    for (int ch = 0; ch < 256; ++ch) {
        const unsigned required = required_edges(static_cast<std::uint8_t>(ch));
        EXPECT_EQ(reached_edges(glyph(ch)) & required, required) << std::hex << ch;
        for (int y = 0; y < kGlyphHeight; ++y) {
            const bool ninth = lit(glyph(ch), 8, y);
            if (ch >= 0xC0 && ch <= 0xDF) {
                EXPECT_EQ(ninth, lit(glyph(ch), 7, y)) << std::hex << ch << " row " << y;
            } else {
                EXPECT_FALSE(ninth) << std::hex << ch << " row " << y;
            }
        }
    }
    EXPECT_EQ(required_edges(0xC5), unsigned{kTop | kBottom | kLeft | kRight});
    EXPECT_EQ(required_edges('A'), 0u);
}

TEST(Font, EdgeCheckFindsAStrokeThatStopsShort) {
    std::vector<std::string> rows(16, ".........");
    rows[7] = "########.";  // a horizontal line without its ninth column: a seam to the right
    EXPECT_EQ(reached_edges(picture(rows)), unsigned{kLeft});
    EXPECT_EQ(edge_names(required_edges(0xC4) & ~reached_edges(picture(rows))), "right");
    rows.assign(16, "...##....");
    rows[15] = ".........";  // a vertical line one row short at the bottom
    EXPECT_EQ(reached_edges(picture(rows)), unsigned{kTop});
    EXPECT_EQ(edge_names(kTop | kBottom | kRight), "top, bottom, right");
}

}  // namespace
}  // namespace oq::console::pixels
