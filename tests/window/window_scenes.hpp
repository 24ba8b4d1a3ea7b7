// Frames of the real game at known moments (the title, a question, the monochrome order page),
// made on the scripted device: the probe shows them in a window, the tests render them beside it.
#pragma once

#include <optional>
#include <string>

#include "console/screen_types.hpp"

namespace oq::testing {

// The frame shown when the game waits at `scene`; nothing for an unknown name.
std::optional<console::Frame> scene_frame(const std::string& scene);

}  // namespace oq::testing
