// The instructions screen: header, prose rows and colours on both displays, and the stirring wait.
#include <gtest/gtest.h>

#include <string>

#include "screen_fixture.hpp"
#include "screens/title.hpp"

namespace oq::game::screen_testing {
namespace {

// Takes the glyph as a string because a block such as "▄" is several bytes in UTF-8, which the
// fill constructor of std::string cannot repeat. A count of 0 gives an empty string.
std::string repeated(const std::string& glyph, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += glyph;
    return out;
}

// The expected colours for one display, each with the background in the high digit and the
// foreground in the low one: 0x4E is 14 on 4. GoogleTest finds PrintTo through the argument type
// and prints the name in a failure instead of raw bytes.
struct DisplayCase {
    const char* name;
    bool color_mode;
    console::Attribute credit, bar, title, notice, prose, prompt;
    friend void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }
};

class InstructionsTest : public ScreenTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(InstructionsTest, HeaderProseAndPromptKeepTheirRowsAndColours) {
    const DisplayCase& c = GetParam();
    use_display(c.color_mode, true);
    dev.keys().at(1000, 'x');
    ASSERT_EQ(run([&] { instructions_screen(game); }), 0);
    const Frame& shown = dev.screen();
    SCOPED_TRACE("the screen:\n" + frame_picture(shown));

    EXPECT_EQ(frame_text(shown, 26, 1, 28), "Ombrex Software Production's");
    EXPECT_EQ(frame_text(shown, 28, 2, 24), repeated("▄", 24));
    EXPECT_EQ(frame_text(shown, 28, 3, 24), " ORBITALQUIZ - VOLUME I ");
    EXPECT_EQ(frame_text(shown, 28, 4, 24), repeated("▀", 24));
    EXPECT_EQ(frame_text(shown, 27, 5, 26), "Copyright (C) Quennelbrook");
    EXPECT_EQ(shown.at(26, 1).attr, c.credit);
    EXPECT_EQ(shown.at(28, 2).attr, c.bar);
    // The far corner of the lower bar: 24 glyphs from column 28 end on column 51. Together with
    // the cell at (28, 2), this checks both bars and both ends.
    EXPECT_EQ(shown.at(51, 4).attr, c.bar);
    EXPECT_EQ(shown.at(28, 3).attr, c.title);
    EXPECT_EQ(shown.at(27, 5).attr, c.notice);

    // Each block ends on the row its count gives: the two welcome lines fill rows 7 and 8 to the
    // last column without leaving a blank row between them.
    for (int y = 7; y <= 24; ++y) {
        // Comparing two bools checks both directions: rows 9, 15 and 21 must be empty and the
        // other rows from 7 to 24 must hold text.
        const bool blank = y == 9 || y == 15 || y == 21;
        EXPECT_EQ(frame_text(shown, 1, y, 80) == std::string(80, ' '), blank) << "row " << y;
    }
    // Text in column 80 proves that the welcome lines really are full width, so the check of row 9
    // above does exercise the wrap at the edge.
    EXPECT_NE(frame_text(shown, 80, 7, 1), " ");
    EXPECT_NE(frame_text(shown, 80, 8, 1), " ");
    EXPECT_EQ(frame_text(shown, 1, 22, 80),
              "Orbitalquiz is played like a game.  You start with 20 credits and earn an extra ");
    EXPECT_EQ(frame_text(shown, 1, 23, 78),
              "credit for every 10 questions you get right.  The game ends when you lose all ");
    EXPECT_EQ(frame_text(shown, 1, 24, 31), "of your credits.  Good luck... ");
    EXPECT_EQ(shown.at(1, 7).attr, c.prose);
    EXPECT_EQ(shown.at(1, 24).attr, c.prose);

    EXPECT_EQ(frame_text(shown, 32, 25, 18), "< Press any key. >");
    EXPECT_EQ(shown.at(32, 25).attr, c.prompt);
    EXPECT_TRUE(shown.cursor.hidden());
    EXPECT_EQ(shown.border, c.color_mode ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, InstructionsTest,
    ::testing::Values(DisplayCase{"colour", true, 0x1F, 0x14, 0x4E, 0x1F, 0x1B, 0x10},
                      DisplayCase{"monochrome", false, 0x07, 0x07, 0x70, 0x09, 0x07, 0x07}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstructionsWait, TheTimeSpentReadingStirsTheRandomSource) {
    // The same seed, a key after one second or after five: the next random numbers differ.
    auto next_random_after_reading = [](Millis key_at) {
        // A new session for each call gives both readings the same starting state, leaving the
        // key's time as the only difference.
        Session s;
        s.dev.keys().at(key_at, 'x');
        int next = 0;
        EXPECT_EQ(s.run([&] {
            instructions_screen(s.game);
            // Drawn inside the run, right after the screen returns. The range of 2^30 values makes
            // a chance match between two differing sequences very unlikely.
            next = s.con.random_below(1 << 30);
        }),
                  0);
        return next;
    };
    EXPECT_NE(next_random_after_reading(1000), next_random_after_reading(5000));
}

}  // namespace
}  // namespace oq::game::screen_testing
