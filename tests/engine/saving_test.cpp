// Whole games with a saved game kept in memory: saved after every answer and on a declined quit,
// offered at the next start, gone on with exactly where it was left, forgotten when the game ends
// or the player starts afresh, and a bad one set aside with a new game instead.
#include "engine/saving.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/scripted/memory_save_store.hpp"
#include "engine/run_game.hpp"
#include "screens/presentation.hpp"
#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

using console::MemorySaveStore;

constexpr std::uint64_t kSeed = 20260520;

// A whole save that lists a question twice.
std::string resealed_sample_with_repeat() {
    return seal_saved_game(
        "OrbitalQuiz saved game\nversion 1\nquestions_asked 2\nawaiting_answer 0\n"
        "correct_count 2\ncredits 20\nasked 7 7\ncolor_history 3 9 12 5\ncolor_mode 1\n"
        "sound_on 1\nreveal_answer 1\nassisted 0\nrandom_state 0000000000000001\n");
}

// Wrong at every fifth turn, right otherwise: enough credits to complete the game.
Move mixed(int turn) {
    return turn % 5 == 0 ? Move::wrong : Move::right;
}

// What the player sees of a turn: the status numbers and the question lines.
struct TurnView {
    std::string status;
    std::string question;
    friend bool operator==(const TurnView&, const TurnView&) = default;
};

TurnView view_of(const console::ScriptedDevice& dev) {
    return {dev.text(29, 2, 51), dev.row(6) + "\n" + dev.row(7)};
}

// Plays a new game until question `stop_at` is on screen, then breaks off (Ctrl-C, as a hang-up
// would): the game saved so far stays in `store`. Gives what the player saw at that question.
TurnView interrupt_at(MemorySaveStore& store, int stop_at,
                      const std::function<void(PlayerDevice&)>& at_stop = {}) {
    PlayerDevice dev(kSeed, mixed);
    script_opening(dev.keys());
    TurnView seen;
    dev.at_each_question = [&](int turn) {
        if (turn != stop_at) return;
        seen = view_of(dev);
        if (at_stop) at_stop(dev);
        dev.keys().ctrl_break_after_wait(50);
    };
    EXPECT_EQ(run_game(dev, {}, {}, &store), 255);
    return seen;
}

// Plays on from the saved game in `store`: the player answers Y, then plays to the end, or
// breaks off at question `stop_at`. Gives what the player saw at the first question.
TurnView go_on(MemorySaveStore& store, const StartupAnswers& given = {}, int stop_at = 0,
               const TurnObserver& after_turn = {}) {
    // Another day, another clock: only the saved game decides what comes next.
    PlayerDevice dev(kSeed + 99, mixed);
    dev.keys().after_wait(300, 'y');
    std::optional<TurnView> first_seen;
    dev.at_each_question = [&](int turn) {
        if (!first_seen) first_seen = view_of(dev);
        if (turn == stop_at) dev.keys().ctrl_break_after_wait(50);
    };
    EXPECT_EQ(run_game(dev, given, after_turn, &store), stop_at == 0 ? 0 : 255);
    return first_seen.value_or(TurnView{});
}

TEST(SavedGames, AnInterruptedGameGoesOnAtTheSameQuestionAndPlaysToItsEnd) {
    MemorySaveStore store;
    const TurnView left = interrupt_at(store, 6);
    ASSERT_TRUE(store.saved);
    EXPECT_EQ(store.stores, 5) << "one save for each answer";
    EXPECT_EQ(left.status.substr(0, 13), "Question:   6");

    EXPECT_EQ(go_on(store), left);
    EXPECT_FALSE(store.saved) << "a completed game leaves no save";
}

TEST(SavedGames, TheDialogAsksFirstInItsOwnStyle) {
    MemorySaveStore store;
    interrupt_at(store, 6);
    GameHarness h;
    h.game.saves = &store;
    ASSERT_TRUE(h.run_until_waiting([&] { startup_dialog(h.game, {}, 6); }));
    const std::string question = "Go on with the game left at question 6 (Y/N)? Y";
    const int column = 40 - static_cast<int>(question.size()) / 2;
    EXPECT_EQ(h.dev.text(29, 2, 22), "ORBITALQUIZ - VOLUME I");
    EXPECT_EQ(h.dev.text(column, 10, static_cast<int>(question.size())), question);
    EXPECT_EQ(h.dev.attr(column, 10), 0x09);  // light blue on black, as the other questions
    const console::Frame& shown = h.dev.screen();
    EXPECT_EQ(shown.cursor_x, column + static_cast<int>(question.size()) - 1);
    EXPECT_EQ(shown.cursor_y, 10);
    EXPECT_EQ(shown.cursor, (console::CursorShape{0, 8}));  // the block, on the Y
}

TEST(SavedGames, ADeclinedQuitSavesTheQuestionOnScreenWhichIsAskedAgain) {
    MemorySaveStore store;
    const TurnView left =
        interrupt_at(store, 1, [](PlayerDevice& dev) { dev.keys().type("qn", 300); });
    ASSERT_TRUE(store.saved) << "declining to quit saves even before the first answer";
    const LoadedGame loaded = read_saved_game(*store.saved);
    ASSERT_TRUE(loaded.game) << loaded.problem;
    EXPECT_NE(loaded.game->awaiting_answer, 0);
    EXPECT_EQ(loaded.game->resumes_at(), 1);

    // Screen and sound given for this run win over the saved ones.
    bool checked = false;
    const TurnView first =
        go_on(store, {.color_mode = false, .sound_on = false, .start_afresh = false}, 2,
              [&](const Game& game) {
                  checked = true;
                  EXPECT_FALSE(game.state.color_mode);
                  EXPECT_FALSE(game.state.sound_on);
              });
    EXPECT_EQ(first, left);
    EXPECT_TRUE(checked);
}

TEST(SavedGames, NForgetsTheSavedGameAndTheUsualQuestionsFollow) {
    MemorySaveStore store;
    interrupt_at(store, 4);
    GameHarness h;
    h.game.saves = &store;
    h.dev.keys().after_wait(300, 'n');
    ASSERT_TRUE(h.run_until_waiting([&] { startup_dialog(h.game, {}, 4); }));
    EXPECT_FALSE(store.saved) << "forgotten at once";
    EXPECT_EQ(h.dev.row(10),
              std::string(25, ' ') + "Color or Monochrome (C/M)? C" + std::string(27, ' '));

    PlayerDevice dev(kSeed, mixed);
    dev.keys().after_wait(300, 'n');
    script_opening(dev.keys());
    TurnView first;
    dev.at_each_question = [&](int) {
        first = view_of(dev);
        dev.keys().ctrl_break_after_wait(50);
    };
    interrupt_at(store, 4);
    EXPECT_EQ(run_game(dev, {}, {}, &store), 255);
    EXPECT_EQ(first.status, "Question:   1    Correct:   0     Bonus Credits: 20");
    EXPECT_FALSE(store.saved);
}

TEST(SavedGames, StartingAfreshForgetsTheSavedGameWithoutAsking) {
    MemorySaveStore store;
    interrupt_at(store, 4);
    PlayerDevice dev(kSeed, [](int) { return Move::quit; });
    script_opening(dev.keys());  // its first key answers the colour question
    StartupAnswers afresh;
    afresh.start_afresh = true;
    EXPECT_EQ(run_game(dev, afresh, {}, &store), 0);
    EXPECT_EQ(dev.turns_answered(), 1);
    EXPECT_FALSE(store.saved);
}

TEST(SavedGames, ABadSaveIsSetAsideWithItsReasonAndANewGameStarts) {
    MemorySaveStore store(resealed_sample_with_repeat());
    PlayerDevice dev(kSeed, [](int) { return Move::quit; });
    script_opening(dev.keys());
    TurnView first;
    dev.at_each_question = [&](int) { first = view_of(dev); };
    EXPECT_EQ(run_game(dev, {}, {}, &store), 0);
    EXPECT_EQ(first.status, "Question:   1    Correct:   0     Bonus Credits: 20");
    EXPECT_EQ(store.problem, "a question listed twice");
    EXPECT_EQ(store.set_aside_text, resealed_sample_with_repeat());
}

TEST(SavedGames, EveryEndingForgetsTheSave) {
    const std::pair<const char*, PlayerDevice::Plan> endings[] = {
        {"quit at the third question", [](int t) { return t == 3 ? Move::quit : mixed(t); }},
        {"credits run out", [](int) { return Move::wrong; }},
    };
    for (const auto& [name, plan] : endings) {
        MemorySaveStore store;
        PlayerDevice dev(kSeed, plan);
        script_opening(dev.keys());
        EXPECT_EQ(run_game(dev, {}, {}, &store), 0) << name;
        EXPECT_GT(store.stores, 1) << name;
        EXPECT_FALSE(store.saved) << name;
    }
}

}  // namespace
}  // namespace oq::game::testing
