// Keeps the pauses of a tone figure (and any run of pauses) on their deadlines, and stamps speaker
// changes with the time the program meant them for. A browser's timers wake late, by 1 to 5 ms
// each; a figure of 450 pauses would drift by seconds and the audio clock would play its steps at
// the wrong lengths. Instead each pause ends at the start of its run plus the running total of
// its pauses, a pause already overdue is skipped, and the sound is scheduled by those deadlines.
// Pure: the web device feeds it the clock.
#pragma once

#include "console/device.hpp"

namespace oq::console::web {

class FigureClock {
  public:
    // A pause or change this soon after the last deadline still belongs to the same run.
    static constexpr Millis kSameRunMs = 50;

    // A pause of `duration` ms asked for at `now`: the moment it ends.
    double pause_deadline(double now, Millis duration);
    // The pause that ended at pause_deadline() is over (the program runs again).
    void pause_ended(double deadline) { mark_ = deadline; }

    // A speaker change asked for at `now`: the program-clock time it should sound at.
    double speaker_stamp(double now);

  private:
    // The start of the next step of the running figure, or now once the figure has ended.
    double run_time(double now) const;

    double mark_ = -1e300;  // the last deadline or stamp
};

}  // namespace oq::console::web
