// A whole run of the real game in a pseudo-terminal, as a player plays it: the start-up dialog,
// the title, the instructions, the answer method, the order page, one question answered, the next
// one quit, the end of the game, the order page again and the other-games screen.
#include <string>

#include "game_in_pty.hpp"

namespace oq::testing {
namespace {

constexpr std::string_view kNotFinished = " You have not yet finished ORBITALQUIZ! ";
constexpr std::string_view kSecondShowing = "liked";
constexpr std::string_view kSignOff = "Quennelbrook";

TEST(WholeRun, FromTheDialogToTheOtherGamesScreen) {
    auto game = start_game();
    ASSERT_TRUE(play_to_first_question(*game)) << game->screen().screen_text();
    EXPECT_EQ(game->text(2, 2, 22), "ORBITALQUIZ - VOLUME I");
    EXPECT_EQ(game->text(39, 2, 3), "  1") << "the turn count, not the question's number";

    // Answer 1: right or wrong, the verdict and the continue prompt follow.
    ASSERT_TRUE(advance(*game, kQuestionLabel, "1", kContinuePrompt))
        << game->screen().screen_text();
    const bool right = game->screen().contains("You got it right");
    EXPECT_TRUE(right || game->screen().contains("Wrong, you lost a credit"))
        << game->screen().screen_text();
    EXPECT_EQ(game->text(55, 2, 3), right ? "  1" : "  0");
    EXPECT_EQ(game->text(77, 2, 3), right ? " 20" : " 19");

    ASSERT_TRUE(advance(*game, kContinuePrompt, " ", kQuestionLabel));
    ASSERT_TRUE(game->wait_until([&] { return game->text(39, 2, 3) == "  2"; }))
        << game->screen().screen_text();

    ASSERT_TRUE(advance(*game, kQuestionLabel, "q", kQuitQuestion));
    EXPECT_EQ(game->text(30, 10, 1), "Q");
    ASSERT_TRUE(advance(*game, kQuitQuestion, "y", kEndPrompt)) << game->screen().screen_text();
    EXPECT_EQ(game->text(20, 5, 40), kNotFinished);
    const std::string rank = right ? "With 21 points, your rank is Captain's Yeoman!"
                                   : "With 19 points, your rank is Captain's Yeoman!";
    EXPECT_TRUE(game->screen().contains(rank)) << game->screen().screen_text();
    EXPECT_EQ(game->text(35, 10, 11), "References:");

    ASSERT_TRUE(advance(*game, kEndPrompt, " ", kOrderPrompt));
    EXPECT_TRUE(game->screen().contains(kSecondShowing)) << game->screen().screen_text();

    game->read_output(200ms);
    game->press(" ");
    ASSERT_TRUE(game->wait_for_text(kSignOff)) << game->screen().screen_text();
    const auto status = game->wait_exit(10s);
    ASSERT_TRUE(status) << game->screen().screen_text();
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(status->signal, 0);
}

}  // namespace
}  // namespace oq::testing
