// The entry point of the game: runs one whole game on a device and gives the exit code.
#pragma once

#include "console/device.hpp"

namespace oq::game {

// Runs the program from the start-up dialog to its end: 0 on every normal end, 255 after
// Ctrl-Break, or the device's code when the device is lost.
int run_game(console::Device& device);

}  // namespace oq::game
