// The start-up dialog's two answers when the player gave them before the game (on the command
// line): a question answered here is not asked. And the volume chosen there, which every edition
// hands to the game this way.
#pragma once

#include <memory>
#include <optional>

namespace oq::game {

struct Volume;

struct StartupAnswers {
    std::optional<bool> color_mode;  // true: colour screen, false: monochrome
    std::optional<bool> sound_on;
    // A new game whatever was saved: the saved game is not offered but forgotten.
    bool start_afresh = false;
    // The volume to play (--volume FILE); none: ours, compiled in.
    std::shared_ptr<const Volume> volume = nullptr;

    bool all_given() const { return color_mode.has_value() && sound_on.has_value(); }
};

}  // namespace oq::game
