// Which keys the screen on show accepts, for the on-screen keys of a device without a keyboard:
// read from the screen's own prompts, the way a player reads them.
#pragma once

#include <string>
#include <string_view>

#include "console/screen_types.hpp"

namespace oq::console::web {

// Stands for "any key" among the keys touch_keys_for() returns.
inline constexpr char kContinueKey = ' ';

// The keys to offer for the screen whose text (screen_text()) is `screen_text`, as the characters
// they type ("CM", "1234Q"); kContinueKey when the screen waits for any key or for nothing in
// particular.
std::string touch_keys_for(std::string_view screen_text);

// What the answer keys stand for while `frame` asks for an answer (`keys` being
// touch_keys_for() of its text): the question, then answers 1 to 4, one a line, as the screen shows
// them. Empty on every other screen.
std::string choice_texts_for(const Frame& frame, const std::string& keys);

}  // namespace oq::console::web
