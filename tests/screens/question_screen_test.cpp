// The static question screen: the whole screen against a golden copy, the colours of both
// display modes at sampled cells, and a frame that did not scroll.
#include "screens/question_screen.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "golden";

// Regenerate with: OQ_UPDATE_GOLDEN=1 build/<dir>/tests/screens_tests
TEST(QuestionScreen, MatchesItsGoldenScreen) {
    GameHarness h;
    h.run([&] { draw_question_screen(h.game); });
    EXPECT_TRUE(matches_golden(h.dev, kGolden / "question_screen.txt"));
}

TEST(QuestionScreen, TheFrameDidNotScroll) {
    GameHarness h;
    h.run([&] { draw_question_screen(h.game); });
    EXPECT_EQ(h.dev.text(1, 1, 2), "╒═");
    EXPECT_EQ(h.dev.text(80, 1, 1), "╕");
    EXPECT_EQ(h.dev.text(1, 25, 2), "╘═");
    EXPECT_EQ(h.dev.text(80, 25, 1), "╛");
    EXPECT_EQ(h.dev.text(1, 23, 1), "╞");
    EXPECT_EQ(h.dev.text(80, 23, 1), "╡");
    // Row 8 is the inserted one: its bars are drawn after the insertion.
    EXPECT_EQ(h.dev.text(1, 8, 1), "│");
    EXPECT_EQ(h.dev.text(80, 8, 1), "│");
    EXPECT_TRUE(h.dev.screen().cursor.hidden());
}

struct Sample {
    const char* what;
    int x, y;
    int colour_attr, mono_attr;
};

TEST(QuestionScreen, ColoursInBothDisplayModes) {
    const Sample samples[] = {
        {"top frame", 40, 1, 0x12, 0x70},          {"side bar", 1, 12, 0x12, 0x70},
        {"bottom frame", 40, 25, 0x12, 0x70},      {"title", 2, 2, 0x1F, 0x70},
        {"status label", 29, 2, 0x1B, 0x70},       {"status number field", 39, 2, 0x10, 0x70},
        {"header filler", 79, 2, 0x10, 0x70},      {"legend text", 13, 24, 0x1C, 0x07},
        {"legend key 1", 19, 24, 0x1E, 0x0F},      {"legend key Q", 59, 24, 0x1E, 0x0F},
        {"the space after Q", 60, 24, 0x1E, 0x0F}, {"legend row filler", 79, 24, 0x12, 0x00},
        {"question label", 34, 5, 0x02, 0x07},     {"answer label", 2, 10, 0x02, 0x07},
        {"answer number", 3, 12, 0x4E, 0x70},
    };
    for (bool colour : {true, false}) {
        GameHarness h;
        h.game.state.color_mode = colour;
        h.run([&] { draw_question_screen(h.game); });
        for (const Sample& s : samples) {
            EXPECT_EQ(h.dev.attr(s.x, s.y), colour ? s.colour_attr : s.mono_attr)
                << s.what << (colour ? " in colour" : " in monochrome");
        }
        EXPECT_EQ(h.dev.screen().border, colour ? 5 : 0);
    }
}

}  // namespace
}  // namespace oq::game::testing
