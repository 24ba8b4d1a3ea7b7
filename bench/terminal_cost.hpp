// What the program in a pseudo-terminal costs over a stretch of time while the player does
// nothing: CPU, wake-ups and the bytes it sends to the terminal.
#pragma once

#include <chrono>

#include "pty/player_session.hpp"

namespace oq::bench {

struct Cost {
    double cpu_percent;  // of one core
    double wakeups_per_second;
    double bytes_per_second;
};

// Reads everything the program writes for `duration` from now, and what that time cost it.
Cost measure_cost(testing::PlayerSession& session, std::chrono::milliseconds duration);

}  // namespace oq::bench
