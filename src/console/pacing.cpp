// The console's waiting rules: frames, key tests and delays, decided from the time alone.
#include "console/pacing.hpp"

#include <algorithm>

namespace oq::console {
namespace {

constexpr Micros kMicrosPerSecond = 1'000'000;

// Whole display frames of the blink's display in `span`.
std::int64_t display_frames_in(Micros span) {
    return span * Pacing::kVgaFramesPerSecond / kMicrosPerSecond;
}

// The first moment, from the blink's start, by which `frames` display frames have passed.
Micros after_display_frames(std::int64_t frames) {
    return (frames * kMicrosPerSecond + Pacing::kVgaFramesPerSecond - 1) /
           Pacing::kVgaFramesPerSecond;
}

}  // namespace

void Pacing::screen_changed() {
    drawn_since_delay_ = true;
    // A loop that draws again is no longer only waiting: the waiting it still owed is forgotten,
    // and its idle waits start small again.
    idle_wait_ms_ = 0;
    owed_empty_tests_ = 0;
}

void Pacing::key_found() {
    // The answer to a key never waits for a frame to come due.
    answer_owed_ = true;
    empty_key_tests_ = 0;
    idle_wait_ms_ = 0;
    end_chain();
}

bool Pacing::frame_due(Micros now) const {
    return answer_owed_ || now >= next_frame_at();
}

Micros Pacing::next_frame_at() const {
    return last_frame_ ? *last_frame_ + kFrameInterval : 0;
}

Micros Pacing::wake_at(bool screen_changed, Micros until) const {
    // A wait that ends a frame after a moment shows what that moment brings when it ends.
    const auto worth_waking = [until](Micros moment) {
        return until == kForever || until - moment > kFrameInterval;
    };
    Micros wake = until;
    if (screen_changed && worth_waking(next_frame_at())) wake = next_frame_at();
    const Micros turn = next_blink_turn();
    if (turn != kForever && worth_waking(turn) && (wake == kForever || turn < wake)) wake = turn;
    return wake;
}

Pacing::BlinkPhase Pacing::blink_for_frame(bool glyphs_blink, bool cursor_blinks, Micros now) {
    if (!glyphs_blink && !cursor_blinks) {
        blink_since_.reset();
    } else if (!blink_since_) {
        blink_since_ = now;
    }
    glyphs_blink_ = glyphs_blink;
    cursor_blinks_ = cursor_blinks;
    blink_shown_at_ = now;
    shown_phase_ = blink_phase_at(now);
    return shown_phase_;
}

Pacing::BlinkPhase Pacing::blink_phase_at(Micros now) const {
    if (!blink_since_) return {};
    const std::int64_t frames = display_frames_in(now - *blink_since_);
    return {!glyphs_blink_ || (frames / kGlyphBlinkFrames) % 2 == 0,
            !cursor_blinks_ || (frames / kCursorBlinkFrames) % 2 == 0};
}

Micros Pacing::next_blink_turn() const {
    if (!blink_since_) return kForever;
    // The cursor's halves are half as long, and every turn of the glyphs is one of the cursor's.
    const std::int64_t half = cursor_blinks_ ? kCursorBlinkFrames : kGlyphBlinkFrames;
    const std::int64_t shown = display_frames_in(blink_shown_at_ - *blink_since_);
    return *blink_since_ + after_display_frames((shown / half + 1) * half);
}

void Pacing::key_read_starts() {
    idle_wait_ms_ = 0;
    owed_empty_tests_ = 0;
    empty_key_tests_ = 0;
    end_chain();
}

bool Pacing::take_owed_empty_test() {
    if (owed_empty_tests_ == 0) return false;
    --owed_empty_tests_;
    return true;
}

Pacing::KeyTestPlan Pacing::key_test(bool screen_changed, Micros now) {
    end_chain();  // a look at the keyboard between two pauses: the program is waiting for input
    if (screen_changed) {
        // The first test after a key is a flush of typed-ahead keys or the start of a loop, and a
        // loop with a pause of its own needs no more: both only look. A loop that draws without
        // pausing is held to the frame rate, or it would spin.
        const bool paused_lately = last_pause_end_ && now - *last_pause_end_ < kFrameInterval;
        if (empty_key_tests_ == 0 || paused_lately) return {now, false};
        return {std::max(now, next_frame_at()), false};
    }
    // Nothing to show: as the program sees it, the test waits on the keyboard for a growing
    // while, so the number of empty tests grows with the time waited.
    if (idle_wait_ms_ == kMaxIdleWaitMs) {
        return {now + kMaxIdleWaitMs * kIdleTestsPerLongWait * kMicrosPerMs, true};
    }
    const std::int64_t wait_ms = idle_wait_ms_;
    idle_wait_ms_ = std::min(std::max<std::int64_t>(idle_wait_ms_ * 2, 1), kMaxIdleWaitMs);
    return {now + wait_ms * kMicrosPerMs, false};
}

bool Pacing::key_test_done(const KeyTestPlan& plan, bool key_arrived, Micros started, Micros now) {
    if (plan.long_wait) {
        // The tests that waiting kMaxIdleWaitMs at a time would have found empty: every one that
        // ended before the key arrived, or all of them.
        const std::int64_t waited_ms = (now - started) / kMicrosPerMs;
        const std::int64_t empty_tests =
            key_arrived ? (waited_ms + kMaxIdleWaitMs - 1) / kMaxIdleWaitMs - 1
                        : std::max<std::int64_t>(1, waited_ms / kMaxIdleWaitMs);
        if (empty_tests > 0) {
            owed_empty_tests_ = empty_tests - 1;
            key_arrived = false;
        }
    }
    if (key_arrived) {
        key_found();
        return true;
    }
    if (empty_key_tests_ < 2) ++empty_key_tests_;
    return false;
}

Pacing::DelayPlan Pacing::delay(std::int64_t ms, Micros now) {
    idle_wait_ms_ = 0;
    owed_empty_tests_ = 0;
    const bool carried =
        chain_deadline_ && !drawn_since_delay_ && now - *chain_deadline_ <= kMaxLateness;
    const Micros from = carried ? *chain_deadline_ : now;
    const Micros until = from + std::max<std::int64_t>(0, ms) * kMicrosPerMs;
    chain_deadline_ = until;
    drawn_since_delay_ = false;
    // One empty key test is a flush of typed-ahead keys; two in a row mean a polling loop, whose
    // pause only paces an animation: a key ends it, so the loop's next test answers at once.
    const bool key_ends_it = empty_key_tests_ >= 2;
    // Such a pause that ends before anything could be shown needs no wake-up of its own.
    const Micros turn = next_blink_turn();
    const bool runs_on =
        key_ends_it && until > now && until < next_frame_at() && (turn == kForever || until < turn);
    return {until, key_ends_it, runs_on};
}

void Pacing::delay_done(Micros now, bool cut_short_by_key) {
    last_pause_end_ = now;
    if (cut_short_by_key) end_chain();
}

Micros Pacing::speaker_moment(Micros now) const {
    const bool in_chain = chain_deadline_ && !drawn_since_delay_ && *chain_deadline_ <= now &&
                          now - *chain_deadline_ <= kMaxLateness;
    return in_chain ? *chain_deadline_ : now;
}

}  // namespace oq::console
