// The end-of-game screen over the question screen and the other-games screen that ends the
// program: banners, layout, colours in both modes, and the exit code.
#include "screens/end_screens.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/turn.hpp"
#include "screens/presentation.hpp"
#include "screens/question_screen.hpp"
#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "golden";

// Shows the end-of-game screen over a drawn question screen and stops at its key wait.
void stop_at_end_screen(GameHarness& h, bool completed) {
    ASSERT_TRUE(h.run_until_waiting([&] {
        draw_question_screen(h.game);
        show_status(h.game);
        back(h.game, 0, 0);
        end_game(h.game, completed);
    }));
}

// The column where a row's text starts, 0 for a blank row (columns 2..79 only).
int first_column(const console::ScriptedDevice& dev, int y) {
    for (int x = 2; x <= 79; ++x) {
        if (dev.ch(x, y) != ' ') return x;
    }
    return 0;
}
int last_column(const console::ScriptedDevice& dev, int y) {
    for (int x = 79; x >= 2; --x) {
        if (dev.ch(x, y) != ' ') return x;
    }
    return 0;
}

// Regenerate with: OQ_UPDATE_GOLDEN=1 build/<dir>/tests/screens_tests
TEST(EndScreen, MatchesItsGoldenScreen) {
    GameHarness h;
    h.game.state.questions_asked = 31;
    h.game.state.correct_count = 12;
    h.game.state.credits = 5;
    stop_at_end_screen(h, false);
    EXPECT_TRUE(matches_golden(h.dev, kGolden / "end_of_game_screen.txt"));
}

struct BannerCase {
    bool completed, colour;
    int column;
    std::string text;
    int attr, border;
};

TEST(EndScreen, BannersByOutcomeAndDisplay) {
    const std::string done = " Congratulations, you have completed ORBITALQUIZ! ";
    const std::string not_done = " You have not yet finished ORBITALQUIZ! ";
    const BannerCase cases[] = {
        {true, true, 15, done, 0x2F, 4},
        {false, true, 20, not_done, 0x4F, 2},
        {true, false, 15, done, 0x70, 0},
        {false, false, 20, not_done, 0x70, 0},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.text + (c.colour ? "in colour" : "in monochrome"));
        GameHarness h;
        h.game.state.color_mode = c.colour;
        stop_at_end_screen(h, c.completed);
        EXPECT_EQ(h.dev.text(c.column, 5, static_cast<int>(c.text.size())), c.text);
        EXPECT_EQ(first_column(h.dev, 5), c.column + 1);  // the banner opens with a space
        EXPECT_EQ(h.dev.attr(c.column, 5), c.attr);
        EXPECT_EQ(h.dev.screen().border, c.border);
    }
}

TEST(EndScreen, LayoutAndColoursOfTheRestOfThePage) {
    for (bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "monochrome");
        GameHarness h;
        h.game.state.color_mode = colour;
        stop_at_end_screen(h, false);
        EXPECT_EQ(h.dev.text(35, 10, 11), "References:");
        EXPECT_EQ(h.dev.attr(35, 10), 0x09);
        for (int y : {12, 14, 16, 19, 20}) {
            // Each reference and promotion row is centred: it starts at 40 - length div 2.
            const int first = first_column(h.dev, y);
            const int length = last_column(h.dev, y) - first + 1;
            ASSERT_GT(first, 0) << "row " << y;
            EXPECT_EQ(first, 40 - length / 2) << "row " << y;
            const int colours = y < 19 ? (colour ? 0x06 : 0x07) : (colour ? 0x0E : 0x0F);
            EXPECT_EQ(h.dev.attr(first, y), colours) << "row " << y;
        }
        for (int y : {9, 11, 13, 15, 17, 18, 21}) EXPECT_EQ(first_column(h.dev, y), 0) << y;
        EXPECT_EQ(h.dev.text(26, 22, 30), "< Press any key to end game. >");
        EXPECT_EQ(h.dev.attr(26, 22), 0x07);
    }
}

// The end-of-game screen replaces only the middle: the frame, the status row and the legend stay.
TEST(EndScreen, KeepsTheQuestionScreensFrameStatusAndLegend) {
    GameHarness h;
    h.game.state.questions_asked = 7;
    stop_at_end_screen(h, false);
    EXPECT_EQ(h.dev.text(29, 2, 13), "Question:   7");
    EXPECT_EQ(h.dev.text(13, 24, 5), "Press");
    for (int y = 2; y <= 24; ++y) {
        EXPECT_NE(h.dev.ch(1, y), ' ') << y;
        EXPECT_NE(h.dev.ch(80, y), ' ') << y;
    }
    EXPECT_EQ(h.dev.text(1, 25, 2), "╘═");
    EXPECT_EQ(h.dev.text(1, 23, 2), "╞═");
}

TEST(EndScreen, TheHundredAndFirstTurnEndsTheGameCompleted) {
    GameHarness h;
    fill_bank(h.game.bank, {.line1 = "Never shown"});
    h.game.state.questions_asked = 100;
    h.game.state.asked.set();
    ASSERT_TRUE(h.run_until_waiting([&] {
        draw_question_screen(h.game);
        back(h.game, 0, 0);
        next_question(h.game);
    }));
    EXPECT_EQ(h.game.state.questions_asked, 101);
    EXPECT_EQ(h.dev.text(15, 5, 50), " Congratulations, you have completed ORBITALQUIZ! ");
    EXPECT_EQ(h.dev.screen_text().find("Never shown"), std::string::npos);
}

// Regenerate with: OQ_UPDATE_GOLDEN=1 build/<dir>/tests/screens_tests
TEST(OtherGamesScreen, EndsTheProgramWithItsGoldenScreen) {
    GameHarness h;
    EXPECT_EQ(h.run([&] { other_games_screen(h.game); }), 0);
    EXPECT_TRUE(matches_golden(h.dev, kGolden / "other_games_screen.txt"));
    EXPECT_FALSE(h.dev.screen().cursor.hidden());
    EXPECT_EQ(h.dev.screen().cursor_x, 13);
    EXPECT_EQ(h.dev.screen().cursor_y, 22);
}

// Two heading lines, then entries of 3, 3, 2 and 2 lines, each after a blank row; every entry
// opens with "* NAME - ", goes on five spaces in and closes with its price.
TEST(OtherGamesScreen, AdvertisementKeepsItsShape) {
    GameHarness h;
    h.game.state.color_mode = false;
    h.run([&] { other_games_screen(h.game); });
    const int entries[][2] = {{7, 9}, {11, 13}, {15, 16}, {18, 19}};
    EXPECT_NE(first_column(h.dev, 4), 0);
    EXPECT_NE(first_column(h.dev, 5), 0);
    for (int y : {3, 6, 10, 14, 17, 20}) EXPECT_EQ(h.dev.row(y), std::string(80, ' ')) << y;
    for (const auto& entry : entries) {
        const std::string first = h.dev.row(entry[0]);
        EXPECT_EQ(first.substr(0, 2), "* ") << entry[0];
        const std::size_t dash = first.find(" - ");
        ASSERT_NE(dash, std::string::npos) << entry[0];
        const std::string name = first.substr(2, dash - 2);
        EXPECT_EQ(name.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
        for (int y = entry[0] + 1; y <= entry[1]; ++y) {
            EXPECT_EQ(h.dev.text(1, y, 6).find_first_not_of(' '), 5u) << y;
        }
        const std::string last = h.dev.row(entry[1]);
        EXPECT_EQ(last[last.find_last_not_of(' ')], ')') << entry[1];
    }
    for (int y = 1; y <= 22; ++y) {
        EXPECT_EQ(h.dev.ch(80, y), ' ') << "row " << y << " reaches column 80";
        EXPECT_EQ(h.dev.attr(1, y), 0x07) << y;
    }
    EXPECT_EQ(h.dev.text(1, 21, 16), "Have a nice day,");
    EXPECT_EQ(h.dev.text(1, 22, 13), "Quennelbrook ");
}

}  // namespace
}  // namespace oq::game::testing
