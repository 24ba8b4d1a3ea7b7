// The real game on an 80x24 terminal that does not grow when asked (as under tmux): played with
// one row without text left out of every screen, and its last screen left on the player's screen
// without that row.
#include <string>

#include "game_in_pty.hpp"

namespace oq::testing {
namespace {

TEST(ShortTerminal, GameIsPlayedInTwentyFourRowsAndItsLastScreenStays) {
    auto game = start_game(Look{.rows = 24, .cols = 80});
    ASSERT_TRUE(advance(*game, kColourQuestion, "c", kSoundQuestion) &&
                advance(*game, kSoundQuestion, "n", kTitleCredit) &&
                advance(*game, kTitleCredit, " ", kPressAnyKey) &&
                advance(*game, kPressAnyKey, " ", kMethodPrompt) &&
                advance(*game, kMethodPrompt, "1", kOrderPrompt) &&
                advance(*game, kOrderPrompt, " ", kQuestionLabel))
        << game->screen().screen_text();
    // The first answer, on screen row 12, shows on terminal row 11.
    ASSERT_TRUE(game->wait_until([&] { return game->text(6, 11, 1) != " "; }));
    EXPECT_NE(game->output().find("\x1b[8;25;80t"), std::string::npos) << "never asked to grow";
    game->settle();
    // The question screen without its blank row 4: the frame from the top, the legend and the
    // bottom edge on the last two rows.
    const TerminalView& shown = game->screen();
    EXPECT_EQ(game->text(1, 1, 2), "\u2552\u2550") << shown.screen_text();
    EXPECT_EQ(game->text(34, 4, 14), "Your question:") << shown.screen_text();
    EXPECT_EQ(game->text(2, 9, 27), "Which answer do you choose:") << shown.screen_text();
    EXPECT_NE(shown.row(23).find("to pick your answer."), std::string::npos) << shown.screen_text();
    EXPECT_EQ(game->text(1, 24, 2), "\u2558\u2550") << shown.screen_text();

    ASSERT_TRUE(advance(*game, kQuestionLabel, "Q", kQuitQuestion));
    ASSERT_TRUE(advance(*game, kQuitQuestion, "y", kEndPrompt));
    ASSERT_TRUE(advance(*game, kEndPrompt, " ", kOrderPrompt));
    game->read_output(200ms);
    game->press(" ");
    const auto status = game->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    expect_terminal_restored(*game);

    // The other-games screen without its blank row 3: the headings follow the two title rows.
    EXPECT_EQ(game->text(29, 1, 22), "ORBITALQUIZ - VOLUME I") << shown.screen_text();
    EXPECT_EQ(game->text(26, 2, 29), "An Ombrex Software Production") << shown.screen_text();
    EXPECT_NE(shown.row(3).find_first_not_of(' '), std::string::npos) << shown.screen_text();
    EXPECT_EQ(game->text(1, 21, 12), "Quennelbrook") << shown.screen_text();
    EXPECT_EQ(shown.cursor_y(), 22);
    EXPECT_EQ(shown.cursor_x(), 1);
}

}  // namespace
}  // namespace oq::testing
