// Which of the game's pauses the plain edition waits out. It draws nothing, so a pause that only
// animates or holds a picture is not waited for; a pause that a tone needs is, so the clicks and
// the verdict's tone figures keep their rhythm. Pure: it is told the speaker's changes and asked
// about each pause, on the device's clock.
#pragma once

#include <optional>

#include "console/device.hpp"

namespace oq::console::plain {

class PauseRule {
  public:
    // After a tone, the rest that still belongs to it: a click's pause before the next sound.
    static constexpr Micros kToneRest = 100'000;

    void speaker_changed(int freq_hz, Micros now);
    // Of a pause that starts `now` and lasts `length`, the part from its start that is waited for
    // on the real clock: all of it while a tone sounds, up to the end of the rest after a tone,
    // else none.
    Micros waited_part(Micros now, Micros length) const;

  private:
    bool sounding_ = false;
    std::optional<Micros> quiet_since_;  // when the last tone stopped
};

}  // namespace oq::console::plain
