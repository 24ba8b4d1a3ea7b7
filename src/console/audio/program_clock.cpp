// The program's clock on the steady clock, which no change of the time of day moves.
#include "console/audio/program_clock.hpp"

#include <chrono>

namespace oq::console::audio {

Micros program_clock_us() {
    static const auto origin = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 origin)
        .count();
}

}  // namespace oq::console::audio
