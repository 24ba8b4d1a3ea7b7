// The seed a device hands the random source from the time of day, as the PC's start-up read it
// from its clock: microseconds since the epoch, so two games started apart never play alike.
#pragma once

#include <chrono>
#include <cstdint>

namespace oq::console {

inline std::uint64_t time_of_day_seed_now() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count());
}

}  // namespace oq::console
