// The answer-method window: its layout, the key that chooses, the confirmations, and the screen
// it leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "screen_fixture.hpp"
#include "screens/title.hpp"

namespace oq::game::screen_testing {
namespace {

using console::Key;

constexpr Millis kInstructionsKeyAt = 1000;
constexpr Millis kAnswerKeyAt = 3000;  // the window has grown to full size by then
constexpr int kInsideLeft = 11, kInsideWidth = 59;

// Row 16 inside the frame: the text from its column, spaces elsewhere.
std::string inside_row(int column, const std::string& text) {
    std::string row(kInsideWidth, ' ');
    row.replace(column - kInsideLeft, text.size(), text);
    return row;
}

class AnswerMethodTest : public ScreenTest {
  protected:
    // The instructions, then the window, answered with `key`.
    void answer_with(Key key) {
        dev.keys().at(kInstructionsKeyAt, 'x').at(kAnswerKeyAt, key);
        ASSERT_EQ(run([&] {
                      instructions_screen(game);
                      answer_method_window(game);
                      // Nothing of the answer is left over, not even the second half of a key.
                      EXPECT_FALSE(con.key_pressed());
                  }),
                  0);
    }
};

TEST_F(AnswerMethodTest, TheWindowGrowsOverTheInstructionsWithItsTexts) {
    for (const bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "monochrome");
        Session s;
        s.use_display(colour, true);
        s.dev.keys().at(kInstructionsKeyAt, 'x').at(kAnswerKeyAt, '1');
        ASSERT_EQ(s.run([&] {
            instructions_screen(s.game);
            answer_method_window(s.game);
        }),
                  0);
        const Frame& waiting = s.dev.frame_at(kAnswerKeyAt - 1);
        SCOPED_TRACE("the screen:\n" + frame_picture(waiting));
        EXPECT_EQ(frame_text(waiting, 10, 7, 2), "╔═");
        EXPECT_EQ(frame_text(waiting, 69, 18, 2), "═╝");
        EXPECT_EQ(frame_text(waiting, 9, 8, 1), "█");  // the shadow
        EXPECT_EQ(frame_text(waiting, 28, 9, 24), "CHOOSE THE ANSWER METHOD");
        EXPECT_EQ(frame_text(waiting, 14, 11, 54),
                  "1) Correct answer is shown on missed questions. (Easy)");
        EXPECT_EQ(frame_text(waiting, 14, 13, 54),
                  "2) Correct answer is NOT revealed on missed questions.");
        EXPECT_EQ(frame_text(waiting, 23, 16, 34), "Please press 1 or 2? [default = 1]");
        const console::Attribute text_attr = colour ? 0x2F : 0x70;
        EXPECT_EQ(waiting.at(28, 9).attr, text_attr);
        EXPECT_EQ(waiting.at(23, 16).attr, text_attr);
        EXPECT_EQ(waiting.at(10, 7).attr, colour ? 0x20 : 0x70);
        EXPECT_TRUE(waiting.cursor.hidden());
        // A growing window: some frame before the full one showed it smaller.
        const Frame& first = s.dev.frame_at(kInstructionsKeyAt + 100);
        EXPECT_NE(frame_text(first, 10, 7, 1), "╔");
    }
}

struct KeyCase {
    const char* name;
    Key key;
    bool reveal;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class AnswerMethodKeyTest : public AnswerMethodTest,
                            public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AnswerMethodKeyTest, OnlyTwoHidesTheAnswer) {
    const KeyCase& c = GetParam();
    use_display(true, true);
    const Frame before = [&] {
        Session s;
        s.use_display(true, true);
        s.dev.keys().at(kInstructionsKeyAt, 'x');
        s.run([&] { instructions_screen(s.game); });
        return s.dev.screen();
    }();
    answer_with(c.key);

    EXPECT_EQ(game.state.reveal_answer, c.reveal);
    const Frame& confirming = dev.frame_at(kAnswerKeyAt + 3000);
    const std::string confirmation =
        c.reveal ? " THE CORRECT ANSWER WILL BE REVEALED ON MISSED QUESTIONS."
                 : "THE CORRECT WILL NOT BE REVEALED ON MISSED QUESTIONS!";
    const int column = c.reveal ? 12 : 14;
    // The confirmation covers the whole prompt, black on green.
    EXPECT_EQ(frame_text(confirming, kInsideLeft, 16, kInsideWidth),
              inside_row(column, confirmation));
    EXPECT_EQ(confirming.at(column + 1, 16).attr, 0x20);

    // 3.5 seconds later the window is gone, the instructions are back as they were, and the
    // cursor is hidden again.
    EXPECT_GE(dev.shots().back().at, kAnswerKeyAt + 3500);
    EXPECT_EQ(dev.screen().cells, before.cells) << frame_picture(dev.screen());
    EXPECT_TRUE(dev.screen().cursor.hidden());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AnswerMethodKeyTest,
    ::testing::Values(KeyCase{"two", Key::character('2'), false},
                      KeyCase{"one", Key::character('1'), true},
                      KeyCase{"enter", console::keys::enter, true},
                      KeyCase{"esc", console::keys::esc, true},
                      KeyCase{"letter", Key::character('b'), true},
                      // Read as Esc and then its scan code 50, the character '2': the second half
                      // is flushed, never taken as the choice.
                      KeyCase{"alt_m_scan_code_50", Key::scan(50), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerMethodOpening, TheKeysThatEndTheTitleAndInstructionsAreNotTheChoice) {
    Session s;
    // Two 2s end the title, two more end the instructions; the window is answered with a letter.
    s.dev.keys().at(400, '2').at(400, '2').at(2000, '2').at(2000, '2').at(5000, 'b');
    ASSERT_EQ(s.run([&] {
        title_screen(s.game);
        instructions_screen(s.game);
        answer_method_window(s.game);
    }),
              0);
    EXPECT_TRUE(s.game.state.reveal_answer);
    EXPECT_TRUE(s.dev.script_done());
}

}  // namespace
}  // namespace oq::game::screen_testing
