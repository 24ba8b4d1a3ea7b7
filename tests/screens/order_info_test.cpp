// The order-information page: frame and page on both showings and displays, the pause before the
// prompt, the keys that leave it, and the flashing line of the showing after play.
#include "screens/order_info.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "screen_fixture.hpp"
#include "screens/presentation.hpp"

namespace oq::game::screen_testing {
namespace {

using console::Attribute;
using console::Key;

struct PageCase {
    const char* name;
    bool at_start, color_mode;
    Attribute frame, title, prompt_arrow, prompt_text, highlight, statement, statement_word;
    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class OrderPageTest : public ScreenTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(OrderPageTest, FramePageAndPromptSitWhereTheyBelong) {
    const PageCase& c = GetParam();
    use_display(c.color_mode, true);
    dev.keys().at(2000, 'x');
    ASSERT_EQ(run([&] { order_info_screen(game, c.at_start); }), 0);
    // Before the key: the showing after play keeps redrawing the line on row 8.
    const Frame& shown = dev.frame_at(1999);
    SCOPED_TRACE("the screen:\n" + frame_picture(shown));

    // The frame, its bottom edge pushed down to row 25 and its sides unbroken by the inserted row.
    EXPECT_EQ(frame_text(shown, 1, 1, 2), "╒═");
    EXPECT_EQ(frame_text(shown, 79, 1, 2), "═╕");
    EXPECT_EQ(frame_text(shown, 1, 25, 2), "╘═");
    EXPECT_EQ(frame_text(shown, 79, 25, 2), "═╛");
    for (int y = 2; y <= 24; ++y) {
        EXPECT_EQ(frame_text(shown, 1, y, 1), "│") << "row " << y;
        EXPECT_EQ(frame_text(shown, 80, y, 1), "│") << "row " << y;
    }
    EXPECT_EQ(frame_text(shown, 27, 1, 28), "═► ORBITALQUIZ - VOLUME I ◄═");
    EXPECT_EQ(frame_text(shown, 31, 25, 20), "═► PRESS ANY KEY. ◄═");

    EXPECT_EQ(frame_text(shown, 26, 2, 29), "An Ombrex Software Production");
    EXPECT_EQ(frame_text(shown, 18, 5, 11), "ORBITALQUIZ");
    EXPECT_EQ(frame_text(shown, 2, 6, 15), c.at_start ? "Hope you enjoy " : "Hope you liked ");
    const std::string highlight = frame_text(shown, 9, 8, 64);
    EXPECT_EQ(highlight.front(), ' ');
    EXPECT_EQ(highlight.back(), ' ');
    EXPECT_NE(highlight, std::string(64, ' '));
    EXPECT_EQ(frame_text(shown, 2, 8, 7), std::string(7, ' '));
    EXPECT_EQ(frame_text(shown, 73, 8, 7), std::string(7, ' '));
    // Row 13 is exactly as wide as the page: it wraps by itself and row 14 stays blank.
    EXPECT_NE(frame_text(shown, 79, 13, 1), " ");
    EXPECT_EQ(frame_text(shown, 2, 14, 78), std::string(78, ' '));
    EXPECT_EQ(frame_text(shown, 67, 23, 10), "Thank you,");
    EXPECT_EQ(frame_text(shown, 67, 24, 12), "Quennelbrook");
    EXPECT_EQ(frame_text(shown, 11, 24, 6), "01632 ");

    EXPECT_EQ(shown.at(1, 1).attr, c.frame);
    EXPECT_EQ(shown.at(80, 13).attr, c.frame);
    EXPECT_EQ(shown.at(29, 1).attr, c.title);
    EXPECT_EQ(shown.at(32, 25).attr, c.prompt_arrow);
    EXPECT_EQ(shown.at(49, 25).attr, c.prompt_arrow);
    EXPECT_EQ(shown.at(33, 25).attr, c.prompt_text);
    if (c.at_start) {
        EXPECT_EQ(shown.at(9, 8).attr, c.highlight);
    }
    EXPECT_EQ(shown.at(18, 5).attr, c.statement);
    EXPECT_EQ(shown.at(46, 5).attr, c.statement_word);
    // The page leaves the full screen as the window and the waiting background behind.
    EXPECT_EQ(console::background_of(con.attribute()), c.color_mode ? 1 : 7);
}

INSTANTIATE_TEST_SUITE_P(
    Showings, OrderPageTest,
    ::testing::Values(
        PageCase{"before_play_colour", true, true, 0x49, 0x4F, 0xC9, 0x40, 0x1F, 0x0B, 0x0F},
        PageCase{"after_play_colour", false, true, 0x49, 0x4F, 0xC9, 0x40, 0, 0x0B, 0x0F},
        PageCase{"before_play_monochrome", true, false, 0x70, 0x70, 0xF0, 0x70, 0x70, 0x07, 0x09},
        PageCase{"after_play_monochrome", false, false, 0x70, 0x70, 0xF0, 0x70, 0, 0x07, 0x09}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrderPagePause, KeysTypedDuringThePauseAreDiscarded) {
    Session s;
    // A lowercase q during the pause would end the program if it were kept.
    s.dev.keys().at(500, 'q').at(1000, 'x').after_wait(200, 'z');
    bool returned = false;
    ASSERT_EQ(s.run([&] {
        order_info_screen(s.game, true);
        returned = true;
    }),
              0);
    EXPECT_TRUE(returned);
    EXPECT_EQ(s.game.state.last_key, 'z');
    // The prompt shows once the pause is over, not before.
    EXPECT_EQ(frame_text(s.dev.frame_at(1499), 32, 25, 1), "═");
    EXPECT_EQ(frame_text(s.dev.frame_at(1550), 32, 25, 1), "►");
}

struct LeaveCase {
    const char* name;
    bool at_start;
    Key key;
    bool ends_program;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class OrderPageKeyTest : public ScreenTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(OrderPageKeyTest, OnlyLowercaseQEndsTheProgram) {
    const LeaveCase& c = GetParam();
    dev.keys().after_wait(200, c.key);
    bool returned = false;
    ASSERT_EQ(run([&] {
                  cursor(game, kCursorHidden);
                  order_info_screen(game, c.at_start);
                  returned = true;
              }),
              0);
    EXPECT_EQ(returned, !c.ends_program);
    if (c.ends_program) {
        EXPECT_EQ(dev.screen().cursor, (console::CursorShape{7, 7}));  // normal
    } else {
        EXPECT_TRUE(dev.screen().cursor.hidden());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OrderPageKeyTest,
    ::testing::Values(LeaveCase{"q_before_play", true, Key::character('q'), true},
                      LeaveCase{"q_after_play", false, Key::character('q'), true},
                      LeaveCase{"capital_q_before_play", true, Key::character('Q'), false},
                      LeaveCase{"capital_q_after_play", false, Key::character('Q'), false},
                      LeaveCase{"esc_after_play", false, console::keys::esc, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The line on row 8 in every frame shown while the page waited, up to `key_at`.
std::vector<Attribute> highlight_while_waiting(const RecordingDevice& dev, Millis key_at) {
    std::vector<Attribute> seen;
    for (const auto& shot : dev.shots()) {
        if (shot.at < key_at && frame_text(shot.frame, 32, 25, 1) == "►") {
            seen.push_back(shot.frame.at(9, 8).attr);
        }
    }
    return seen;
}

TEST(OrderPageFlashing, AfterPlayTheLineTakesANewColourAtEveryPoll) {
    Session s;
    s.dev.keys().at(300, 'x');
    ASSERT_EQ(s.run([&] { order_info_screen(s.game, false); }), 0);
    const std::vector<Attribute> seen = highlight_while_waiting(s.dev, 300);
    ASSERT_GE(seen.size(), 5u);
    const std::set<int> allowed{1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(console::background_of(seen[i]), 1);
        EXPECT_TRUE(allowed.contains(console::foreground_of(seen[i]))) << int{seen[i]};
        // Any five successive colours all differ.
        for (std::size_t j = i + 1; j < std::min(seen.size(), i + 5); ++j) {
            EXPECT_NE(seen[i], seen[j]) << "frames " << i << " and " << j;
        }
    }
}

TEST(OrderPageFlashing, BeforePlayAndInMonochromeTheLineStaysAsItIs) {
    struct Case {
        bool at_start, color_mode;
        Attribute attr;
    };
    for (const Case& c : {Case{true, true, 0x1F}, Case{false, false, 0x70}}) {
        Session s;
        s.use_display(c.color_mode, true);
        s.dev.keys().at(2000, 'x');
        ASSERT_EQ(s.run([&] { order_info_screen(s.game, c.at_start); }), 0);
        const std::vector<Attribute> seen = highlight_while_waiting(s.dev, 2000);
        ASSERT_FALSE(seen.empty());
        for (Attribute a : seen) EXPECT_EQ(a, c.attr) << "at_start " << c.at_start;
    }
}

}  // namespace
}  // namespace oq::game::screen_testing
