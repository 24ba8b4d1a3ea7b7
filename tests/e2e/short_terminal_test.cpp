// The real game on terminals shorter than 25 rows that do not grow when asked (as under tmux):
// played at 80x24 with one row without text left out of every screen, and its last screen left on
// the player's screen without that row; at 80x23 and the shortest height, screen after screen.
#include <string>
#include <string_view>
#include <utility>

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

// Shorter still: tmux's 80x23 inside a default terminal, and the shortest the game takes. Every
// screen of a whole game shows its texts; a row less brings the notice naming the size needed.
TEST(ShortTerminal, EveryScreenOfAGameShowsItsTextsAtTmuxsHeightAndTheShortest) {
    for (const int rows : {23, 21}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        auto game = start_game(Look{.rows = rows, .cols = 80});
        const std::pair<std::string_view, std::string_view> steps[] = {
            {kColourQuestion, "c"}, {kSoundQuestion, "n"},  {kTitleCredit, " "},
            {kPressAnyKey, " "},    {kMethodPrompt, "1"},   {kOrderPrompt, " "},
            {kQuestionLabel, "1"},  {kContinuePrompt, " "}, {kQuestionLabel, "Q"},
            {kQuitQuestion, "y"},   {kEndPrompt, " "},      {kOrderPrompt, " "},
        };
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            const auto [shown, key] = steps[i];
            const std::string_view next =
                i + 1 < std::size(steps) ? steps[i + 1].first : "Have a nice day,";
            ASSERT_TRUE(advance(*game, shown, key, next)) << game->screen().screen_text();
        }
        const auto status = game->wait_exit();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->code, 0);
        EXPECT_TRUE(game->screen().contains("Quennelbrook")) << game->screen().screen_text();
    }
    auto too_short = start_game(Look{.rows = 20, .cols = 80});
    EXPECT_TRUE(too_short->wait_for_text("needs a terminal of at least 80x21."))
        << too_short->screen().screen_text();
    EXPECT_TRUE(too_short->screen().contains("This one is 80x20."));
}

}  // namespace
}  // namespace oq::testing
