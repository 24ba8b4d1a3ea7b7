// Helpers of the screen tests: the frame recorder and frame text.
#include "screen_fixture.hpp"

#include "console/cp437.hpp"

namespace oq::game::screen_testing {

// The reference points into shots_, so a later present() may invalidate it.
const Frame& RecordingDevice::frame_at(Millis t) const {
    const Shot* found = nullptr;
    for (const Shot& shot : shots_) {
        // Shots lie in the order presented, so the first later one ends the search; of several at
        // one moment the last wins.
        if (shot.at > t) break;
        found = &shot;
    }
    if (found == nullptr) throw std::logic_error("no frame was presented by that time");
    return found->frame;
}

std::string frame_text(const Frame& frame, int x, int y, int len) {
    std::string out;
    // Cells past the right edge are dropped: x = 79 with len = 5 gives two.
    for (int i = 0; i < len && x + i <= console::kScreenWidth; ++i) {
        console::append_utf8(out, console::cp437_to_unicode(frame.at(x + i, y).ch));
    }
    return out;
}

std::string frame_picture(const Frame& frame) {
    std::string out;
    for (int y = 1; y <= console::kScreenHeight; ++y) {
        out += frame_text(frame, 1, y, console::kScreenWidth) + '\n';
    }
    return out;
}

}  // namespace oq::game::screen_testing
