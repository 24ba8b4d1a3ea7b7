// The real game under a hostile terminal, at the answer prompt: sizes down to 1x1, a storm of
// resizes, a 100 KB paste, escape sequences no key sends. The game must survive, show the same
// question intact once the terminal is 80x25 again, and still take an answer.
#include <random>
#include <string>

#include "game_in_pty.hpp"

namespace oq::testing {
namespace {

constexpr std::string_view kRightVerdict = "You got it right";

// The question is still waiting: the auto-answer key now gets the right-answer verdict. Pressed
// again if it lands in the flush that follows a rejected key.
void expect_still_answerable(PlayerSession& game) {
    bool answered = false;
    for (int attempt = 0; attempt < 5 && !answered; ++attempt) {
        game.press("K");
        answered = game.wait_for_text(kRightVerdict, 3s);
    }
    EXPECT_TRUE(answered) << game.screen().screen_text();
}

// Waits until the screen shows `expected` again (the game redraws after a resize or a flush).
void expect_same_question(PlayerSession& game, const std::string& expected) {
    const bool same = game.wait_until([&] { return question_screen(game) == expected; }, 10s);
    EXPECT_TRUE(same) << "expected:\n" << expected << "shown:\n" << question_screen(game);
}

class TerminalAbuse : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = start_game();
        ASSERT_TRUE(play_to_first_question(*game_)) << game_->screen().screen_text();
        game_->read_output(300ms);
        question_ = question_screen(*game_);
    }

    void TearDown() override {
        if (!game_) return;
        game_->read_output(50ms);
        // Nothing above ended it.
        EXPECT_FALSE(game_->wait_exit(0ms)) << "the game ended";
    }

    std::unique_ptr<PlayerSession> game_;
    std::string question_;
};

TEST_F(TerminalAbuse, ResizeTo1x1AndBackMidQuestion) {
    game_->resize(1, 1);
    game_->read_output(500ms);
    game_->resize(25, 80);
    expect_same_question(*game_, question_);
    expect_still_answerable(*game_);
}

TEST_F(TerminalAbuse, ResizeStorm) {
    std::mt19937 rng(8);
    std::uniform_int_distribution<int> rows(1, 120), cols(1, 300);
    for (int i = 0; i < 400; ++i) {
        game_->resize(rows(rng), cols(rng));
        // Keep reading, as a terminal does, so the game never blocks on a full terminal.
        game_->read_output(i % 10 == 0 ? 5ms : 0ms);
    }
    game_->resize(25, 80);
    expect_same_question(*game_, question_);
    expect_still_answerable(*game_);
}

TEST_F(TerminalAbuse, PasteOf100KilobytesOfKeys) {
    // Text without the keys the answer prompt takes (1-4, Q, K, Esc) or that would answer the
    // quit question (Y), nor the control characters that raise signals: every key is rejected.
    const std::string alphabet = "abcdefghijlmnoprstuvwxzABCDEFGHIJLMNOPRSTUVWXZ05678 9.,;:!?-\r\t";
    std::mt19937 rng(100);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string paste;
    while (paste.size() < 100 * 1024) {
        paste += alphabet[pick(rng)];
        if (paste.size() % 97 == 0) paste += "é";  // a character from beyond ASCII
    }
    // As fast as the terminal takes it, reading its output all the while.
    for (std::size_t at = 0; at < paste.size(); at += 2048) {
        game_->press(std::string_view(paste).substr(at, 2048));
        game_->read_output(1ms);
    }
    expect_same_question(*game_, question_);
    expect_still_answerable(*game_);
}

TEST_F(TerminalAbuse, UnknownEscapeSequencesAreSwallowedWhole) {
    // Each would answer the question if a digit 1-4 in it leaked out as a key, or ask the quit
    // question if its Esc did.
    const char* const sequences[] = {
        "\x1b[99~",                          // a tilde key no keyboard has
        "\x1b[1;2;3;4z",                     // an unknown final byte
        "\x1b[?64;1;2;4c",                   // device attributes
        "\x1b[>41;330;0c",                   // secondary device attributes
        "\x1b[<0;12;4M",                     // SGR mouse press
        "\x1b[<35;40;12m",                   // SGR mouse release
        "\x1b[200~",                         // bracketed paste, start
        "\x1b[201~",                         // and end
        "\x1b[I",                            // focus in
        "\x1b[O",                            // focus out
        "\x1b[2;4 q",                        // with an intermediate byte
        "\x1bO4z",                           // unknown SS3
        "\x1b[12;40;3R",                     // a position report
        "\x1b[?1;2$y",                       // a mode report
        "\x1b]11;rgb:1111/2222/3333\x1b\\",  // an OSC colour report
        "\x1bP1+r636f6c6f7273=323536\x07",   // a DCS capability reply
        "\x1b[1;2;3;4;5;6;7;8;9;0;1;2X",
    };
    for (const char* s : sequences) {
        game_->press(s);
        game_->read_output(20ms);
    }
    game_->read_output(300ms);
    expect_same_question(*game_, question_);
    EXPECT_FALSE(game_->screen().contains(kQuitQuestion));
    // All in one burst too, as a terminal's answers arrive.
    std::string burst;
    for (const char* s : sequences) burst += s;
    game_->press(burst);
    game_->read_output(300ms);
    expect_same_question(*game_, question_);
    expect_still_answerable(*game_);
}

}  // namespace
}  // namespace oq::testing
