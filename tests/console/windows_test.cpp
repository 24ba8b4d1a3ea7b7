// The pop-up window kit: frames, shadows, saving and restoring, positioned writes.
#include "console/windows.hpp"

#include <gtest/gtest.h>

#include "console_fixture.hpp"

namespace oq::console::testing {
namespace {

class WindowsTest : public ::testing::Test, public ConsoleFixture {
  protected:
    WindowKit kit{con};
};

TEST_F(WindowsTest, SingleFrameWithoutShadow) {
    fill_rows();
    kit.open_window(1, 23, 80, 25, 15, 4, 1);
    EXPECT_EQ(con.cell(1, 23).ch, 218);
    EXPECT_EQ(con.cell(80, 23).ch, 191);
    EXPECT_EQ(con.cell(1, 25).ch, 192);
    EXPECT_EQ(con.cell(80, 25).ch, 217);  // written straight in: no scrolling
    EXPECT_EQ(con.cell(40, 23).ch, 196);
    EXPECT_EQ(con.cell(1, 24).ch, 179);
    EXPECT_EQ(text(2, 24, 78), std::string(78, ' '));
    EXPECT_EQ(attr(40, 24), 0x4F);
    EXPECT_EQ(text(1, 1, 1), "A");
    EXPECT_EQ(text(1, 22, 80), std::string(80, 'V'));
}

TEST_F(WindowsTest, DoubleFrameWithShadowAndRestore) {
    fill_rows();
    con.goto_xy(33, 4);
    con.set_cursor_shape({32, 0});
    const Frame before = con.frame();
    kit.open_window(10, 7, 70, 18, 0, 2, 7);
    EXPECT_EQ(con.cell(10, 7).ch, 201);
    EXPECT_EQ(con.cell(70, 7).ch, 187);
    EXPECT_EQ(con.cell(10, 18).ch, 200);
    EXPECT_EQ(con.cell(70, 18).ch, 188);
    EXPECT_EQ(con.cell(30, 18).ch, 205);
    EXPECT_EQ(con.cell(70, 12).ch, 186);
    EXPECT_EQ(attr(30, 12), 0x20);
    // The shadow: column x1-1 from row y1+1 to y2+1, and row y2+1 from x1 to x2-2.
    const Cell shade{219, 0x08};
    EXPECT_EQ(con.cell(9, 7), before.at(9, 7));
    EXPECT_EQ(con.cell(9, 8), shade);
    EXPECT_EQ(con.cell(9, 19), shade);
    EXPECT_EQ(con.cell(10, 19), shade);
    EXPECT_EQ(con.cell(68, 19), shade);
    EXPECT_EQ(con.cell(69, 19), before.at(69, 19));
    EXPECT_EQ(con.cell(71, 8), before.at(71, 8));
    EXPECT_EQ(con.cursor_screen_x(), 33);  // opening does not move the cursor

    con.goto_xy(1, 1);
    kit.close_window();
    EXPECT_EQ(con.frame().cells, before.cells);
    EXPECT_EQ(con.cursor_screen_x(), 33);
    EXPECT_EQ(con.cursor_screen_y(), 4);
    // Only the low four bits of the scan lines come back: the hidden cursor shows again.
    EXPECT_EQ(con.cursor_shape(), (CursorShape{0, 0}));
    EXPECT_FALSE(con.cursor_shape().hidden());
}

TEST_F(WindowsTest, WindowsNestAndCloseInReverse) {
    fill_rows();
    const Frame empty = con.frame();
    kit.open_window(5, 5, 30, 10, 15, 1, 1);
    const Frame one = con.frame();
    kit.open_window(20, 8, 50, 20, 15, 4, 7);
    kit.close_window();
    EXPECT_EQ(con.frame().cells, one.cells);
    kit.close_window();
    EXPECT_EQ(con.frame().cells, empty.cells);
    kit.close_window();  // with none open: nothing happens
    EXPECT_EQ(con.frame().cells, empty.cells);
    EXPECT_EQ(kit.open_count(), 0);
}

TEST_F(WindowsTest, AnEleventhWindowIsRefused) {
    for (int i = 0; i < WindowKit::kMaxOpenWindows; ++i)
        kit.open_window(1 + i, 1, 20 + i, 5, 15, 1, 1);
    EXPECT_EQ(kit.error_code(), WindowKit::kNoError);
    const Frame full = con.frame();
    kit.open_window(40, 10, 60, 20, 15, 4, 1);
    EXPECT_EQ(kit.error_code(), WindowKit::kTooManyWindows);
    EXPECT_EQ(kit.open_count(), WindowKit::kMaxOpenWindows);
    EXPECT_EQ(con.frame().cells, full.cells);
}

TEST_F(WindowsTest, KitLeavesTheConsoleWindowAndAttributeAlone) {
    con.set_window(3, 3, 20, 10);
    con.set_foreground(12);
    con.goto_xy(4, 4);
    const Attribute attr_before = con.attribute();
    kit.open_window(1, 1, 80, 25, 15, 4, 1);
    kit.write_at(80, 25, 14, 1, "z");
    kit.write_centered(12, 15, 2, "CHOOSE THE ANSWER METHOD");
    kit.cursor_off();
    EXPECT_EQ(con.attribute(), attr_before);
    EXPECT_EQ(con.where_x(), 4);
    EXPECT_EQ(con.where_y(), 4);
    EXPECT_EQ(con.cell(80, 25).ch, 'z');  // the bottom-right cell, without scrolling
    EXPECT_EQ(con.cell(1, 1).ch, 218);
    EXPECT_EQ(text(28, 12, 24), "CHOOSE THE ANSWER METHOD");  // 24 characters: columns 28-51
    EXPECT_TRUE(con.cursor_shape().hidden());
}

TEST_F(WindowsTest, GrowingWindowEndsLikeAPlainOneAfterPauses) {
    ConsoleFixture other;
    WindowKit other_kit{other.con};
    kit.open_growing_window(10, 7, 70, 18, 0, 2, 7);
    other_kit.open_window(10, 7, 70, 18, 0, 2, 7);
    EXPECT_EQ(con.frame().cells, other.con.frame().cells);
    // Every one of its 16 steps is seen: a frame in the pause after each step, and the last with
    // what the window shows next. One display refresh apart at most 60 times a second.
    con.delay(0);
    EXPECT_EQ(device.frames_presented(), 16);
    EXPECT_EQ(device.now(), 15 * 17);
}

}  // namespace
}  // namespace oq::console::testing
