// Running text by the console's line-flow rule: a line that exactly fills the text window's width
// wraps to the next row by itself, so only a shorter line ends with a line end.
#pragma once

#include <string_view>

#include "console/console.hpp"

namespace oq::game {

// True when a line written from window column `first_column` reaches the window's last column.
constexpr bool fills_row(int first_column, std::size_t length, int window_width) {
    return length > 0 && first_column + static_cast<int>(length) - 1 == window_width;
}

// Writes one line of running text from the cursor's column 1 in a window `window_width` columns
// wide. An empty line is a line end alone, a blank row.
void write_flowing_line(console::Console& con, std::string_view line, int window_width);

}  // namespace oq::game
