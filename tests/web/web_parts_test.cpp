// The web device's pure parts: the screen's text through whole games; the announcements, the
// on-screen keys and the words under the screen from what whole games ask and tell; and when the
// page is given the text, case by case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/web/announcements.hpp"
#include "console/web/page_text_feed.hpp"
#include "console/web/screen_text.hpp"
#include "console/web/told_board.hpp"
#include "console/web/touch_keys.hpp"
#include "engine/run_game.hpp"
#include "support/game_session.hpp"

namespace {

using namespace oq::console;
using oq::game::testing::Move;
using oq::game::testing::PlayerDevice;

// A player whose every screen the page would be told of: the page's text of each frame must be
// the model's rows as the player reads them; what the game tells is said as the page would say it.
class ReadingPlayer : public PlayerDevice {
  public:
    using PlayerDevice::PlayerDevice;
    void present(const Frame& frame) override {
        PlayerDevice::present(frame);
        const std::string text = web::screen_text(frame);
        std::string rows;
        for (int y = 1; y <= kScreenHeight; ++y) {
            std::string row = this->row(y);
            row.erase(row.find_last_not_of(' ') + 1);
            rows += (y > 1 ? "\n" : "") + row;
        }
        if (text != rows) mismatches.push_back(rows);
    }
    void told(const Told& told) override {
        PlayerDevice::told(told);
        if (std::string words = web::announcement_for(told); !words.empty()) said.push_back(words);
    }
    std::vector<std::string> mismatches;
    std::vector<std::string> said;
};

TEST(ScreenText, IsTheModelsRowsThroughAWholeGame) {
    for (const bool mono : {false, true}) {
        const std::vector<Move> moves = {Move::right, Move::wrong, Move::right, Move::quit};
        ReadingPlayer player(11, [&](int turn) { return moves.at(turn - 1); });
        oq::game::testing::script_opening(player.keys(), {.mono = mono, .sound = false});
        EXPECT_EQ(oq::game::run_game(player), 0);
        EXPECT_EQ(player.mismatches, std::vector<std::string>{}) << (mono ? "mono" : "colour");
    }
}

TEST(ScreenText, BlankGlyphsReadAsSpacesAndRowsLoseTrailingBlanks) {
    Frame frame;
    frame.cells.fill(Cell{' ', 0x07});
    frame.at(1, 1) = Cell{0xC9, 0x1F};  // a double frame's corner
    frame.at(2, 1) = Cell{0, 0x07};     // NUL and 255 show empty cells
    frame.at(3, 1) = Cell{255, 0x07};
    frame.at(4, 1) = Cell{'A', 0x8F};  // blinking: read whatever the blink's half
    frame.at(80, 25) = Cell{0x82, 0x07};
    frame.at(79, 3) = Cell{255, 0x70};
    const std::string text = web::screen_text(frame);
    EXPECT_EQ(text, "\u2554  A" + std::string(24, '\n') + std::string(79, ' ') + "\u00e9");
}

// Each verdict is said with the bonus fact or the revealed answer, the answer method's choice
// and the end result once each; the pages are left to be read.
TEST(Announcer, SaysVerdictsBonusFactsAndEndTextsOnceEach) {
    const std::vector<Move> moves = {Move::right, Move::right, Move::wrong, Move::quit};
    ReadingPlayer player(5, [&](int turn) { return moves.at(turn - 1); });
    oq::game::testing::script_opening(player.keys(), {.sound = false, .reveal = true});
    EXPECT_EQ(oq::game::run_game(player), 0);
    const std::vector<std::string>& said = player.said;
    ASSERT_EQ(said.size(), 5u) << testing::PrintToString(said);
    EXPECT_EQ(said[0], "THE CORRECT ANSWER WILL BE REVEALED ON MISSED QUESTIONS.");
    for (int i : {1, 2}) {
        EXPECT_EQ(said[i].rfind("You got it right! ", 0), 0u) << said[i];
        EXPECT_GT(said[i].size(), std::string("You got it right! ").size() + 10) << said[i];
        EXPECT_TRUE(said[i].ends_with('.')) << said[i];
    }
    EXPECT_EQ(said[3].rfind("Wrong, you lost a credit! THE CORRECT ANSWER: ", 0), 0u) << said[3];
    EXPECT_EQ(said[4],
              "You have not yet finished ORBITALQUIZ! With 21 points, your rank is "
              "Captain's Yeoman!");
}

// What is said as a wait is asked: the question with its status, choices and keys; the other
// questions with their choices; nothing for a wait that any key ends.
struct AskedSaid {
    const char* name;
    Asked asked;
    std::string said;
};

Asked asked_of(AskKind kind, std::string prompt, std::vector<AskedKey> keys, OtherKeys others) {
    Asked asked;
    asked.kind = kind;
    asked.prompt = std::move(prompt);
    asked.keys = std::move(keys);
    asked.others = others;
    return asked;
}

Asked a_question() {
    Asked q = asked_of(AskKind::question, "Press 1 or 2.",
                       {{'1', "True"}, {'2', "False"}, {'Q', "Quit"}}, OtherKeys::refused);
    q.question.status_line = "Question: 3  Correct: 2";
    q.question.lines = {"True or False:", "Zeb Quarrow flies the Kestrel Seven."};
    return q;
}

Asked the_answer_method() {
    Asked m = asked_of(AskKind::answer_method, "Press 1 or 2?", {{'1', "Shown"}, {'2', "Hidden"}},
                       OtherKeys::as_default);
    m.heading = "CHOOSE";
    return m;
}

class AskedAnnouncements : public testing::TestWithParam<AskedSaid> {};

TEST_P(AskedAnnouncements, SayWhatTheWaitAsks) {
    EXPECT_EQ(web::announcement_for(GetParam().asked), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AskedAnnouncements,
    testing::Values(
        AskedSaid{"a_question", a_question(),
                  "Question: 3  Correct: 2. True or False: Zeb Quarrow flies the Kestrel Seven. "
                  "1: True; 2: False; Press 1 or 2."},
        AskedSaid{"the_answer_method", the_answer_method(),
                  "CHOOSE. Press 1 or 2? 1: Shown; 2: Hidden;"},
        AskedSaid{"a_yes_or_no",
                  asked_of(AskKind::sound, "Sound (Y/N)?", {{'Y', "Yes"}, {'N', "No"}},
                           OtherKeys::as_default),
                  "Sound (Y/N)?"},
        AskedSaid{"any_key", asked_of(AskKind::any_key, "Press any key.", {}, OtherKeys::go_on),
                  ""},
        AskedSaid{
            "the_order_page",
            asked_of(AskKind::order_page, "PRESS ANY KEY.", {{'q', "Quit"}}, OtherKeys::go_on), ""},
        AskedSaid{"nothing", Asked{}, ""}),
    [](const testing::TestParamInfo<AskedSaid>& info) { return std::string(info.param.name); });

// A player who types only what the on-screen keys offer: every key the game takes, from the
// start-up dialog to the last screen, must be among them (a continue key stands for any key).
class TouchPlayer : public PlayerDevice {
  public:
    using PlayerDevice::PlayerDevice;
    void asked(const Asked& asked) override {
        PlayerDevice::asked(asked);
        if (asked.kind == AskKind::nothing) return;
        offered = web::touch_keys_for(asked);
        seen.insert(offered.keys);
        if (asked.kind == AskKind::question) check_choices(asked);
    }
    std::optional<Key> poll_key_us(Micros wait_us) override {
        auto key = PlayerDevice::poll_key_us(wait_us);
        if (key && !key->extended && now_asked().kind != AskKind::nothing) {
            const auto typed = static_cast<char>(std::toupper(key->code));
            const bool goes_on = offered.keys.find(web::kContinueKey) != std::string::npos;
            if (!goes_on && offered.keys.find(typed) == std::string::npos) {
                missing.push_back(std::string(1, typed) + " not among \"" + offered.keys + "\"");
            }
        }
        return key;
    }
    web::TouchKeys offered;
    std::vector<std::string> missing;
    std::set<std::string> seen;

  private:
    // The question on one line, then the texts of its choices: as the bank has them.
    void check_choices(const Asked& asked) {
        std::string expected;
        for (const std::string& line : asked.question.lines) {
            expected += (expected.empty() ? "" : " ") + line;
        }
        for (const AskedKey& key : asked.keys) {
            if (key.key != 'Q') expected += "\n" + key.meaning;
        }
        if (offered.choices != expected) missing.push_back("choices \"" + offered.choices + "\"");
    }
};

TEST(TouchKeys, OfferEveryKeyAWholeGameTakes) {
    for (const bool mono : {false, true}) {
        const std::vector<Move> moves = {Move::right, Move::wrong, Move::quit};
        TouchPlayer player(7, [&](int turn) { return moves.at(turn - 1); });
        oq::game::testing::script_opening(player.keys(), {.mono = mono, .sound = false});
        EXPECT_EQ(oq::game::run_game(player), 0);
        EXPECT_EQ(player.missing, std::vector<std::string>{}) << (mono ? "mono" : "colour");
        EXPECT_EQ(player.seen, (std::set<std::string>{"CM", "YN", "12", " ", " q", "1234Q"}));
    }
}

TEST(TouchKeys, ATwoChoiceQuestionOffersTwoAnswersAndTheAnswerMethodItsTexts) {
    Asked question;
    question.kind = AskKind::question;
    question.others = OtherKeys::refused;
    question.keys = {{'1', "True"}, {'2', "False"}, {'Q', "Quit"}};
    question.question.lines = {"True or False:", "The Kestrel Seven has a twin."};
    EXPECT_EQ(web::touch_keys_for(question),
              (web::TouchKeys{"12Q", "True or False: The Kestrel Seven has a twin.\nTrue\nFalse"}));

    Asked method;
    method.kind = AskKind::answer_method;
    method.heading = "CHOOSE";
    method.others = OtherKeys::as_default;
    method.keys = {{'1', "Shown"}, {'2', "Not shown"}};
    EXPECT_EQ(web::touch_keys_for(method), (web::TouchKeys{"12", "CHOOSE\nShown\nNot shown"}));
    EXPECT_EQ(web::touch_keys_for(Asked{}), web::TouchKeys{});
}

// The words under the screen: what is told between two waits stays together until the next wait
// is answered; a wait with nothing told before it clears them.
TEST(ToldBoard, KeepsWhatIsToldBetweenTwoWaits) {
    const Told verdict = ToldVerdict{.right = true,
                                     .verdict = "You got it right!",
                                     .bonus_fact = "A fact.",
                                     .revealed_title = "",
                                     .revealed_answer = "",
                                     .status = {}};
    const Told end = ToldEnd{.completed = false,
                             .headline = "Over!",
                             .points = 3,
                             .rank = "Cook",
                             .rank_line = "With 3 points, Cook!",
                             .notice = ""};
    const Told page = ToldPage{"References:", {"A book", "Another"}};
    Asked any_key;
    any_key.kind = AskKind::any_key;
    Asked question;
    question.kind = AskKind::question;
    const Asked answered;  // the wait has its key

    web::ToldBoard board;
    EXPECT_EQ(board.asked(question), std::nullopt);  // nothing told yet
    EXPECT_EQ(board.asked(answered), std::nullopt);
    EXPECT_EQ(board.told(verdict), "You got it right!\nA fact.");
    EXPECT_EQ(board.asked(any_key), std::nullopt);  // the verdict stays for its wait
    EXPECT_EQ(board.asked(answered), std::nullopt);
    EXPECT_EQ(board.asked(question), "");  // the next question clears it
    EXPECT_EQ(board.asked(answered), std::nullopt);
    EXPECT_EQ(board.told(end), "Over!\nWith 3 points, Cook!");
    EXPECT_EQ(board.told(page), "Over!\nWith 3 points, Cook!\nReferences:\nA book\nAnother");
    EXPECT_EQ(board.asked(any_key), std::nullopt);
    EXPECT_EQ(board.asked(answered), std::nullopt);
    EXPECT_EQ(board.told(page), "References:\nA book\nAnother");  // a new wait, a new board
}

// When the page is given the screen's text: the rows of the feed's table, each a case.
struct FeedCase {
    const char* situation;
    double text_given_at;  // when the page last had the text
    double key_taken_at;   // when the program last took a key (-1000: long ago)
    double now;
    double wait;  // the program's wait from now; nan: a frame shows instead
    bool given;
};

class FeedCases : public testing::TestWithParam<FeedCase> {};

TEST_P(FeedCases, GiveTheTextAsTheTableSays) {
    const FeedCase& c = GetParam();
    web::PageTextFeed feed;
    feed.shown("before", c.text_given_at);  // given: the first text always goes
    feed.key_taken(c.key_taken_at);
    bool given = false;
    if (std::isnan(c.wait)) {
        given = feed.shown("after", c.now).text;
    } else {
        feed.shown("after", c.text_given_at + 1);  // held: within the interval, no key lately
        given = feed.waiting(c.wait, c.now);
    }
    EXPECT_EQ(given, c.given);
    if (given) {
        EXPECT_EQ(feed.text(), "after");
    }
}

constexpr double kFrame = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, FeedCases,
    testing::Values(FeedCase{"a frame 100 ms after the text went out", 1000, -1000, 1100, kFrame,
                             true},
                    FeedCase{"a frame soon after, no key lately", 1000, -1000, 1030, kFrame, false},
                    FeedCase{"a frame within 50 ms of a key", 1000, 1010, 1030, kFrame, true},
                    FeedCase{"a wait for a key", 1000, -1000, 1030, -1, true},
                    FeedCase{"a pause long enough to read", 1000, -1000, 1030, 50, true},
                    FeedCase{"a short pause past the interval", 1000, -1000, 1090, 15, true},
                    FeedCase{"a short pause within the interval", 1000, -1000, 1030, 15, false}),
    [](const testing::TestParamInfo<FeedCase>& info) {
        std::string name = info.param.situation;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST(PageTextFeed, SaysWordsWithTheNextFrameOnceAndHoldsTextOnlyWhenItChanged) {
    web::PageTextFeed feed;
    EXPECT_TRUE(feed.shown("screen", 0).text);
    feed.say("You got it right!");
    feed.say("");
    const auto with_words = feed.shown("screen", 10);
    EXPECT_FALSE(with_words.text);  // the same text is not given again
    EXPECT_EQ(with_words.said, "You got it right!");
    EXPECT_EQ(feed.shown("screen", 20).said, "");
    // Text held back at one frame goes with a later frame that changes colours alone.
    EXPECT_FALSE(feed.shown("changed", 50).text);
    EXPECT_FALSE(feed.shown("changed", 60).text);
    EXPECT_TRUE(feed.shown("changed", 100).text);
    EXPECT_FALSE(feed.waiting(-1, 120));  // nothing held
}

}  // namespace
