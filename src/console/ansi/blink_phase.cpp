// The half of the blink a frame shows, drawn into its cells for a terminal.
#include "console/ansi/blink_phase.hpp"

namespace oq::console::ansi {

Frame in_blink_phase(const Frame& frame) {
    Frame drawn = frame;
    for (Cell& cell : drawn.cells) {
        if (!blinks(cell.attr)) continue;
        if (!frame.blink_shown) cell.ch = ' ';
        cell.attr &= 0x7F;
    }
    return drawn;
}

}  // namespace oq::console::ansi
