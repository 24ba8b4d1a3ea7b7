// Which rows of the 25-row screen a shorter terminal leaves out: rows that carry no letter or
// digit (frame edges, shadows, blanks), chosen so that they change as rarely as possible.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "console/screen_types.hpp"

namespace oq::console::ansi {

// True for the code page 437 characters that read as text: letters (accented and Greek ones too)
// and digits. Frame glyphs, blocks, blanks and punctuation are not text.
bool is_letter_or_digit(std::uint8_t ch);

// A set of screen rows (1..25) left out; empty when every row is shown.
class LeftOutRows {
  public:
    constexpr LeftOutRows() = default;
    constexpr LeftOutRows(std::initializer_list<int> rows) {
        for (int y : rows) add(y);
    }
    constexpr void add(int y) {
        if (y >= 1 && y <= kScreenHeight) bits_ |= std::uint32_t{1} << y;
    }
    constexpr bool contains(int y) const {
        return y >= 1 && y <= kScreenHeight && (bits_ >> y & 1u) != 0;
    }
    constexpr bool empty() const { return bits_ == 0; }
    int count() const;
    // The terminal row (0-based, from the screen's top) where screen row `y` shows, or nullopt
    // when it is left out: the rows after one left out move up and keep their order.
    std::optional<int> shown_row(int y) const;
    friend bool operator==(const LeftOutRows&, const LeftOutRows&) = default;

  private:
    std::uint32_t bits_ = 0;
};

// The `count` rows to leave out of `frame` on a terminal `count` rows short of 25, given the rows
// left out of the frame before (none at the first frame, or after the terminal was 25 rows or
// more).
//
// - A row left out before stays left out while it carries no text, whatever else changes: an
//   animation (colours, the waiting glyph, a growing window) never moves the picture.
// - The others are the rows with no text and the fewest visible glyphs (a blank row before a row
//   with a frame's sides, before a frame edge or a banner of blocks), the top-most of equals.
// - A row with a visible cursor counts as text: the player must see where typing goes.
// - When too few rows are free of text (no screen of the game at the shortest height the game
//   takes), the rows with the fewest letters and digits make up the number, those left out before
//   first among equals, else the top-most: a little is hidden, but the game stays playable.
LeftOutRows rows_to_leave_out(const Frame& frame, int count, LeftOutRows previous);

}  // namespace oq::console::ansi
