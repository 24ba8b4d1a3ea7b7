// The real game's saved game across runs: a terminal hung up at question 5 and the game started
// again, gone on with (Y) or forgotten (N); a second game while the first runs plays unsaved and
// says so after it ends; a damaged save is moved aside with one line.
#include <signal.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_in_pty.hpp"

namespace oq::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kGoOnQuestion = "Go on with the game left at question 5 (Y/N)? Y";

// A state folder shared by the runs of one test, removed after it.
class StateHome {
  public:
    StateHome() {
        char pattern[] = "/tmp/oq-e2e-state-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) path_ = pattern;
    }
    ~StateHome() { fs::remove_all(path_); }
    Look look() const { return Look{.env = {{"XDG_STATE_HOME", path_.string()}}}; }
    fs::path save() const { return path_ / "orbitalquiz" / "saved-game"; }

  private:
    fs::path path_;
};

std::string turn_shown(int turn) {
    const std::string number = std::to_string(turn);
    return "Question: " + std::string(3 - number.size(), ' ') + number;
}

// Answers questions `from` to `to` with 1 and goes on after each.
bool answer_turns(PlayerSession& game, int from, int to) {
    for (int turn = from; turn <= to; ++turn) {
        if (!advance(game, turn_shown(turn), "1", kContinuePrompt) ||
            !advance(game, kContinuePrompt, " ", turn_shown(turn + 1))) {
            return false;
        }
    }
    return game.wait_until([&] { return game.text(6, 12, 1) != " "; });
}

// The status line and the question with its answers: what must come back as it was.
std::string turn_view(const PlayerSession& game) {
    std::string out = game.text(1, 2, 80) + "\n";
    for (int row : {6, 7, 12, 14, 16, 18}) out += game.text(1, row, 80) + "\n";
    return out;
}

// A new game played to question 5, and its terminal closed there.
std::string hang_up_at_question_5(const StateHome& home) {
    auto game = start_game(home.look());
    EXPECT_TRUE(play_to_first_question(*game)) << game->screen().screen_text();
    EXPECT_TRUE(answer_turns(*game, 1, 4)) << game->screen().screen_text();
    game->settle();
    const std::string seen = turn_view(*game);
    game->hang_up();
    EXPECT_TRUE(game->wait_exit());
    EXPECT_TRUE(fs::exists(home.save()));
    return seen;
}

TEST(SavedGame, AfterAHangUpYGoesOnWithTheSameStatusAndQuestion) {
    StateHome home;
    const std::string left = hang_up_at_question_5(home);
    ASSERT_NE(left.find("Question:   5"), std::string::npos) << left;

    auto game = start_game(home.look());
    ASSERT_TRUE(advance(*game, kGoOnQuestion, "y", kQuestionLabel)) << game->screen().screen_text();
    ASSERT_TRUE(game->wait_until([&] { return game->text(6, 12, 1) != " "; }));
    game->settle();
    EXPECT_EQ(turn_view(*game), left);
    // The game goes on from there, and Ctrl-C keeps it for another time.
    ASSERT_TRUE(answer_turns(*game, 5, 5)) << game->screen().screen_text();
    game->press("\x03");
    ASSERT_TRUE(game->wait_exit());
    EXPECT_NE(std::ifstream(home.save()).peek(), EOF);
}

TEST(SavedGame, AfterAHangUpNStartsAFreshGameAndLeavesNoFile) {
    StateHome home;
    hang_up_at_question_5(home);

    auto game = start_game(home.look());
    ASSERT_TRUE(advance(*game, kGoOnQuestion, "n", kColourQuestion))
        << game->screen().screen_text();
    EXPECT_FALSE(fs::exists(home.save()));
    ASSERT_TRUE(play_to_first_question(*game)) << game->screen().screen_text();
    EXPECT_NE(game->text(1, 2, 80).find("Question:   1    Correct:   0     Bonus Credits: 20"),
              std::string::npos)
        << game->text(1, 2, 80);
    game->press("\x03");
    ASSERT_TRUE(game->wait_exit());
    EXPECT_FALSE(fs::exists(home.save()))
        << "nothing answered, nothing saved:\n"
        << std::ifstream(home.save()).rdbuf() << game->screen().screen_text();
}

TEST(SavedGame, ASecondGameAtOncePlaysUnsavedAndSaysSoAfterwards) {
    StateHome home;
    auto first = start_game(home.look());
    ASSERT_TRUE(first->wait_for_text(kColourQuestion));

    auto second = start_game(home.look());
    ASSERT_TRUE(second->wait_for_text(kColourQuestion)) << "no saved game offered";
    second->press("\x03");
    ASSERT_TRUE(second->wait_exit());
    EXPECT_TRUE(
        second->screen().contains("orbitalquiz: another game is running; this game was not saved"))
        << second->screen().screen_text();
}

TEST(SavedGame, ADamagedSaveIsMovedAsideWithOneLineAfterTheGame) {
    StateHome home;
    hang_up_at_question_5(home);
    {
        // One number changed, as a failing disk might: the checksum no longer fits.
        std::stringstream text;
        text << std::ifstream(home.save()).rdbuf();
        std::string damaged = text.str();
        damaged[damaged.find("credits ") + 8] ^= 1;
        std::ofstream(home.save()) << damaged;
    }
    auto game = start_game(home.look());
    ASSERT_TRUE(game->wait_for_text(kColourQuestion)) << game->screen().screen_text();
    game->press("\x03");
    ASSERT_TRUE(game->wait_exit());
    // A long message (it names the folder) goes on in indented lines of at most 80 columns:
    // joined again, it reads as the program said it.
    std::string said = game->output();
    for (std::size_t at = said.find("\r\n  "); at != std::string::npos;
         at = said.find("\r\n  ", at)) {
        said.replace(at, 4, " ");
    }
    EXPECT_NE(said.find("orbitalquiz: the saved game could not be used (checksum "
                        "does not match); it was moved to " +
                        home.save().string() + ".bad and a new game started\r\n"),
              std::string::npos)
        << game->output();
    EXPECT_TRUE(fs::exists(home.save().string() + ".bad"));
    EXPECT_FALSE(fs::exists(home.save()));
}

}  // namespace
}  // namespace oq::testing
