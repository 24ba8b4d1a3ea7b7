// The real game's saved game across runs: a terminal hung up at question 5 and the game started
// again, gone on with (Y) or forgotten (N); a damaged save kept aside, a second game and a folder
// that cannot be made, each told in the start-up dialog and after the game.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
    const fs::path& path() const { return path_; }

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

// Rows 18 to 24 of the start-up dialog, where its notices stand, as one text.
std::string dialog_notices(const PlayerSession& game) {
    std::string said;
    for (int row = 18; row <= 24; ++row) {
        std::string line = game.text(1, row, 80);
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) said += (said.empty() ? "" : " ") + line;
    }
    return said;
}

// What the program wrote, its long lines (indented where they go on) joined again.
std::string joined_output(const PlayerSession& game) {
    std::string said = game.output();
    for (std::size_t at = said.find("\r\n  "); at != std::string::npos;
         at = said.find("\r\n  ", at)) {
        said.replace(at, 4, " ");
    }
    return said;
}

// A save whose checksum does not match, as one damaged on disk reads.
constexpr const char* kDamagedSave =
    "OrbitalQuiz saved game\nversion 1\nquestions_asked 4\nchecksum 00000000\n";

void put_save(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

struct NoticeCase {
    std::string name;
    // Sets the state folder up; may start a game that holds it, kept until the case ends.
    std::function<std::unique_ptr<PlayerSession>(const StateHome&)> before;
    // The state folder the game is given (empty: the home's own).
    std::function<std::string(const StateHome&)> state_home;
    std::function<std::string(const StateHome&)> notice;      // in the start-up dialog
    std::function<std::string(const StateHome&)> after_game;  // the line after the game
};

const NoticeCase kNoticeCases[] = {
    {"a damaged save",
     [](const StateHome& home) {
         put_save(home.save(), kDamagedSave);
         return nullptr;
     },
     {},
     [](const StateHome&) {
         return "Your saved game could not be read (checksum does not match); it is kept as "
                "saved-game.bad. A new game starts.";
     },
     [](const StateHome& home) {
         return "orbitalquiz: the saved game could not be used (checksum does not match); it "
                "was moved to " +
                home.save().string() + ".bad and a new game started\r\n";
     }},
    {"an eleventh damaged save",
     [](const StateHome& home) {
         put_save(home.save(), kDamagedSave);
         for (int n = 1; n <= 10; ++n) {
             put_save(home.save().string() + (n == 1 ? ".bad" : ".bad-" + std::to_string(n)),
                      "kept\n");
         }
         // The fourth is the oldest game of them all.
         const timespec long_ago[2] = {{1, 0}, {1, 0}};
         ::utimensat(AT_FDCWD, (home.save().string() + ".bad-4").c_str(), long_ago, 0);
         return nullptr;
     },
     {},
     [](const StateHome&) {
         return "Your saved game could not be read (checksum does not match); it is kept as "
                "saved-game.bad-4. A new game starts. Only 10 unreadable saved games are kept: "
                "the oldest, kept as saved-game.bad-4, was removed to make room.";
     },
     [](const StateHome& home) {
         return "orbitalquiz: only 10 saved games that could not be used are kept: the oldest, " +
                home.save().string() + ".bad-4, was removed\r\n";
     }},
    {"a second game",
     [](const StateHome& home) {
         auto first = start_game(home.look());
         EXPECT_TRUE(first->wait_for_text(kColourQuestion));
         return first;
     },
     {},
     [](const StateHome&) { return "Another game is running: this one will not be saved."; },
     [](const StateHome&) {
         return "orbitalquiz: another game is running; this game was not saved\r\n";
     }},
    {"a state folder that cannot be made",
     [](const StateHome& home) {
         std::ofstream(home.path() / "a-file") << "in the way\n";
         return nullptr;
     },
     [](const StateHome& home) { return (home.path() / "a-file").string(); },
     [](const StateHome& home) {
         return "Your game will not be saved: " + (home.path() / "a-file").string() +
                "/orbitalquiz cannot be created (Not a directory).";
     },
     [](const StateHome& home) {
         return "orbitalquiz: the game was not saved: cannot create " +
                (home.path() / "a-file").string() + "/orbitalquiz: Not a directory\r\n";
     }},
};

// Each problem with the saved game is told in the start-up dialog, under its first question, and
// again after the game, for the terminal's scrollback.
TEST(SavedGame, ProblemsAreToldInTheStartUpDialogAndAfterTheGame) {
    for (const NoticeCase& c : kNoticeCases) {
        SCOPED_TRACE(c.name);
        const StateHome home;
        const auto holder = c.before(home);
        Look look = home.look();
        if (c.state_home) look.env = {{"XDG_STATE_HOME", c.state_home(home)}};
        auto game = start_game(look);
        ASSERT_TRUE(game->wait_for_text(kColourQuestion)) << game->screen().screen_text();
        game->settle();
        EXPECT_EQ(dialog_notices(*game), c.notice(home)) << game->screen().screen_text();
        game->press("\x03");
        ASSERT_TRUE(game->wait_exit());
        EXPECT_NE(joined_output(*game).find(c.after_game(home)), std::string::npos)
            << game->output();
    }
}

}  // namespace
}  // namespace oq::testing
