// Where a text centred on the 80-column screen starts: the one centring rule of every screen and
// pop-up window.
#pragma once

#include <string_view>

namespace oq::console {

// Column 40 less half the length, the remainder dropped: an odd length sits one cell to the right.
constexpr int centred_column(std::string_view text) {
    return 40 - static_cast<int>(text.size()) / 2;
}

}  // namespace oq::console
