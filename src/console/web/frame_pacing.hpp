// How often the web device hands the page a frame that only animates: every frame costs the
// browser a layout and a paint of the changed rows, so a random flicker drawn 60 times a second
// is shown 25 times; a frame that answers a key is never held back. This is the terminal's rule
// for now; it gives way to the console's pacing rules once they have one home.
#pragma once

#include "console/device.hpp"

namespace oq::console::web {

class FramePacing {
  public:
    static constexpr double kAnimationFrameMs = 40;

    // A key went to the program: its answer is shown at once.
    void key_delivered() { key_since_shown_ = true; }
    // When the next frame may be shown (at once if it answers a key).
    double due_at() const { return key_since_shown_ ? 0 : shown_at_ + kAnimationFrameMs; }
    void shown(double now) {
        shown_at_ = now;
        key_since_shown_ = false;
    }

  private:
    bool key_since_shown_ = true;
    double shown_at_ = 0;
};

}  // namespace oq::console::web
