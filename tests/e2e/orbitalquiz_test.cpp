// The real orbitalquiz in an 80x25 pseudo-terminal, played as a player would: what appears where,
// in which colours, how keys answer, and how the terminal is left.
#include <string>

#include "e2e_support.hpp"

namespace oq::testing {
namespace {

std::unique_ptr<PlayerSession> start_game(const Look& look = {}) {
    return start_program(ORBITALQUIZ_PATH, "", look);
}

constexpr const char* kTitle = "ORBITALQUIZ - VOLUME I";
constexpr const char* kColourQuestion = "Color or Monochrome (C/M)? C";
constexpr const char* kSoundQuestion = "Do you want sound ON (Y/N)? Y";

TEST(Orbitalquiz, StartUpDialogAsThePlayerSeesIt) {
    auto game = start_game();
    ASSERT_TRUE(game->wait_for_text(kColourQuestion)) << game->screen().screen_text();
    game->settle();  // past the flush of typed-ahead keys: the game now waits for the answer
    EXPECT_EQ(game->text(29, 2, 22), kTitle);
    EXPECT_TRUE(looks_like(game->cell(29, 2).fg, kVga[15]));
    EXPECT_TRUE(looks_like(game->cell(29, 2).bg, kVga[0]));
    EXPECT_FALSE(game->cell(29, 2).default_bg);
    EXPECT_EQ(game->text(26, 10, 28), kColourQuestion);
    EXPECT_TRUE(looks_like(game->cell(26, 10).fg, kVga[9]));
    // The block cursor sits on the default answer.
    EXPECT_TRUE(game->screen().cursor_visible());
    EXPECT_EQ(game->screen().cursor_shape(), 1);
    EXPECT_EQ(game->screen().cursor_x(), 53);
    EXPECT_EQ(game->screen().cursor_y(), 10);

    game->press("c");
    ASSERT_TRUE(game->wait_for_text(kSoundQuestion)) << game->screen().screen_text();
    EXPECT_EQ(game->text(26, 14, 29), kSoundQuestion);
    EXPECT_FALSE(game->screen().contains(kColourQuestion));
}

TEST(Orbitalquiz, ArrowKeyAnswersAsEscAndItsScanCodeIsNotASecondAnswer) {
    auto game = start_game();
    ASSERT_TRUE(game->wait_for_text(kColourQuestion));
    game->settle();         // past the flush of typed-ahead keys: the game now waits for the answer
    game->press("\x1b[A");  // Esc + 72: Esc takes the default, the 72 ('H') is flushed
    ASSERT_TRUE(game->wait_for_text(kSoundQuestion));
    game->settle(500ms);
    EXPECT_TRUE(game->screen().contains(kSoundQuestion)) << game->screen().screen_text();
}

TEST(Orbitalquiz, BorderColourAroundTheScreenOnALargerTerminal) {
    auto game = start_game(Look{.rows = 31, .cols = 100});
    ASSERT_TRUE(game->wait_for_text(kColourQuestion));
    game->settle();
    EXPECT_EQ(game->text(10 + 29, 3 + 2, 22), kTitle);
    EXPECT_TRUE(looks_like(game->cell(1, 1).bg, kVga[4])) << "the dialog's border is red";
    EXPECT_TRUE(looks_like(game->cell(100, 31).bg, kVga[4]));
}

TEST(Orbitalquiz, CtrlCEndsWith255AndTheTerminalRestored) {
    auto game = start_game();
    ASSERT_TRUE(game->wait_for_text(kColourQuestion));
    game->press("\x03");
    const auto status = game->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 255);
    expect_terminal_restored(*game);
    EXPECT_TRUE(game->screen().contains("^C")) << game->screen().screen_text();
}

// Without a terminal on both sides, or on a terminal that cannot move its cursor, the game is
// played in plain text, and a line says how to get the full screen; the terminal is never
// switched to the game's screen.
TEST(Orbitalquiz, PlaysInPlainTextWhereTheFullScreenCannotBeShown) {
    struct Case {
        const char* term;
        bool stdin_not_a_terminal;
        const char* notice;
    };
    for (const Case& c :
         {Case{"xterm-256color", true, "plain text (not on a terminal)"},
          Case{"dumb", false,
               "plain text (TERM=dumb); the full screen needs a terminal like xterm"},
          Case{"", false, "plain text (TERM is not set); set TERM for the full screen"}}) {
        SessionOptions options;
        options.argv = {ORBITALQUIZ_PATH};
        options.term = c.term;
        options.stdin_not_a_terminal = c.stdin_not_a_terminal;
        PlayerSession game(options);
        if (!c.stdin_not_a_terminal) {
            ASSERT_TRUE(game.wait_for_text("orbitalquiz: plain text")) << c.term;
            game.press("\x04");  // Ctrl-D: the input ends, as Ctrl-Break ends the game
        }
        const auto status = game.wait_exit();
        ASSERT_TRUE(status) << c.term;
        EXPECT_EQ(status->code, 255) << c.term;
        EXPECT_TRUE(game.screen().contains(std::string("orbitalquiz: ") + c.notice))
            << c.term << "\n"
            << game.screen().screen_text();
        EXPECT_EQ(game.output().find('\x1b'), std::string::npos) << "the terminal was touched";
    }
}

TEST(Orbitalquiz, RefusesATerminalTypeItDoesNotKnow) {
    auto game = start_game(Look{.term = "no-such-terminal-type"});
    const auto status = game->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 1);
    EXPECT_TRUE(game->screen().contains("\"no-such-terminal-type\""))
        << game->screen().screen_text();
    // What to do about it, beside the complaint.
    EXPECT_NE(game->output().find("TERM=xterm-256color"), std::string::npos) << game->output();
    EXPECT_EQ(game->output().find('\x1b'), std::string::npos) << "the terminal was touched";
}

}  // namespace
}  // namespace oq::testing
