// The desktop editions' one clock: steady microseconds since the program started. It times every
// wait of the terminal and the window and stamps every change of their speaker.
#pragma once

#include "console/device.hpp"

namespace oq::console::audio {

// The first call starts the clock at 0.
Micros program_clock_us();

}  // namespace oq::console::audio
