// The rows a short terminal leaves out, on small made-up screens: never a row with text while
// another is free of it, the least visible of the free rows, a choice that stands until text
// comes into it, and the least text when every row has some.
#include "console/ansi/short_screen.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oq::console::ansi {
// Where GoogleTest finds it: the rows, by number.
void PrintTo(const LeftOutRows& rows, std::ostream* os) {
    *os << "rows";
    for (int y = 1; y <= kScreenHeight; ++y) {
        if (rows.contains(y)) *os << ' ' << y;
    }
}
}  // namespace oq::console::ansi

namespace {

using namespace oq::console;
using namespace oq::console::ansi;

// A screen whose rows 1..25 are given as text from column 1 (the rest blank); a row not given is
// blank. The cursor is hidden unless a test shows it.
Frame screen_of(const std::vector<std::string_view>& rows) {
    Frame frame;
    frame.cursor = CursorShape{32, 0};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            frame.at(static_cast<int>(j) + 1, static_cast<int>(i) + 1).ch =
                static_cast<std::uint8_t>(rows[i][j]);
        }
    }
    return frame;
}

// Every row carries the text "row" except those listed, which carry what is given for them.
Frame text_everywhere_but(const std::vector<std::pair<int, std::string_view>>& rows) {
    std::vector<std::string_view> texts(kScreenHeight, "row");
    for (const auto& [y, text] : rows) texts[y - 1] = text;
    return screen_of(texts);
}

constexpr std::string_view kSides = "\xb3                                                \xb3";
constexpr std::string_view kEdge = "\xd4\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbe";

TEST(ShortScreen, LettersAndDigitsAreTextAndDrawingIsNot) {
    for (int ch :
         std::initializer_list<int>{'a', 'Z', '0', '9', 0x82 /* é */, 0xA4 /* ñ */, 0xE1 /* ß */}) {
        EXPECT_TRUE(is_letter_or_digit(static_cast<std::uint8_t>(ch))) << ch;
    }
    for (int ch : std::initializer_list<int>{' ', 0, 255, '.', '?', '<', 0xB3, 0xCD, 0xDB, 0xDF,
                                             0xB1, 16, 17}) {
        EXPECT_FALSE(is_letter_or_digit(static_cast<std::uint8_t>(ch))) << ch;
    }
}

struct ChoiceCase {
    const char* what;
    Frame frame;
    LeftOutRows previous;
    LeftOutRows expected;
    int count = 1;
};

void expect_choices(const std::vector<ChoiceCase>& cases) {
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(rows_to_leave_out(c.frame, c.count, c.previous), c.expected) << c.what;
    }
}

TEST(ShortScreen, RowLeftOutHidesNoTextWhileARowIsFreeOfIt) {
    Frame cursor_on_blank = text_everywhere_but({{7, ""}, {9, ""}});
    cursor_on_blank.cursor = CursorShape{6, 7};
    cursor_on_blank.cursor_y = 7;
    expect_choices({
        {"a blank row before a row of frame sides",
         text_everywhere_but({{5, kSides}, {9, ""}}),
         {},
         {9}},
        {"the first of equal blank rows",
         text_everywhere_but({{5, ""}, {12, ""}, {20, ""}}),
         {},
         {5}},
        {"frame sides before a frame edge",
         text_everywhere_but({{3, kEdge}, {11, kSides}}),
         {},
         {11}},
        {"punctuation alone is no text", text_everywhere_but({{11, "...  ?  -----"}}), {}, {11}},
        {"the previous row stays while free of text, though a blank one exists",
         text_everywhere_but({{4, kSides}, {16, ""}}),
         {4},
         {4}},
        {"text in the previous row moves the choice", text_everywhere_but({{16, ""}}), {4}, {16}},
        {"a visible cursor's row is not left out", cursor_on_blank, {7}, {9}},
    });
}

TEST(ShortScreen, WhenEveryRowHasTextTheLeastOfItIsLeftOut) {
    expect_choices({
        {"fewest letters", text_everywhere_but({{8, "ok"}}), {}, {8}},
        {"top-most of equals", text_everywhere_but({{8, "ok"}, {3, "ok"}}), {}, {3}},
        {"the previous among equals", text_everywhere_but({{8, "ok"}, {3, "ok"}}), {8}, {8}},
        {"the previous loses to less text", text_everywhere_but({{8, "ok"}, {3, "ok"}}), {20}, {3}},
        {"too few rows free of text: the least text makes up the number",
         text_everywhere_but({{8, ""}, {3, "ok"}}),
         {},
         {3, 8},
         2},
    });
}

// Shorter still (tmux's 23 rows, the shortest 21): as many rows, each chosen by the same rules,
// and those left out before stay while they are free of text.
TEST(ShortScreen, SeveralRowsLeftOutFollowTheSameRules) {
    const Frame four_free =
        text_everywhere_but({{2, kEdge}, {6, ""}, {10, kSides}, {14, ""}, {19, ""}});
    expect_choices({
        {"the emptiest two", four_free, {}, {6, 14}, 2},
        {"the emptiest four", four_free, {}, {6, 10, 14, 19}, 4},
        {"those before stay, though emptier rows exist", four_free, {2, 10}, {2, 10}, 2},
        {"one of those before took text: only it moves", four_free, {5, 10}, {6, 10}, 2},
        {"taller than before: the best of those before stays",
         four_free,
         {2, 10, 14, 19},
         {14, 19},
         2},
        {"shorter than before: those before stay, the best free row joins",
         four_free,
         {10},
         {6, 10},
         2},
    });
}

TEST(ShortScreen, RowsAfterThoseLeftOutMoveUpAndKeepTheirOrder) {
    EXPECT_EQ(LeftOutRows{}.shown_row(1), 0);
    EXPECT_EQ(LeftOutRows{}.shown_row(25), 24);
    EXPECT_EQ(LeftOutRows{4}.shown_row(3), 2);
    EXPECT_EQ(LeftOutRows{4}.shown_row(4), std::nullopt);
    EXPECT_EQ(LeftOutRows{4}.shown_row(5), 3);
    EXPECT_EQ(LeftOutRows{4}.shown_row(25), 23);
    EXPECT_EQ(LeftOutRows{25}.shown_row(24), 23);
    const LeftOutRows four{1, 4, 5, 25};
    EXPECT_EQ(four.count(), 4);
    EXPECT_EQ(four.shown_row(2), 0);
    EXPECT_EQ(four.shown_row(6), 2);
    EXPECT_EQ(four.shown_row(24), 20);
    EXPECT_EQ(four.shown_row(25), std::nullopt);
    EXPECT_EQ(LeftOutRows{26}, LeftOutRows{}) << "a row out of range is none";
}

}  // namespace
