// Whole games of the plain edition through pipes, one table of transcripts: each a file of
// answer lines, the exit code and what the player reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
    // Lines the player reads, whole and in this order, among the others; the last is the last
    // line printed.
    std::vector<std::string> reads;
};

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        out.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) out.push_back(text.substr(start) + " (no line end)");
    return out;
}

// Each of `reads` in `printed`, in order; the last of them last.
::testing::AssertionResult reads_in_order(const std::vector<std::string>& printed,
                                          const std::vector<std::string>& reads) {
    auto at = printed.begin();
    for (const std::string& line : reads) {
        at = std::find(at, printed.end(), line);
        if (at == printed.end()) return ::testing::AssertionFailure() << "missing: " << line;
        ++at;
    }
    if (!reads.empty() && (printed.empty() || printed.back() != reads.back())) {
        return ::testing::AssertionFailure() << "last line: " << printed.back();
    }
    return ::testing::AssertionSuccess();
}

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
    EXPECT_TRUE(reads_in_order(split_lines(game.out), t.reads)) << game.out;
}

// A megabyte of bytes of every kind but the line end, as a binary file piped in by mistake gives.
std::string binary_line() {
    std::string line(1 << 20, '\0');
    for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>((i * 131 + 7) % 256);
    std::replace(line.begin(), line.end(), '\n', '\x1a');
    return line;
}

const std::vector<std::string> kOrderPagePrompt = {"PRESS ANY KEY. [Enter, or q to quit]"};
const std::vector<std::string> kClosing = {"References:", "Press any key to end game. [Enter]",
                                           "PRESS ANY KEY. [Enter, or q to quit]",
                                           "Have a nice day,", "Quennelbrook"};

INSTANTIATE_TEST_SUITE_P(
    Games, PlainGame,
    ::testing::Values(
        Transcript{"q_on_the_order_page", kSilentColour, kOpening + std::vector<std::string>{"q"},
                   0, false,
                   std::vector<std::string>{"Press any key. [Enter]", "CHOOSE THE ANSWER METHOD",
                                            "THE CORRECT ANSWER WILL BE REVEALED ON MISSED "
                                            "QUESTIONS."} +
                       kOrderPagePrompt},
        Transcript{"quit", kSilentColour, kOpening + std::vector<std::string>{"", "q", "y", "", ""},
                   0, false,
                   std::vector<std::string>{"Question 1. Correct 0. Credits 20.",
                                            "Are you sure you want to quit (Y/N)? [Enter: No]",
                                            "You have not yet finished ORBITALQUIZ!",
                                            "With 20 points, your rank is Captain's Yeoman!"} +
                       kClosing},
        // Answer 1 is right for a quarter of the bank only: the credits run out long before the
        // questions, and the remaining 1s dismiss the closing screens.
        Transcript{"credits_to_zero", kSilentColour, kOpening + repeated("1", 300), 0, false,
                   std::vector<std::string>{"Wrong, you lost a credit ... and you lost the game!",
                                            "You have not yet finished ORBITALQUIZ!"} +
                       kClosing},
        // The auto-answer key answers every question right: the whole game, to its end.
        Transcript{"every_question_with_the_auto_answer_key", kSilentColour,
                   kOpening + repeated("", 1) + repeated("k\n", 100) + repeated("", 2), 0, false,
                   std::vector<std::string>{"Question 100. Correct 99. Credits 29.",
                                            "Congratulations, you have completed ORBITALQUIZ!"} +
                       kClosing},
        // Whatever a line holds, its first character is one key: a megabyte of binary bytes and
        // invalid UTF-8 go on past a page, Ctrl-Z takes the answer method's default, a NUL is
        // refused as an answer, and an arrow typed into a line reads as Esc: quit, declined.
        Transcript{"bad_input",
                   kSilentColour,
                   {binary_line(), "\xff\xfe\xc3", "\x1a", "", std::string(3, '\0'), "\x1b[A", "n",
                    "q", "y", "", ""},
                   0,
                   false,
                   std::vector<std::string>{"THE CORRECT ANSWER WILL BE REVEALED ON MISSED "
                                            "QUESTIONS.",
                                            "Are you sure you want to quit (Y/N)? [Enter: No]",
                                            "Are you sure you want to quit (Y/N)? [Enter: No]",
                                            "You have not yet finished ORBITALQUIZ!"} +
                       kClosing},
        Transcript{"end_of_input_mid_game",
                   kSilentColour,
                   kOpening + std::vector<std::string>{"", "k", "", "k"},
                   255,
                   true,
                   {"Question 2. Correct 1. Credits 20.", "You got it right!",
                    "Press any key to continue. [Enter]"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The text of the question under a status line, or nothing.
std::string question_after(const std::string& out, const std::string& status) {
    const std::vector<std::string> printed = split_lines(out);
    const auto at = std::find(printed.begin(), printed.end(), status);
    return at == printed.end() || at + 1 == printed.end() ? std::string() : *(at + 1);
}

TEST(PlainGame, AnEndedInputLeavesTheGameToGoOnWithAtTheSameQuestion) {
    StateHome state;
    const PipedGame first =
        play_piped(kSilentColour, lines(kOpening + std::vector<std::string>{"", "k", ""}), state);
    EXPECT_EQ(first.exit_code, 255);
    EXPECT_EQ(first.err,
              "orbitalquiz: the input ended; the game is saved and offered at the next start\n");
    ASSERT_TRUE(state.has_saved_game());
    const std::string status = "Question 2. Correct 1. Credits 20.";
    const std::string waiting = question_after(first.out, status);
    ASSERT_FALSE(waiting.empty()) << first.out;

    // Going on: the question left waiting comes at once, and quitting ends the game for good.
    const PipedGame second = play_piped(kSilentColour, lines({"y", "q", "y", "", ""}), state);
    EXPECT_EQ(second.exit_code, 0) << second.err;
    EXPECT_TRUE(
        second.out.starts_with("Go on with the game left at question 2 (Y/N)? "
                               "[Enter: Yes]\n" +
                               status + "\n"))
        << second.out;
    EXPECT_EQ(question_after(second.out, status), waiting);
    EXPECT_FALSE(state.has_saved_game());
}

TEST(PlainGame, WithSoundOnTheSpeakerPlaysAndTheGameEndsAsWithout) {
    StateHome state;
    const PipedGame game = play_piped(
        {"--plain", "--color", "--sound"},
        lines(kOpening + std::vector<std::string>{"", "k", "", "q", "y", "", ""}), state);
    EXPECT_EQ(game.exit_code, 0);
    EXPECT_EQ(game.err, "") << "the speaker could not play";
    EXPECT_NE(game.out.find("\nYou got it right!\n"), std::string::npos) << game.out;
}

TEST(PlainGame, AnotherVolumeIsPlayedAndSavedApartFromOurs) {
    StateHome state;
    const PipedGame game =
        play_piped(kSilentColour + std::vector<std::string>{"--volume", OQ_SOURCE_DIR
                                                            "/data/example-volume.txt"},
                   lines(kOpening + std::vector<std::string>{"", "k", ""}), state);
    EXPECT_EQ(game.exit_code, 255) << game.err;
    for (const char* line :
         {"\nORBITALQUIZ - VOLUME III\n", "\nQuestion 2. Correct 1. Credits 20.\n"}) {
        EXPECT_NE(game.out.find(line), std::string::npos) << line << game.out;
    }
    EXPECT_FALSE(state.has_saved_game());
    int volume_saves = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(state.path())) {
        volume_saves += entry.path().filename() == "saved-game" &&
                        entry.path().parent_path().parent_path().filename() == "volumes";
    }
    EXPECT_EQ(volume_saves, 1);
}

TEST(PlainGame, AClosedStandardInputEndsAtTheFirstQuestionAsAnEmptyOneDoes) {
    StateHome state;
    const PipedGame game = play_piped(kSilentColour, std::nullopt, state);
    EXPECT_EQ(game.exit_code, 255);
    EXPECT_EQ(game.out.substr(game.out.rfind('\n', game.out.size() - 2) + 1),
              "Press any key. [Enter]\n");
}

TEST(PlainGame, AReaderThatGoesAwayEndsTheGameQuietlyWithTheSaveKept) {
    StateHome state;
    // After the first answer, keys the question refuses: each asks again, for ever, far more
    // than a pipe holds. The reader leaves once the second question has come.
    const PipedGame game =
        play_piped(kSilentColour,
                   lines(kOpening + std::vector<std::string>{"", "k", ""} + repeated("5", 200'000)),
                   state, 3400);
    EXPECT_EQ(game.exit_code, 1);
    EXPECT_EQ(game.err, "");
    EXPECT_TRUE(state.has_saved_game());
}

}  // namespace
}  // namespace oq::testing
