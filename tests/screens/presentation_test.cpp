// The presentation helpers and the start-up dialog: answers by key, typed-ahead keys, the one
// click, random colours and the cursor kinds of both displays.
#include "screens/presentation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "console/centring.hpp"
#include "console/scripted/memory_save_store.hpp"
#include "screens/startup_notices.hpp"
#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

using console::CursorShape;
using console::Key;

// The two keys answer the colour question and then the sound question; the two flags are the state
// expected once both are answered.
struct DialogCase {
    const char* name;
    Key first, second;
    bool color_mode, sound_on;
};

TEST(StartupDialog, AnswersAreCaseBlindAndEveryOtherKeyTakesTheDefault) {
    const DialogCase cases[] = {
        {"lowercase m and n", Key::character('m'), Key::character('n'), false, false},
        {"uppercase M and N", Key::character('M'), Key::character('N'), false, false},
        {"C and Y", Key::character('C'), Key::character('Y'), true, true},
        {"Enter and Esc", console::keys::enter, console::keys::esc, true, true},
        // An arrow answers as Esc; its second half ('H') must not answer the sound question.
        {"an arrow, then n", console::keys::up, Key::character('n'), true, false},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case keeps the mode and sound chosen in one case from passing the
        // checks of the next.
        GameHarness h;
        h.dev.keys().after_wait(300, c.first).after_wait(300, c.second);
        h.run([&] { startup_dialog(h.game); });
        EXPECT_EQ(h.game.state.color_mode, c.color_mode);
        EXPECT_EQ(h.game.state.sound_on, c.sound_on);
        // Enter and Esc expect both defaults, so the flags alone say little about whether two
        // questions were put; the script must also be used up.
        EXPECT_TRUE(h.dev.script_done());
    }
}

TEST(StartupDialog, KeysTypedBeforeAQuestionDoNotAnswerIt) {
    GameHarness h;
    // 'm' is typed at once, before the first question shows; 'n' together with the first answer.
    h.dev.keys().at(0, 'm').after_wait(300, 'c').at(0, 'n').after_wait(300, 'y');
    h.run([&] { startup_dialog(h.game); });
    // Both stray keys ask for the opposite of the real answers: a kept 'm' would turn color_mode
    // off and a kept 'n' would turn sound_on off.
    EXPECT_TRUE(h.game.state.color_mode);
    EXPECT_TRUE(h.game.state.sound_on);
}

TEST(StartupDialog, OneClickWithSoundOnAndNoneWithSoundOff) {
    for (char sound : {'y', 'n'}) {
        GameHarness h;
        h.dev.keys().after_wait(300, 'c').after_wait(300, sound);
        h.run([&] { startup_dialog(h.game); });
        const auto& log = h.dev.speaker_log();
        if (sound == 'y') {
            // One click makes two log entries, the tone starting at 350 Hz and the speaker going
            // silent at 0. Their times lie 40 ms apart.
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0].freq_hz, 350);
            EXPECT_EQ(log[1].freq_hz, 0);
            EXPECT_EQ(log[1].at - log[0].at, 40);
        } else {
            EXPECT_TRUE(log.empty());
        }
    }
}

TEST(StartupDialog, ShowsTheQuestionsWithTheBlockCursorOnTheDefault) {
    GameHarness h;
    // With no key scripted, the dialog stops at its first question, so the checks below see that
    // screen before any answer.
    EXPECT_TRUE(h.run_until_waiting([&] { startup_dialog(h.game); }));
    EXPECT_EQ(h.dev.text(29, 2, 22), "ORBITALQUIZ - VOLUME I");
    EXPECT_EQ(h.dev.attr(29, 2), 0x0F);
    EXPECT_EQ(h.dev.text(26, 10, 28), "Color or Monochrome (C/M)? C");
    EXPECT_EQ(h.dev.attr(26, 10), 0x09);
    // The question is 28 cells wide from column 26, so its last cell, the default C, stands in
    // column 26 + 27 = 53.
    EXPECT_EQ(h.dev.screen().cursor_x, 53);
    EXPECT_EQ(h.dev.screen().cursor, (CursorShape{0, 8}));
    EXPECT_EQ(h.dev.screen().border, 4);
}

TEST(StartupDialog, LeavesABlackScreenAndAHiddenCursor) {
    for (char mode : {'c', 'm'}) {
        GameHarness h;
        h.dev.keys().after_wait(300, mode).after_wait(300, 'y');
        h.run([&] { startup_dialog(h.game); });
        // Line breaks are skipped along with spaces because the text covers the whole screen;
        // finding nothing else means that each row is blank.
        EXPECT_EQ(h.dev.screen_text().find_first_not_of(" \n"), std::string::npos);
        EXPECT_TRUE(h.dev.screen().cursor.hidden());
        // Only the colour screen takes the border back to black.
        EXPECT_EQ(h.dev.screen().border, mode == 'c' ? 0 : 4);
    }
}

// An empty member of the given answers, colour first and sound second, leaves that question to be
// asked. A key of 0 means that no key is scripted.
struct GivenCase {
    const char* name;
    StartupAnswers given;
    const char* asked;  // the one question shown, or nullptr
    char key;           // its answer
    bool color_mode, sound_on;
};

// Each case runs twice: once without keys, to see which question stops the dialog, and once with
// the answer, to see the state it leaves.
TEST(StartupDialog, QuestionsAnsweredBeforeTheGameAreNotAsked) {
    const GivenCase cases[] = {
        {"monochrome given", {false, {}}, "Do you want sound ON (Y/N)? Y", 'y', false, true},
        {"sound off given", {{}, false}, "Color or Monochrome (C/M)? C", 'm', false, false},
        {"sound on given", {{}, true}, "Color or Monochrome (C/M)? C", 'c', true, true},
        {"both given", {false, true}, nullptr, 0, false, true},
    };
    for (const GivenCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness shown;
        // The result is false when the dialog ends without waiting, which is what must happen when
        // both answers are given.
        EXPECT_EQ(shown.run_until_waiting([&] { startup_dialog(shown.game, c.given); }),
                  c.asked != nullptr);
        const std::string screen = shown.dev.screen_text();
        for (const char* question : {"Color or Monochrome", "Do you want sound ON"}) {
            // The asked text also carries the choices and the default, so only its beginning is
            // compared with the short question.
            const bool is_asked = c.asked != nullptr && std::string(c.asked).starts_with(question);
            EXPECT_EQ(screen.find(question) != std::string::npos, is_asked) << question;
        }

        GameHarness h;
        if (c.key != 0) h.dev.keys().after_wait(300, c.key);
        h.run([&] { startup_dialog(h.game, c.given); });
        EXPECT_EQ(h.game.state.color_mode, c.color_mode);
        EXPECT_EQ(h.game.state.sound_on, c.sound_on);
        EXPECT_TRUE(h.dev.script_done());
        // The click confirms a sound question answered with a key; none is heard without one.
        const bool clicked =
            c.asked != nullptr && std::string(c.asked).starts_with("Do you") && c.sound_on;
        // With sound given as on, the one question is about colour: sound_on is true, yet clicked
        // is false and the log must be empty.
        EXPECT_EQ(h.dev.speaker_log().empty(), !clicked);
    }
}

// The store's notices stand under the questions from the first question on, centred and wrapped
// in the dialog's light blue, and told; with every question answered before the game they still
// wait for a key, and they are gone when the dialog ends.
TEST(StartupDialog, TellsTheSavedGamesNoticesBeforeTheFirstQuestion) {
    // Too long for one row of 80, so it has to wrap. The first line below is 71 characters, and
    // adding "as" would make it 74.
    const std::string damaged =
        "Your saved game could not be read (checksum does not match); it is kept as "
        "saved-game.bad-2. A new game starts.";
    const struct {
        const char* name;
        StartupAnswers given;
        std::vector<std::string> notices;
        const char* waits_at;  // what the first wait shows on row 10
        // Row number and unpadded text; an empty text demands a blank row, such as row 19 between
        // the two notices.
        std::vector<std::pair<int, std::string>> rows;
    } cases[] = {
        {"a damaged save",
         {},
         {damaged},
         "Color or Monochrome (C/M)? C",
         {{18, "Your saved game could not be read (checksum does not match); it is kept"},
          {19, "as saved-game.bad-2. A new game starts."}}},
        {"two notices, every question answered",
         {false, false},
         {"Another game is running: this one will not be saved.", damaged},
         "< Press any key to continue. >",
         {{18, "Another game is running: this one will not be saved."},
          {19, ""},
          {20, "Your saved game could not be read (checksum does not match); it is kept"},
          {21, "as saved-game.bad-2. A new game starts."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both harnesses hold a plain pointer to the store, so it is declared before them and
        // outlives them.
        console::MemorySaveStore store;
        store.notices_to_tell = c.notices;
        GameHarness shown;
        shown.game.saves = &store;
        ASSERT_TRUE(shown.run_until_waiting([&] { startup_dialog(shown.game, c.given); }));
        EXPECT_NE(shown.dev.text(1, 10, 80).find(c.waits_at), std::string::npos)
            << shown.dev.screen_text();
        // Told as they are drawn, for the devices that read the game's words instead.
        std::vector<std::string> told;
        for (const console::Told& t : shown.dev.told_log()) {
            // Entries of other kinds give a null pointer here and are passed over, which leaves
            // the notices in the order they were told.
            if (const auto* notice = std::get_if<console::ToldNotice>(&t))
                told.push_back(notice->text);
        }
        // A notice is told as one unbroken string even when it is drawn over two rows.
        EXPECT_EQ(told, c.notices);
        for (const auto& [row, text] : c.rows) {
            // The whole row is compared, so stray characters beside the text fail too. Columns
            // count from 1 and string positions from 0, hence the minus one.
            std::string expected(80, ' ');
            if (!text.empty())
                expected.replace(console::centred_column(text) - 1, text.size(), text);
            EXPECT_EQ(shown.dev.text(1, row, 80), expected) << "row " << row;
            if (!text.empty()) {
                EXPECT_EQ(shown.dev.attr(console::centred_column(text), row), 0x09)
                    << "row " << row;
            }
        }

        GameHarness played;
        played.game.saves = &store;
        // When both answers are given, no question is asked and 'c' is simply the key that ends
        // the wait on the notices.
        played.dev.keys().after_wait(300, 'c').after_wait(300, 'n');
        played.run([&] { startup_dialog(played.game, c.given); });
        EXPECT_EQ(played.dev.screen_text().find_first_not_of(" \n"), std::string::npos);
    }
}

TEST(WrapWords, BreaksAtSpacesAndCutsOnlyAWordTooLongForALine) {
    using Lines = std::vector<std::string>;
    // "one two" fills the width of 7 exactly and must stay on one line.
    EXPECT_EQ(wrap_words("one two three", 7), (Lines{"one two", "three"}));
    EXPECT_EQ(wrap_words("one  two", 80), (Lines{"one two"}));
    // The 19-character path is cut into 8, 8 and 3; the remaining "der" then shares its line with
    // "now", 7 characters in all. "at" is not joined to the first piece.
    EXPECT_EQ(wrap_words("at /a/very/long/folder now", 8),
              (Lines{"at", "/a/very/", "long/fol", "der now"}));
    // Empty text gives no lines at all, not one empty line.
    EXPECT_EQ(wrap_words("", 8), Lines{});
}

TEST(RandomColor, NeverRepeatsOneOfTheLastFourPicks) {
    GameHarness h;
    // Slots 1 to 4 hold the last four picks, newest first, so the 1 in the last slot still bars
    // the first draw.
    h.game.state.color_history = {0, 15, 15, 15, 1};
    // 1 and 15 are barred by the history above; 0, 7 and 8 lie outside the range of picks
    // altogether.
    const std::set<int> never_first = {0, 1, 7, 8, 15};
    std::vector<int> picks;
    for (int i = 0; i < 500; ++i) picks.push_back(random_color(h.game));
    EXPECT_FALSE(never_first.contains(picks[0]));
    for (std::size_t i = 0; i < picks.size(); ++i) {
        EXPECT_TRUE((picks[i] >= 1 && picks[i] <= 6) || (picks[i] >= 9 && picks[i] <= 15));
        // Early picks have fewer predecessors: pick 2 is compared with picks 1 and 0 only.
        for (std::size_t back = 1; back <= 4 && back <= i; ++back) {
            EXPECT_NE(picks[i], picks[i - back]) << "pick " << i;
        }
    }
    EXPECT_EQ(h.game.state.color_history[1], picks.back());
}

TEST(Cursor, KindsFollowTheDisplay) {
    struct Case {
        int kind;
        CursorShape colour, mono;
    };
    const Case cases[] = {
        {kCursorNormal, {7, 7}, {12, 13}},
        {kCursorBlock, {0, 8}, {0, 14}},
        {kCursorHidden, {32, 0}, {32, 0}},
    };
    for (bool colour : {true, false}) {
        for (const Case& c : cases) {
            // Starting afresh for each kind means a shape left by the previous kind cannot satisfy
            // the check.
            GameHarness h;
            h.game.state.color_mode = colour;
            cursor(h.game, c.kind);
            EXPECT_EQ(h.con.cursor_shape(), colour ? c.colour : c.mono) << c.kind;
        }
    }
}

TEST(Border, ChangesOnlyOnTheColourScreen) {
    for (bool colour : {true, false}) {
        GameHarness h;
        h.game.state.color_mode = colour;
        border(h.game, 5);
        // On the monochrome display the call must leave the border at 0, although 5 was requested.
        EXPECT_EQ(h.con.frame().border, colour ? 5 : 0);
    }
}

}  // namespace
}  // namespace oq::game::testing
