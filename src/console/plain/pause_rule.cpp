// The pauses the plain edition waits out.
#include "console/plain/pause_rule.hpp"

#include <algorithm>

namespace oq::console::plain {

void PauseRule::speaker_changed(int freq_hz, Micros now) {
    // A silence that follows no tone (the game silences the speaker with sound off too) starts no
    // rest.
    if (freq_hz == 0 && sounding_) quiet_since_ = now;
    sounding_ = freq_hz != 0;
}

Micros PauseRule::waited_part(Micros now, Micros length) const {
    if (length <= 0) return 0;
    if (sounding_) return length;
    if (!quiet_since_) return 0;
    const Micros rest_left = *quiet_since_ + kToneRest - now;
    return std::clamp<Micros>(rest_left, 0, length);
}

}  // namespace oq::console::plain
