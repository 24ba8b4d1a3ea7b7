// The real game playing another volume (--volume): its name in the status bar, and its saved
// game kept apart from ours, never offered under our volume and never lost to a game of it.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "game_in_pty.hpp"

namespace oq::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExample = std::string("--volume=") + OQ_SOURCE_DIR "/data/example-volume.txt";
constexpr std::string_view kGoOnQuestion = "Go on with the game left at question 3 (Y/N)? Y";

class StateFolder {
  public:
    StateFolder() {
        char pattern[] = "/tmp/oq-e2e-volume-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) path_ = pattern;
    }
    ~StateFolder() { fs::remove_all(path_); }
    Look look() const { return Look{.env = {{"XDG_STATE_HOME", path_.string()}}}; }
    fs::path our_save() const { return path_ / "orbitalquiz" / "saved-game"; }
    // The saved games kept for other volumes, one folder each.
    int other_saves() const {
        int found = 0;
        const fs::path volumes = path_ / "orbitalquiz" / "volumes";
        if (!fs::exists(volumes)) return 0;
        for (const auto& entry : fs::recursive_directory_iterator(volumes)) {
            found += entry.path().filename() == "saved-game";
        }
        return found;
    }

  private:
    fs::path path_;
};

// Answers the first two questions with 1 and leaves the third on screen.
bool answer_two(PlayerSession& game) {
    return advance(game, "Question:   1", "1", kContinuePrompt) &&
           advance(game, kContinuePrompt, " ", "Question:   2") &&
           advance(game, "Question:   2", "1", kContinuePrompt) &&
           advance(game, kContinuePrompt, " ", "Question:   3");
}

TEST(Volume, ASavedGameOfAnotherVolumeIsKeptApartAndOfferedOnlyUnderIt) {
    StateFolder state;
    {
        auto game = start_program(ORBITALQUIZ_PATH, kExample, state.look());
        ASSERT_TRUE(play_to_first_question(*game)) << game->screen().screen_text();
        EXPECT_EQ(game->text(2, 2, 24), "ORBITALQUIZ - VOLUME III");
        ASSERT_TRUE(answer_two(*game)) << game->screen().screen_text();
        game->hang_up();
        ASSERT_TRUE(game->wait_exit());
    }
    EXPECT_EQ(state.other_saves(), 1);
    EXPECT_FALSE(fs::exists(state.our_save()));

    // Our own volume does not offer it, and a game of ours leaves it where it is.
    {
        auto game = start_game(state.look());
        ASSERT_TRUE(play_to_first_question(*game)) << game->screen().screen_text();
        EXPECT_EQ(game->text(2, 2, 24), "ORBITALQUIZ - VOLUME I  ");
        ASSERT_TRUE(answer_two(*game)) << game->screen().screen_text();
        game->press("\x03");
        ASSERT_TRUE(game->wait_exit());
    }
    EXPECT_TRUE(fs::exists(state.our_save()));
    EXPECT_EQ(state.other_saves(), 1);

    // The volume's own game is offered again under it.
    auto game = start_program(ORBITALQUIZ_PATH, kExample, state.look());
    ASSERT_TRUE(game->wait_for_text(kGoOnQuestion)) << game->screen().screen_text();
    game->press("\x03");
    ASSERT_TRUE(game->wait_exit());
}

}  // namespace
}  // namespace oq::testing
