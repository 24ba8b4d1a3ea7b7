// Whole games read through the game's words: what each wait asks, what the game tells, and that
// both say what the screen shows at that moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "console/cp437.hpp"
#include "console/scripted/memory_save_store.hpp"
#include "engine/run_game.hpp"
#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

using console::Asked;
using console::AskKind;

constexpr std::uint64_t kSeed = 20270103;

// A player who also checks, at every wait, that the prompt asked for is on the screen: the words
// a device is handed are the ones a sighted player reads.
class WordsWatcher : public PlayerDevice {
  public:
    using PlayerDevice::PlayerDevice;

    std::optional<console::Key> poll_key_us(console::Micros wait_us) override {
        const Asked& asked = now_asked();
        if (asked.kind != AskKind::nothing && !prompt_seen_ && wait_us != 0) {
            prompt_seen_ =
                screen_text().find(console::cp437_to_utf8(asked.prompt)) != std::string::npos;
        }
        return PlayerDevice::poll_key_us(wait_us);
    }
    void asked(const Asked& asked) override {
        // The title's prompt shows only after a long while; every other one is on screen.
        if (now_asked().kind != AskKind::nothing && !prompt_seen_ && !title_) {
            unseen.push_back(now_asked().prompt);
        }
        title_ = asked.kind == AskKind::any_key && !any_key_met_;
        any_key_met_ = any_key_met_ || title_;
        prompt_seen_ = false;
        PlayerDevice::asked(asked);
    }

    std::vector<std::string> unseen;

  private:
    bool prompt_seen_ = false;
    bool title_ = false;
    bool any_key_met_ = false;
};

std::vector<AskKind> kinds(const std::vector<Asked>& log) {
    std::vector<AskKind> out;
    for (const Asked& a : log) out.push_back(a.kind);
    return out;
}

template <typename T>
std::vector<T> told_of(const console::ScriptedDevice& dev) {
    std::vector<T> out;
    for (const console::Told& t : dev.told_log()) {
        if (const T* p = std::get_if<T>(&t)) out.push_back(*p);
    }
    return out;
}

// The bank's number of an asked question, found by its choices.
int number_of(const Asked& asked) {
    QuestionBank bank;
    load_bank(bank);
    for (int n = 1; n <= kQuestionCount; ++n) {
        const QuestionEntry& q = bank.entry(n);
        bool same = true;
        for (std::size_t i = 0; i + 1 < asked.keys.size(); ++i) {
            same = same && q.answers[i + 1].view() == asked.keys[i].meaning;
        }
        if (same && asked.question.lines.front().starts_with(q.question_lines[1].view())) return n;
    }
    return 0;
}

// Right, right, wrong, then a quit: each wait is asked in the order a player meets it, and the
// words of each question and verdict are the ones on the screen.
TEST(GameWords, AGameIsAskedAndToldInThePlayersOrder) {
    WordsWatcher dev(kSeed, [](int turn) {
        return turn == 3 ? Move::wrong : turn == 4 ? Move::quit : Move::right;
    });
    script_opening(dev.keys());
    EXPECT_EQ(run_game(dev), 0);

    const std::vector<AskKind> opening{AskKind::color_or_mono, AskKind::sound,
                                       AskKind::any_key,       AskKind::any_key,
                                       AskKind::answer_method, AskKind::order_page};
    const std::vector<AskKind> all = kinds(dev.asked_log());
    ASSERT_GE(all.size(), opening.size());
    EXPECT_EQ(std::vector(all.begin(), all.begin() + 6), opening);
    EXPECT_EQ(std::vector(all.begin() + 6, all.end()),
              (std::vector{AskKind::question, AskKind::any_key, AskKind::question, AskKind::any_key,
                           AskKind::question, AskKind::any_key, AskKind::question,
                           AskKind::quit_confirmation, AskKind::any_key, AskKind::order_page}));
    EXPECT_EQ(dev.unseen, std::vector<std::string>{});

    // Each question as the screen showed it: its status, its text, its numbered choices and Q.
    std::vector<Asked> questions;
    for (const Asked& a : dev.asked_log()) {
        if (a.kind == AskKind::question) questions.push_back(a);
    }
    ASSERT_EQ(questions.size(), 4u);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Asked& q = questions[i];
        EXPECT_EQ(q.question.status.question, static_cast<int>(i + 1));
        EXPECT_EQ(q.others, console::OtherKeys::refused);
        ASSERT_GE(q.keys.size(), 3u);
        EXPECT_EQ(q.keys.back(), (console::AskedKey{'Q', "Quit"}));
        EXPECT_EQ(q.keys.front().key, '1');
    }
    EXPECT_EQ(questions[3].question.status.correct, 2);
    EXPECT_EQ(questions[3].question.status.credits, 19);
    EXPECT_EQ(questions[3].question.status_line, "Question: 4  Correct: 2  Bonus Credits: 19");

    const auto verdicts = told_of<console::ToldVerdict>(dev);
    ASSERT_EQ(verdicts.size(), 3u);
    EXPECT_EQ(verdicts[0].verdict, "You got it right!");
    EXPECT_FALSE(verdicts[0].bonus_fact.empty());
    EXPECT_TRUE(verdicts[0].bonus_fact.ends_with('.'));
    EXPECT_EQ(verdicts[2].verdict, "Wrong, you lost a credit!");
    EXPECT_EQ(verdicts[2].revealed_title, "THE CORRECT ANSWER");
    const int right_position = correct_position(static_cast<std::int16_t>(number_of(questions[2])));
    EXPECT_EQ(verdicts[2].revealed_answer, questions[2].keys[right_position - 1].meaning);
    EXPECT_EQ(verdicts[2].status, (console::GameStatus{3, 2, 19}));

    const auto ends = told_of<console::ToldEnd>(dev);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].completed);
    EXPECT_EQ(ends[0].headline, "You have not yet finished ORBITALQUIZ!");
    EXPECT_EQ(ends[0].points, 21);
    EXPECT_EQ(ends[0].rank_line, "With 21 points, your rank is Captain's Yeoman!");

    const auto pages = told_of<console::ToldPage>(dev);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().title, "ORBITALQUIZ - VOLUME I");
    EXPECT_EQ(pages.back().paragraphs.back(), "Quennelbrook");
}

// The three endings as told: the headline, the points and rank, the notice, and the last verdict
// with its addition (the tenth right answer's credit, the last credit lost).
struct Ending {
    const char* name;
    Move move;
    bool reveal;
    bool completed;
    int points;
    std::string rank;
    std::string notice;
    std::string last_verdict;
};

class Endings : public ::testing::TestWithParam<Ending> {};

TEST_P(Endings, AreToldAsTheEndScreenShowsThem) {
    const Ending& e = GetParam();
    PlayerDevice dev(kSeed, [&](int) { return e.move; });
    script_opening(dev.keys(), {.sound = false, .reveal = e.reveal});
    EXPECT_EQ(run_game(dev), 0);

    const auto ends = told_of<console::ToldEnd>(dev);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].completed, e.completed);
    EXPECT_EQ(ends[0].headline, e.completed ? "Congratulations, you have completed ORBITALQUIZ!"
                                            : "You have not yet finished ORBITALQUIZ!");
    EXPECT_EQ(ends[0].points, e.points);
    EXPECT_EQ(ends[0].rank, e.rank);
    EXPECT_EQ(ends[0].rank_line,
              "With " + std::to_string(e.points) + " points, your rank is " + e.rank + "!");
    EXPECT_EQ(ends[0].notice, e.notice);

    const auto verdicts = told_of<console::ToldVerdict>(dev);
    ASSERT_FALSE(verdicts.empty());
    EXPECT_EQ(verdicts.back().verdict, e.last_verdict);
    for (const console::ToldVerdict& v : verdicts) {
        EXPECT_EQ(v.right, v.revealed_answer.empty() && !v.bonus_fact.empty()) << v.verdict;
        if (!v.right) {
            EXPECT_EQ(v.revealed_answer.empty(), !e.reveal) << v.verdict;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Endings,
    ::testing::Values(Ending{"all_right", Move::right, true, true, 130,
                             "Chief of Skyguard Operations", "",
                             "You got it right...and also earned a bonus credit!"},
                      Ending{"all_wrong_the_answer_hidden", Move::wrong, false, false, 0,
                             "Zeb Quarrow Prot\x82g\x82", "",
                             "Wrong, you lost a credit ... and you lost the game!"},
                      Ending{"the_auto_answer_key", Move::auto_key, true, true, 130,
                             "Chief of Skyguard Operations",
                             "*** YOU TOOK ADVANTAGE OF THE CHEAT KEY TO OBTAIN THIS SCORE! ***",
                             "You got it right...and also earned a bonus credit!"}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// A saved game is offered first, by the turn it was left at, and goes on with that question's
// status; the screen and sound questions are not asked again.
TEST(GameWords, ASavedGameIsOfferedByItsTurn) {
    console::MemorySaveStore store;
    {
        PlayerDevice dev(kSeed, [](int) { return Move::right; });
        script_opening(dev.keys());
        dev.at_each_question = [&](int turn) {
            if (turn == 3) dev.keys().ctrl_break_after_wait(50);
        };
        EXPECT_EQ(run_game(dev, {}, {}, &store), 255);
    }
    PlayerDevice dev(kSeed + 1, [](int) { return Move::quit; });
    dev.keys().after_wait(300, 'y');
    EXPECT_EQ(run_game(dev, {}, {}, &store), 0);
    ASSERT_GE(dev.asked_log().size(), 2u);
    const Asked& offer = dev.asked_log()[0];
    EXPECT_EQ(offer.kind, AskKind::go_on);
    EXPECT_EQ(offer.prompt, "Go on with the game left at question 3 (Y/N)?");
    EXPECT_EQ(offer.keys, (std::vector<console::AskedKey>{{'Y', "Yes"}, {'N', "No"}}));
    EXPECT_EQ(offer.default_key, 'Y');
    const Asked& question = dev.asked_log()[1];
    EXPECT_EQ(question.kind, AskKind::question);
    EXPECT_EQ(question.question.status, (console::GameStatus{3, 2, 20}));
}

}  // namespace
}  // namespace oq::game::testing
