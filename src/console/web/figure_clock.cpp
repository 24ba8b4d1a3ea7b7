// Deadlines for runs of pauses, and the stamps of the speaker changes between them.
#include "console/web/figure_clock.hpp"

#include <algorithm>

namespace oq::console::web {

double FigureClock::run_time(double now) const {
    return now - mark_ <= kSameRunMs ? std::min(mark_, now) : now;
}

double FigureClock::pause_deadline(double now, Millis duration) {
    return run_time(now) + static_cast<double>(std::max<Millis>(0, duration));
}

double FigureClock::speaker_stamp(double now) {
    mark_ = run_time(now);
    return mark_;
}

}  // namespace oq::console::web
