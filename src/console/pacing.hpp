// The console's waiting rules in one place: for every kind of wait the program makes, when the
// changed screen is shown and how long the device waits. Pure (it is told the time and answers),
// so every device, terminal, browser or scripted, waits by the same rules.
#pragma once

#include <cstdint>
#include <optional>

#include "console/device.hpp"

namespace oq::console {

inline constexpr Micros kForever = -1;

// The rules, situation by situation. "The changed screen" goes out at once when it answers a key
// (a key reached the program, which has not waited since) or when a frame is due (none in the
// last kFrameInterval); otherwise it is held and goes out at its due moment during the wait, or
// when the wait ends if that comes within a frame's time after the due moment (a wake-up costs
// more than a frame shown a little late: a loop that pauses 15 ms shows every other step), or at
// the next wait when this one ends first.
//
//   situation                          | shown                        | the device waits
//   -----------------------------------+------------------------------+-------------------------
//   key read                           | the changed screen           | until a key
//   first key test after a key (a      | the changed screen           | no: it only looks
//     flush, a loop's first test)      |                              |
//   key test, loop draws and pauses    | the changed screen           | no: the loop's own pause
//     (a delay ended a frame ago)      |                              |   paces it
//   key test, loop draws, no pause     | the changed screen, when due | until the frame is due
//   key test, loop draws nothing       | (nothing has changed)        | 0, 1, 2, 4, 8 ms, then
//                                      |                              |   1,024 ms as 64 tests
//   pause inside a polling loop (a     | the changed screen           | until the deadline, or
//     delay after two empty key tests) |                              |   a key
//   such a pause that ends before a    | (nothing could be)           | no: the program runs on
//     frame is due or the blink turns  |                              |   at once, and its next
//                                      |                              |   wait covers this one
//   plain delay, a tone figure's pause | the changed screen           | until the deadline
//   speaker change                     | a screen that answers a key, | no
//                                      |   before the sound           |
//   any wait, blinking glyphs on the   | the screen in the blink's    | until the blink turns
//     screen or a cursor the device    |   next half, as it turns     |   (not when the wait
//     draws                            |                              |   ends a frame after)
//   any wait, nothing blinks           | (no blink turns)             | as above: never woken
//                                      |                              |   for the blink
//
// The blink is a VGA adapter's on its 70 Hz display: glyphs with the blink attribute show for 16
// display frames and hide for 16, the cursor shows for 8 and hides for 8. Both count from one
// clock, which starts in the shown half when something starts to blink after nothing did.
//
// A delay's deadline is the previous delay's deadline plus its length while the program has only
// changed the speaker in between (a tone figure, the click and its rest), so oversleeping one
// pause shortens the next and a figure keeps its length; after drawing, a key test or read, or a
// deadline missed by more than kMaxLateness, the deadline counts from now.
//
// A pause that runs on leaves the program ahead of the clock: its time is the pause's deadline.
// Nothing the player meets changes, since nothing could be shown when that pause ended, and a key
// ends the next pause as it arrives; but an animation that pauses 15 ms wakes the device only for
// the frames it shows, half as often.
class Pacing {
  public:
    // While animating, at most one frame in this time: a display refresh at 60 a second.
    static constexpr Micros kFrameInterval = 16'667;
    // Waits of a key test in a loop that draws nothing, in ms: they grow 0, 1, 2, 4, 8 up to 16.
    static constexpr std::int64_t kMaxIdleWaitMs = 16;
    // At that pace, the keyboard is then waited on for this many tests at once and the empty tests
    // are handed out afterwards without waiting: one wake-up a second instead of sixty.
    static constexpr std::int64_t kIdleTestsPerLongWait = 64;
    // A chain of pauses this late was interrupted (the program was stopped, the machine stalled):
    // its next pause starts afresh rather than rushing through what is left.
    static constexpr Micros kMaxLateness = 100'000;

    // The blink's display and its halves, in display frames.
    static constexpr std::int64_t kVgaFramesPerSecond = 70;
    static constexpr std::int64_t kGlyphBlinkFrames = 16;
    static constexpr std::int64_t kCursorBlinkFrames = 8;

    // Which half of the blink a frame shows: blinking glyphs shown or hidden, the cursor too.
    struct BlinkPhase {
        bool glyphs_shown = true;
        bool cursor_shown = true;
        friend bool operator==(const BlinkPhase&, const BlinkPhase&) = default;
    };

    // ---- what happened ----
    void screen_changed();
    void presented(Micros now) { last_frame_ = now; }
    // A key reached the program (a key read returned it, or a key test found it).
    void key_found();
    // The program starts to wait (a pause, a key test or read that waits): what it drew after a
    // key has been shown, and from here on frames keep the frame rate.
    void wait_starts() { answer_owed_ = false; }

    // ---- is the changed screen shown now? ----
    bool frame_due(Micros now) const;
    // When a held frame becomes due.
    Micros next_frame_at() const;
    // When a wait that lasts until `until` (kForever: no limit) wakes first: for a held frame
    // when it comes due, or for the blink's next turn, unless the wait ends within a frame's time
    // after that anyway.
    Micros wake_at(bool screen_changed, Micros until) const;
    // A screen that answers a key goes out before the speaker changes.
    bool answer_owed() const { return answer_owed_; }

    // ---- blinking ----
    // A frame goes out at `now`, with glyphs that blink on it or not, and with a cursor that the
    // device blinks by the frame or not: the half of the blink it shows.
    BlinkPhase blink_for_frame(bool glyphs_blink, bool cursor_blinks, Micros now);
    // The blink has turned since the last frame: the screen is shown again in its new half.
    bool blink_turned(Micros now) const { return blink_phase_at(now) != shown_phase_; }
    // When the blink next turns; kForever while nothing blinks.
    Micros next_blink_turn() const;

    // ---- key read ----
    void key_read_starts();

    // ---- key test ----
    // True when the test is answered "no key" from waiting done earlier, without looking.
    bool take_owed_empty_test();
    struct KeyTestPlan {
        Micros until;    // look until then (now: look only once)
        bool long_wait;  // the long idle wait, whose result key_test_done() counts out
    };
    KeyTestPlan key_test(bool screen_changed, Micros now);
    // The test's wait ended (`started` is when it began). Returns whether the program is told of
    // a key: after the long wait a key is first preceded by the empty tests it took to arrive.
    bool key_test_done(const KeyTestPlan& plan, bool key_arrived, Micros started, Micros now);

    // ---- delay ----
    struct DelayPlan {
        Micros until;      // the deadline
        bool key_ends_it;  // a pause inside a polling loop, which a key cuts short
        bool runs_on;      // not waited for now: the program's next wait covers it
    };
    DelayPlan delay(std::int64_t ms, Micros now);
    void delay_done(Micros now, bool cut_short_by_key);

    // ---- speaker ----
    // The moment a speaker change made at `now` was meant for: the end of the pause before it
    // while pauses run against deadlines (the sleep may have woken a little late), else now.
    Micros speaker_moment(Micros now) const;

  private:
    void end_chain() { chain_deadline_.reset(); }
    BlinkPhase blink_phase_at(Micros now) const;

    std::optional<Micros> last_frame_;
    bool answer_owed_ = false;
    int empty_key_tests_ = 0;            // key tests in a row that found nothing, up to 2
    std::int64_t idle_wait_ms_ = 0;      // the next wait of a key test in a loop that draws nothing
    std::int64_t owed_empty_tests_ = 0;  // empty key tests already waited for, still to be answered
    std::optional<Micros> last_pause_end_;
    std::optional<Micros> chain_deadline_;
    bool drawn_since_delay_ = true;
    std::optional<Micros>
        blink_since_;  // when the blink's clock started; none while nothing blinks
    bool glyphs_blink_ = false;
    bool cursor_blinks_ = false;
    Micros blink_shown_at_ = 0;  // when the last frame was shown
    BlinkPhase shown_phase_;     // and the half of the blink it showed
};

}  // namespace oq::console
