// Whole games of the plain edition through pipes, one table of transcripts: each a file of
// answer lines, the exit code and what the player reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "piped_game.hpp"

namespace oq::testing {
namespace {

// The opening screens of a new game with the start-up questions answered on the command line:
// the title, the instructions, the answer method (1: reveal the right answer); the order page
// follows.
const std::vector<std::string> kOpening = {"", "", "1"};
const std::vector<std::string> kSilentColour = {"--plain", "--color", "--no-sound"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> repeated(const std::string& line, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), line);
}

struct Transcript {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> input;
    int exit_code;
    bool saved_after;  // a saved game is left for the next start
};

void PrintTo(const Transcript& t, std::ostream* os) {
    *os << t.name;
}

class PlainGame : public ::testing::TestWithParam<Transcript> {};

TEST_P(PlainGame, PlaysTheFileOfAnswersAsWritten) {
    const Transcript& t = GetParam();
    StateHome state;
    const PipedGame game = play_piped(t.args, lines(t.input), state);
    EXPECT_EQ(game.exit_code, t.exit_code) << game.err;
    EXPECT_EQ(state.has_saved_game(), t.saved_after);
    EXPECT_EQ(game.out.find('\x1b'), std::string::npos) << "an escape sequence in plain text";
}

INSTANTIATE_TEST_SUITE_P(
    Games, PlainGame,
    ::testing::Values(
        Transcript{"q_on_the_order_page", kSilentColour, kOpening + std::vector<std::string>{"q"},
                   0, false},
        Transcript{"quit", kSilentColour, kOpening + std::vector<std::string>{"", "q", "y", "", ""},
                   0, false},
        // Answer 1 is right for a quarter of the bank only: the credits run out long before the
        // questions, and the remaining 1s dismiss the closing screens.
        Transcript{"credits_to_zero", kSilentColour, kOpening + repeated("1", 300), 0, false},
        Transcript{"end_of_input_mid_game", kSilentColour,
                   kOpening + std::vector<std::string>{"", "1", "", "2"}, 255, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainGame, AnEndedInputLeavesTheGameToGoOnWith) {
    StateHome state;
    const PipedGame first =
        play_piped(kSilentColour, lines(kOpening + std::vector<std::string>{"", "1", ""}), state);
    EXPECT_EQ(first.exit_code, 255);
    EXPECT_EQ(first.err,
              "orbitalquiz: the input ended; the game is saved and offered at the "
              "next start\n");
    ASSERT_TRUE(state.has_saved_game());
    // Going on: the saved game's question comes at once, and quitting ends it for good.
    const PipedGame second = play_piped(kSilentColour, lines({"y", "q", "y", "", ""}), state);
    EXPECT_EQ(second.exit_code, 0) << second.err;
    EXPECT_FALSE(state.has_saved_game());
}

}  // namespace
}  // namespace oq::testing
