// The console model's semantics that are easy to get wrong.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include "console_fixture.hpp"

namespace oq::console::testing {
namespace {

class ConsoleTest : public ::testing::Test, public ConsoleFixture {};

TEST_F(ConsoleTest, WritingTheBottomRightCellScrollsTheWindow) {
    fill_rows();
    con.goto_xy(80, 25);
    con.write_char('z');
    // Row 1 ('A') scrolled away; the 'z' moved up with its row and a blank row came in.
    EXPECT_EQ(text(1, 1, 1), "B");
    EXPECT_EQ(text(80, 24, 1), "z");
    EXPECT_EQ(text(1, 25, 80), std::string(80, ' '));
    EXPECT_EQ(con.where_x(), 1);
    EXPECT_EQ(con.where_y(), 25);
}

TEST_F(ConsoleTest, WritingColumn80AboveTheBottomOnlyMovesTheCursorDown) {
    fill_rows();
    con.goto_xy(80, 24);
    con.write_char('z');
    EXPECT_EQ(text(1, 1, 1), "A");
    EXPECT_EQ(text(80, 24, 1), "z");
    EXPECT_EQ(con.where_x(), 1);
    EXPECT_EQ(con.where_y(), 25);
}

TEST_F(ConsoleTest, WindowRelativeCoordinatesAndIgnoredTargets) {
    con.set_window(10, 5, 19, 8);  // 10 columns, 4 rows
    EXPECT_EQ(con.where_x(), 1);
    EXPECT_EQ(con.where_y(), 1);
    struct Case {
        int x, y;
        int want_x, want_y;  // where the cursor ends, relative to the window
    };
    const Case cases[] = {
        {3, 2, 3, 2},    // inside
        {10, 4, 10, 4},  // the window's bottom-right corner
        {11, 1, 10, 4},  // one column too far: ignored, cursor stays
        {1, 5, 10, 4},   // one row too far: ignored
        {0, 1, 10, 4},   // column 0: ignored
        {1, 1, 1, 1},   {-3, 2, 1, 1},
    };
    for (const Case& c : cases) {
        con.goto_xy(c.x, c.y);
        EXPECT_EQ(con.where_x(), c.want_x) << "goto_xy(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(con.where_y(), c.want_y) << "goto_xy(" << c.x << ", " << c.y << ")";
    }
    con.goto_xy(2, 3);
    con.write_char('#');
    EXPECT_EQ(text(11, 7, 1), "#");
}

TEST_F(ConsoleTest, InvalidWindowsAreIgnored) {
    con.set_window(5, 5, 20, 10);
    con.goto_xy(3, 3);
    const int bad[][4] = {{0, 1, 80, 25}, {1, 1, 81, 25}, {10, 1, 9, 25},
                          {1, 0, 80, 25}, {1, 1, 80, 26}, {1, 10, 80, 9}};
    for (const auto& w : bad) {
        con.set_window(w[0], w[1], w[2], w[3]);
        EXPECT_EQ(con.where_x(), 3) << w[0] << "," << w[1] << "," << w[2] << "," << w[3];
        EXPECT_EQ(con.where_y(), 3);
    }
    con.set_window(80, 25, 80, 25);  // a single cell is a valid window
    EXPECT_EQ(con.cursor_screen_x(), 80);
    EXPECT_EQ(con.cursor_screen_y(), 25);
}

TEST_F(ConsoleTest, TextWrapsAndScrollsInsideANarrowWindow) {
    fill_rows();
    con.set_window(10, 3, 14, 4);  // 5 columns, 2 rows
    con.write_text("abcdefghijkl");
    // "abcde" then "fghij" filled the window; writing 'j' in its bottom-right cell scrolled it,
    // and "kl" landed on the new bottom row.
    EXPECT_EQ(text(10, 3, 5), "fghij");
    EXPECT_EQ(text(10, 4, 5), "kl   ");
    EXPECT_EQ(text(9, 3, 1), "C");  // outside the window: untouched
    EXPECT_EQ(text(15, 4, 1), "D");
    EXPECT_EQ(text(10, 5, 5), "EEEEE");
    EXPECT_EQ(con.where_x(), 3);
    EXPECT_EQ(con.where_y(), 2);
}

TEST_F(ConsoleTest, ControlCharacters) {
    struct Case {
        const char* name;
        int start_x, start_y;
        std::uint8_t c;
        int want_x, want_y;
    };
    const Case cases[] = {
        {"backspace moves one left", 5, 3, 8, 4, 3},
        {"backspace stops at column 1", 1, 3, 8, 1, 3},
        {"line feed keeps the column", 5, 3, 10, 5, 4},
        {"carriage return goes to column 1", 5, 3, 13, 1, 3},
    };
    for (const Case& c : cases) {
        con.set_window(1, 1, 80, 25);
        con.clear_screen();
        con.goto_xy(c.start_x, c.start_y);
        con.write_char(c.c);
        EXPECT_EQ(con.where_x(), c.want_x) << c.name;
        EXPECT_EQ(con.where_y(), c.want_y) << c.name;
        EXPECT_EQ(text(1, c.start_y, 80), std::string(80, ' ')) << c.name << ": nothing drawn";
    }
    // A line feed on the bottom row scrolls; the bell sounds and draws nothing.
    fill_rows();
    con.goto_xy(7, 25);
    con.write_char(10);
    EXPECT_EQ(text(1, 1, 1), "B");
    con.write_char(7);
    ASSERT_FALSE(device.speaker_log().empty());
    EXPECT_GT(device.speaker_log().front().freq_hz, 0);
    EXPECT_EQ(device.speaker_log().back().freq_hz, 0);
    // With the player's sound off the bell is silent, and takes no time either.
    con.set_sound(false);
    const auto sounds = device.speaker_log().size();
    const Millis before = device.now();
    con.write_char(7);
    EXPECT_EQ(device.speaker_log().size(), sounds);
    EXPECT_EQ(device.now(), before);
    EXPECT_EQ(con.where_x(), 7);
}

TEST_F(ConsoleTest, ClearingAndInsertingStayInsideTheWindow) {
    fill_rows();
    con.set_window(3, 2, 6, 5);
    con.goto_xy(2, 2);
    con.set_background(1);
    con.insert_line();
    EXPECT_EQ(text(1, 3, 8), "CC    CC");  // the cursor row is blanked inside the window
    EXPECT_EQ(attr(3, 3), 0x1E);
    EXPECT_EQ(text(3, 4, 4), "CCCC");  // rows below moved down one
    EXPECT_EQ(text(3, 5, 4), "DDDD");  // the window's last row lost 'E'
    EXPECT_EQ(text(3, 6, 4), "FFFF");  // below the window: untouched
    EXPECT_EQ(con.where_y(), 2);

    con.goto_xy(3, 1);
    con.clear_to_eol();
    EXPECT_EQ(text(1, 2, 8), "BBBB  BB");
    EXPECT_EQ(con.where_x(), 3);

    con.clear_screen();
    EXPECT_EQ(text(2, 2, 6), "B    B");
    EXPECT_EQ(text(2, 5, 6), "E    E");
    EXPECT_EQ(con.where_x(), 1);
    EXPECT_EQ(con.where_y(), 1);
}

TEST_F(ConsoleTest, ColoursMakeTheAttribute) {
    EXPECT_EQ(con.attribute(), 14);  // yellow on black at start-up in a colour mode
    struct Case {
        bool foreground;
        int value;
        Attribute want;
    };
    const Case cases[] = {
        {false, 1, 0x1E},   // blue background, yellow kept
        {true, 15, 0x1F},   // white
        {true, 28, 0x9C},   // 16..31 is the colour mod 16, blinking
        {false, 12, 0xCC},  // background mod 8 keeps foreground and blink
        {true, 2, 0x42},    // a plain foreground drops the blink
    };
    for (const Case& c : cases) {
        if (c.foreground) {
            con.set_foreground(c.value);
        } else {
            con.set_background(c.value);
        }
        EXPECT_EQ(con.attribute(), c.want) << (c.foreground ? "fore " : "back ") << c.value;
    }
    con.set_foreground(30);
    con.set_text_mode(TextMode::mono_80);
    EXPECT_EQ(con.attribute(), 14);  // the start-up attribute, blink removed
}

TEST_F(ConsoleTest, WriteIntPadsOnTheLeft) {
    con.write_int(7, 3);
    con.write_int(-12, 2);
    con.write_int(130, 3);
    EXPECT_EQ(text(1, 1, 9), "  7-12130");
}

TEST_F(ConsoleTest, ToUpperChangesOnlyLetters) {
    EXPECT_EQ(Console::to_upper('q'), 'Q');
    EXPECT_EQ(Console::to_upper('Q'), 'Q');
    EXPECT_EQ(Console::to_upper('1'), '1');
    EXPECT_EQ(Console::to_upper(0x82), 0x82);
    EXPECT_EQ(Console::to_upper(27), 27);
}

TEST_F(ConsoleTest, ToneIgnoresLowFrequencies) {
    con.tone(18);
    con.tone(19);
    con.silence();
    EXPECT_EQ(device.speaker_frequencies(), (std::vector<int>{19, 0}));
}

TEST_F(ConsoleTest, AKeyWithoutACharacterReadsAsEscThenItsScanCode) {
    device.keys().at(0, keys::up).at(0, 'x');
    EXPECT_TRUE(con.key_pressed());
    EXPECT_EQ(con.read_key(), 27);
    EXPECT_TRUE(con.key_pressed());  // the second half waits
    EXPECT_EQ(con.read_key(), 72);
    EXPECT_TRUE(con.key_pressed());
    EXPECT_EQ(con.read_key(), 'x');
    EXPECT_FALSE(con.key_pressed());
}

TEST_F(ConsoleTest, APauseLastsInFullUnlessAPollingLoopWaitsForAKey) {
    device.keys().at(100, 'a').at(1700, 'b');
    con.delay(1500);  // a plain pause: the key typed during it waits
    EXPECT_EQ(device.now(), 1500);
    EXPECT_EQ(con.read_key(), 'a');
    EXPECT_FALSE(con.key_pressed());  // a flush: one key test alone is no loop
    con.delay(100);
    EXPECT_GE(device.now(), 1600);  // in full
    EXPECT_FALSE(con.key_pressed());
    con.delay(1500);  // the pause of a polling loop: the key ends it
    EXPECT_EQ(device.now(), 1700);
    EXPECT_TRUE(con.key_pressed());
    EXPECT_EQ(con.read_key(), 'b');
}

TEST_F(ConsoleTest, CtrlBreakDuringTheShortenedPauseEndsTheProgram) {
    device.keys().ctrl_break_at(50);
    const int code = con.run([&] {
        while (!con.key_pressed()) con.delay(15);
    });
    EXPECT_EQ(code, 255);
}

TEST_F(ConsoleTest, CtrlBreakShowsCaretCAndEndsWith255) {
    device.keys().ctrl_break_at(100);
    const int code = con.run([&] {
        con.goto_xy(5, 3);
        con.write_text("waiting");
        con.read_key();
        ADD_FAILURE() << "the program went on after Ctrl-Break";
    });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(device.text(12, 3, 2), "^C");
    EXPECT_EQ(device.screen().cursor_x, 1);
    EXPECT_EQ(device.screen().cursor_y, 4);
}

TEST_F(ConsoleTest, CtrlBreakIsNoticedAtTheNextWriteToo) {
    device.keys().ctrl_break_at(0);
    const int code = con.run([&] {
        con.write_text("x");
        ADD_FAILURE() << "the write went through";
    });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(device.text(1, 1, 3), "^C ");
}

TEST_F(ConsoleTest, CtrlBreakDuringAPauseEndsTheProgramBeforeTheScreenChanges) {
    device.keys().ctrl_break_at(100);
    const int code = con.run([&] {
        con.goto_xy(5, 3);
        con.write_text("pause");
        con.delay(3500);
        con.clear_screen();  // never shown: the break ends the program in the pause
        ADD_FAILURE() << "the program went on after Ctrl-Break";
    });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(device.text(5, 3, 7), "pause^C");
}

TEST_F(ConsoleTest, EndProgramUnwindsToRunWithItsCode) {
    bool after = false;
    EXPECT_EQ(con.run([&] {
        con.end_program(7);
        after = true;
    }),
              7);
    EXPECT_FALSE(after);
    EXPECT_EQ(con.run([] {}), 0);
}

TEST(RandomSource, GivesTheSameSequenceEverywhere) {
    // Recorded games replay on every compiler and library only while these values hold.
    RandomSource r;
    r.seed(12345);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(r.below(100));
    EXPECT_EQ(got, (std::vector<int>{39, 3, 83, 47, 68, 50, 21, 82}));
    for (int i = 0; i < 1000; ++i) {
        const int v = r.below(16);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 16);
    }
    EXPECT_EQ(r.below(0), 0);
    EXPECT_EQ(r.below(1), 0);
}

}  // namespace
}  // namespace oq::console::testing
