// The start-up dialog's two answers when the player gave them before the game (on the command
// line): a question answered here is not asked.
#pragma once

#include <optional>

namespace oq::game {

struct StartupAnswers {
    std::optional<bool> color_mode;  // true: colour screen, false: monochrome
    std::optional<bool> sound_on;
    // A new game whatever was saved: the saved game is not offered but forgotten.
    bool start_afresh = false;

    bool all_given() const { return color_mode.has_value() && sound_on.has_value(); }
};

}  // namespace oq::game
