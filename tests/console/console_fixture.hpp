// A console on the scripted device, for tests of the model itself.
#pragma once

#include <string>

#include "console/console.hpp"
#include "console/scripted/scripted_device.hpp"

namespace oq::console::testing {

struct ConsoleFixture {
    ScriptedDevice device;
    Console con{device};

    // The text of `len` cells from (x, y) of the model's screen (not only what was presented).
    std::string text(int x, int y, int len) const {
        std::string out;
        for (int i = 0; i < len; ++i) out += static_cast<char>(con.cell(x + i, y).ch);
        return out;
    }
    Attribute attr(int x, int y) const { return con.cell(x, y).attr; }

    // Fills every row with its own letter: row 1 'A', row 2 'B', ...
    void fill_rows() {
        for (int y = 1; y <= kScreenHeight; ++y) {
            for (int x = 1; x <= kScreenWidth; ++x) {
                con.put_cell(x, y, Cell{static_cast<std::uint8_t>('A' + y - 1), 0x07});
            }
        }
    }
};

}  // namespace oq::console::testing
