// The final score: the rank bands at every boundary, the rank line's column and the notice for a
// game played with the auto-answer key.
#include "engine/scoring.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

// One score and the title it must earn. Accents in the titles are single code page 437 bytes, not
// UTF-8, because rank_title is compared byte for byte.
struct BandCase {
    std::int16_t points;
    std::string_view title;
};

class RankBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(RankBands, PointsGetTheirTitle) {
    EXPECT_EQ(rank_title(GetParam().points), GetParam().title) << GetParam().points << " points";
}

// Both ends of a band are listed, so a limit moved by one fails: 16 is still Mess Hall Cook and 17
// already Captain's Yeoman. Zero points is a band of its own. The top band is only sampled at 120
// and 130; its upper end, 999, is checked below.
INSTANTIATE_TEST_SUITE_P(
    EveryBoundary, RankBands,
    ::testing::Values(BandCase{0, "Zeb Quarrow Prot\x82g\x82"}, BandCase{1, "Academy Drop Out"},
                      BandCase{7, "Academy Drop Out"}, BandCase{8, "Mess Hall Cook"},
                      BandCase{16, "Mess Hall Cook"}, BandCase{17, "Captain's Yeoman"},
                      BandCase{24, "Captain's Yeoman"}, BandCase{25, "Transporter Operator"},
                      BandCase{34, "Transporter Operator"},
                      BandCase{35, "Captain of the Kestrel Seven"},
                      BandCase{44, "Captain of the Kestrel Seven"}, BandCase{45, "Helmsman"},
                      BandCase{54, "Helmsman"}, BandCase{55, "Security Chief"},
                      BandCase{64, "Security Chief"}, BandCase{65, "Science Officer"},
                      BandCase{74, "Science Officer"}, BandCase{75, "Lieutenant Commander"},
                      BandCase{84, "Lieutenant Commander"}, BandCase{85, "Starbase Commander"},
                      BandCase{94, "Starbase Commander"}, BandCase{95, "Starship Captain"},
                      BandCase{103, "Starship Captain"}, BandCase{104, "Commodore"},
                      BandCase{113, "Commodore"}, BandCase{114, "Admiral"},
                      BandCase{119, "Admiral"}, BandCase{120, "Chief of Skyguard Operations"},
                      BandCase{130, "Chief of Skyguard Operations"}));

// The table runs from the highest band down to the lowest, so each low must be one above the next
// entry's high, as with 120 and 119.
TEST(RankTable, BandsJoinWithoutGapsFromZeroTo999) {
    for (std::size_t i = 0; i + 1 < rank_table.size(); ++i) {
        EXPECT_EQ(rank_table[i].low, rank_table[i + 1].high + 1) << rank_table[i].title;
    }
    EXPECT_EQ(rank_table.front().high, 999);
    EXPECT_EQ(rank_table.back().low, 0);
}

// The expected line is UTF-8, as the device gives its text, and the column is where its first
// character stands, counted from 1.
struct RankLineCase {
    std::int16_t correct, credits;
    bool assisted;
    std::string line;
    int column;
};

// show_rank on a screen of its own: points, the line centred on row 7, the notice on row 8.
TEST(ShowRank, CentresTheLineAndAddsTheNoticeForAnAssistedGame) {
    // The column is 40 minus half the length in characters, rounded down: the 43 characters for
    // Mess Hall Cook give 40 - 21 = 19. An accented letter counts once, so the first line has 48
    // characters and starts at 16.
    const RankLineCase cases[] = {
        {0, 0, false, "With 0 points, your rank is Zeb Quarrow Prot\xc3\xa9g\xc3\xa9!", 16},
        {7, 2, false, "With 9 points, your rank is Mess Hall Cook!", 19},
        {12, 5, false, "With 17 points, your rank is Captain's Yeoman!", 17},
        {100, 30, true, "With 130 points, your rank is Chief of Skyguard Operations!", 11},
    };
    for (const RankLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        GameHarness h;
        h.game.state.correct_count = c.correct;
        h.game.state.credits = c.credits;
        h.game.state.assisted = c.assisted;
        h.run([&] { show_rank(h.game); });
        EXPECT_EQ(h.game.state.points, c.correct + c.credits);
        // Reads to the end of the row and cuts by bytes, since an accented line has more bytes
        // than screen cells.
        EXPECT_EQ(h.dev.text(c.column, 7, 80 - c.column + 1).substr(0, c.line.size()), c.line);
        EXPECT_EQ(h.dev.text(c.column - 1, 7, 1), " ");
        EXPECT_EQ(h.dev.attr(c.column, 7), 0x0B);
        if (c.assisted) {
            EXPECT_EQ(h.dev.text(8, 8, 65),
                      "*** YOU TOOK ADVANTAGE OF THE CHEAT KEY TO OBTAIN THIS SCORE! ***");
            EXPECT_EQ(h.dev.attr(8, 8), 0x0A);
        } else {
            EXPECT_EQ(h.dev.row(8), std::string(80, ' '));
            // Without the notice, the cursor rests at the start of an empty row 8.
            EXPECT_EQ(h.con.where_x(), 1);
            EXPECT_EQ(h.con.where_y(), 8);
        }
    }
}

TEST(ShowRank, LowestTitleUsesCodePage437Accents) {
    GameHarness h;
    // The harness starts with 20 credits, which would already earn a higher rank.
    h.game.state.credits = 0;
    h.run([&] { show_rank(h.game); });
    // "With 0 points, your rank is Zeb Quarrow Protégé!" from column 16: é at 16+44 and 16+46.
    EXPECT_EQ(h.dev.ch(60, 7), 0x82);
    EXPECT_EQ(h.dev.ch(62, 7), 0x82);
}

TEST(ShowRank, MonochromeColours) {
    GameHarness h;
    h.game.state.color_mode = false;
    h.game.state.assisted = true;
    h.run([&] { show_rank(h.game); });
    // The untouched 20 credits make 20 points, so the 46-character Captain's Yeoman line starts at
    // column 17.
    EXPECT_EQ(h.dev.attr(17, 7), 0x09);
    EXPECT_EQ(h.dev.attr(8, 8), 0x07);
}

}  // namespace
}  // namespace oq::game::testing
