// The two halves of the blink, and when they turn.
#include "console/web/blink_phase.hpp"

#include <algorithm>

namespace oq::console::web {

void BlinkPhase::frame_presented(const Frame& frame, double now) {
    const bool blinked = blinks_;
    blinks_ = std::any_of(frame.cells.begin(), frame.cells.end(),
                          [](const Cell& cell) { return blinks(cell.attr); });
    // Only the step from no blinking cells to some restarts the phase. Later frames leave
    // turned_at_ alone, so a screen redrawn often cannot keep putting off its next turn.
    if (blinks_ && !blinked) {
        visible_ = true;
        turned_at_ = now;
    }
}

std::optional<double> BlinkPhase::ms_until_turn(double now) const {
    if (!blinks_) return std::nullopt;
    // A half lasts about 228.6 ms: turned at 1000 and asked at 1100, 128.6 remain. An overdue turn
    // gives 0.
    return std::max(0.0, turned_at_ + kHalfPeriodMs - now);
}

bool BlinkPhase::turn_if_due(double now) {
    if (!blinks_ || now < turned_at_ + kHalfPeriodMs) return false;
    visible_ = !visible_;
    // Counted from now, not from the due time, so a late call turns once and the new half still
    // gets its full length.
    turned_at_ = now;
    return true;
}

Frame BlinkPhase::as_shown(const Frame& frame) const {
    Frame shown = frame;
    shown.blink_shown = visible_;
    shown.cursor_shown = true;
    return shown;
}

}  // namespace oq::console::web
