// Whole games through run_game, played by a player who reads each question off the screen: the
// three endings, the final rank, the frame that never scrolls and the exit code.
#include "engine/run_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

constexpr std::uint64_t kSeed = 20261216;

std::string repeated(std::string_view glyph, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += glyph;
    return s;
}

const std::string kTopRow = "╒" + repeated("═", 78) + "╕";
const std::string kBottomRow = "╘" + repeated("═", 78) + "╛";

// Plays one game and gives its exit code; every question on screen is checked for an intact
// frame, since a write into the bottom-right cell would have scrolled it away.
int play(PlayerDevice& dev, const Opening& opening = {}) {
    script_opening(dev.keys(), opening);
    dev.at_each_question = [&](int turn) {
        EXPECT_EQ(dev.row(1), kTopRow) << "turn " << turn;
        EXPECT_EQ(dev.row(25), kBottomRow) << "turn " << turn;
    };
    return run_game(dev);
}

std::string text_of(const console::Frame& frame, int x, int y, int len) {
    std::string out;
    for (int i = 0; i < len; ++i) out += static_cast<char>(frame.at(x + i, y).ch);
    return out;
}

TEST(WholeGame, AllHundredRightCompletesWith130Points) {
    PlayerDevice dev(kSeed, [](int) { return Move::right; });
    EXPECT_EQ(play(dev), 0);
    EXPECT_EQ(dev.turns_answered(), 100);
    ASSERT_TRUE(dev.end_of_game_screen());
    const console::Frame& end = *dev.end_of_game_screen();
    EXPECT_EQ(text_of(end, 15, 5, 50), " Congratulations, you have completed ORBITALQUIZ! ");
    EXPECT_EQ(text_of(end, 11, 7, 59),
              "With 130 points, your rank is Chief of Skyguard Operations!");
    EXPECT_EQ(text_of(end, 2, 8, 78), std::string(78, ' '));  // no notice
    EXPECT_EQ(text_of(end, 29, 2, 51), "Question: 100    Correct: 100     Bonus Credits: 30");
    EXPECT_EQ(end.border, 4);
    // The game ends on the other-games screen with a normal cursor after the author's name.
    EXPECT_EQ(dev.text(1, 22, 12), "Quennelbrook");
    EXPECT_FALSE(dev.screen().cursor.hidden());
}

TEST(WholeGame, TheAutoAnswerKeyWinsEverythingButLeavesANotice) {
    PlayerDevice dev(kSeed, [](int) { return Move::auto_key; });
    EXPECT_EQ(play(dev, {.mono = true}), 0);
    ASSERT_TRUE(dev.end_of_game_screen());
    const console::Frame& end = *dev.end_of_game_screen();
    EXPECT_EQ(text_of(end, 11, 7, 59),
              "With 130 points, your rank is Chief of Skyguard Operations!");
    EXPECT_EQ(text_of(end, 8, 8, 65),
              "*** YOU TOOK ADVANTAGE OF THE CHEAT KEY TO OBTAIN THIS SCORE! ***");
    EXPECT_EQ(end.at(15, 5).attr, 0x70);  // the banner, black on grey
    EXPECT_EQ(end.at(8, 8).attr, 0x07);
}

// 73 right answers earn 7 credits; 27 wrong ones then take all 27, the last on the 100th question:
// the credits run out before the count could complete the game.
TEST(WholeGame, LosingTheLastCreditOnTheHundredthQuestionIsNotACompletion) {
    PlayerDevice dev(kSeed, [](int turn) { return turn <= 73 ? Move::right : Move::wrong; });
    EXPECT_EQ(play(dev), 0);
    EXPECT_EQ(dev.turns_answered(), 100);
    ASSERT_TRUE(dev.end_of_game_screen());
    const console::Frame& end = *dev.end_of_game_screen();
    EXPECT_EQ(text_of(end, 20, 5, 40), " You have not yet finished ORBITALQUIZ! ");
    EXPECT_EQ(text_of(end, 29, 2, 51), "Question: 100    Correct:  73     Bonus Credits:  0");
    EXPECT_EQ(text_of(end, 18, 7, 45), "With 73 points, your rank is Science Officer!");
    EXPECT_EQ(end.border, 2);
}

TEST(WholeGame, QuittingAtTheFirstQuestionScores20) {
    PlayerDevice dev(kSeed, [](int) { return Move::quit; });
    EXPECT_EQ(play(dev), 0);
    EXPECT_EQ(dev.turns_answered(), 1);
    ASSERT_TRUE(dev.end_of_game_screen());
    const console::Frame& end = *dev.end_of_game_screen();
    EXPECT_EQ(text_of(end, 20, 5, 40), " You have not yet finished ORBITALQUIZ! ");
    EXPECT_EQ(text_of(end, 17, 7, 46), "With 20 points, your rank is Captain's Yeoman!");
}

TEST(WholeGame, TwentyWrongInARowScoreNothingAndSoundOffIsSilent) {
    PlayerDevice dev(kSeed, [](int) { return Move::wrong; });
    EXPECT_EQ(play(dev, {.sound = false, .reveal = false}), 0);
    EXPECT_EQ(dev.turns_answered(), 20);
    ASSERT_TRUE(dev.end_of_game_screen());
    const console::Frame& end = *dev.end_of_game_screen();
    EXPECT_EQ(text_of(end, 16, 7, 48), "With 0 points, your rank is Zeb Quarrow Prot\x82g\x82!");
    const auto hz = dev.speaker_frequencies();
    EXPECT_TRUE(std::all_of(hz.begin(), hz.end(), [](int f) { return f == 0; }));
}

TEST(WholeGame, LowercaseQOnTheLastOrderPageSkipsTheOtherGames) {
    PlayerDevice dev(
        kSeed, [](int) { return Move::quit; }, Leave::q_on_order_page);
    EXPECT_EQ(play(dev), 0);
    EXPECT_EQ(dev.text(1, 22, 12).find("Quennelbrook"), std::string::npos);
    EXPECT_NE(dev.screen_text().find("PRESS ANY KEY"), std::string::npos) << dev.screen_text();
    EXPECT_FALSE(dev.screen().cursor.hidden());
}

}  // namespace
}  // namespace oq::game::testing
