// The on-screen keys a wait offers, for a device without a keyboard: the keys the game asks for,
// and the texts the choice keys stand for.
#pragma once

#include <string>

#include "console/game_words.hpp"

namespace oq::console::web {

// Stands for "any key" among the keys offered.
inline constexpr char kContinueKey = ' ';

struct TouchKeys {
    // The characters the keys type ("CM", "1234Q", " q"): kContinueKey first where any other key
    // goes on.
    std::string keys;
    // While a choice is asked (a question, the answer method): what it is about on the first line
    // (the question's lines joined), then the text of each digit key, one a line (UTF-8). Empty
    // otherwise.
    std::string choices;
    friend bool operator==(const TouchKeys&, const TouchKeys&) = default;
};

// The keys for the wait `asked`; none while nothing is asked.
TouchKeys touch_keys_for(const Asked& asked);

}  // namespace oq::console::web
