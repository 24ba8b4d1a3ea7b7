// How often the web device hands the page a frame that only animates: every frame costs the
// browser a layout and a paint of the changed rows, so a random flicker drawn 60 times a second
// is shown 25 times; frames that answer a key are never held back. This is the terminal's rule
// for now; it gives way to the console's pacing rules once they have one home.
#pragma once

#include <algorithm>

namespace oq::console::web {

class FramePacing {
  public:
    static constexpr double kAnimationFrameMs = 40;
    // The frames the program draws this soon after a key answer it (an echo, a page change), even
    // when a frame went out in between: they are shown at once.
    static constexpr double kAnswerMs = 100;

    // A key went to the program at `now`.
    void key_delivered(double now) { answer_until_ = now + kAnswerMs; }
    // When a frame presented at `now` may be shown.
    double due_at(double now) const {
        const bool answers_key = now < answer_until_;
        return answers_key ? now : std::max(now, shown_at_ + kAnimationFrameMs);
    }
    void shown(double now) { shown_at_ = now; }

  private:
    double answer_until_ = 0;
    double shown_at_ = -kAnimationFrameMs;
};

}  // namespace oq::console::web
