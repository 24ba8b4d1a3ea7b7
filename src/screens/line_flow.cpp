// The line-flow rule of running text.
#include "screens/line_flow.hpp"

namespace oq::game {

void write_flowing_line(console::Console& con, std::string_view line, int window_width) {
    con.write_text(line);
    // A full line has already moved the cursor to the next row; a line end would leave a blank one.
    if (!fills_row(1, line.size(), window_width)) con.write_line();
}

}  // namespace oq::game
