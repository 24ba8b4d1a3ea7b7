// The page's text feed: when the screen's text and the live region's words go to the page.
#include "console/web/page_text_feed.hpp"

#include <utility>

namespace oq::console::web {

// Holds a changed screen text until a frame or wait may deliver it, through give(), which clears
// the hold and restarts the interval; with nothing held, give() leaves the interval as it was.
bool PageTextFeed::give(double now_ms) {
    if (!held_) return false;
    held_ = false;
    given_at_ = now_ms;
    return true;
}

PageTextFeed::Given PageTextFeed::shown(std::string text, double now_ms) {
    if (text != text_) {
        text_ = std::move(text);
        held_ = true;
    }
    Given given;
    // Text last given at 1000 and changed at 1040 stays held, unless a key was taken after 990; a
    // frame at 1100 releases it.
    if (now_ms < key_taken_at_ + kKeyAnswerMs || now_ms >= given_at_ + kTextIntervalMs) {
        given.text = give(now_ms);
    }
    given.said = std::exchange(to_say_, {});
    return given;
}

bool PageTextFeed::waiting(double wait_ms, double now_ms) {
    const bool readable = wait_ms < 0 || wait_ms >= kReadableWaitMs;
    if (readable || now_ms + wait_ms >= given_at_ + kTextIntervalMs) return give(now_ms);
    return false;
}

void PageTextFeed::say(const std::string& words) {
    if (words.empty()) return;
    if (!to_say_.empty()) to_say_ += ' ';
    to_say_ += words;
}

}  // namespace oq::console::web
