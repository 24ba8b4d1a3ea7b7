// The test device: a virtual clock, keys scripted with the moments they arrive, and a record of
// everything the player would see and hear.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/device.hpp"

namespace oq::console {

// Thrown when the program waits for a key that the script no longer has.
class ScriptExhausted : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SpeakerEvent {
    Millis at;
    int freq_hz;  // 0 = silence
    friend bool operator==(const SpeakerEvent&, const SpeakerEvent&) = default;
};

struct BorderEvent {
    Millis at;
    int colour;
};

struct CursorEvent {
    Millis at;
    CursorShape shape;
};

class ScriptedDevice;

// Builds the key script: each entry arrives at an absolute virtual time, or once the program has
// been waiting for it for some time.
class KeyScript {
  public:
    explicit KeyScript(ScriptedDevice& device) : device_(device) {}

    // Arrives at virtual time `t` ms.
    KeyScript& at(Millis t, Key key);
    KeyScript& at(Millis t, char c) { return at(t, Key::character(static_cast<std::uint8_t>(c))); }

    // Arrives `n` ms after the program starts waiting for it. The program starts waiting at its
    // first blocking key read, or its second key test that finds nothing, after the previous key
    // was taken: so the single test of a flush before a prompt never takes a key meant for later.
    KeyScript& after_wait(Millis n, Key key);
    KeyScript& after_wait(Millis n, char c) {
        return after_wait(n, Key::character(static_cast<std::uint8_t>(c)));
    }
    // A whole string of character keys, each `n` ms after the previous one is taken.
    KeyScript& type(const std::string& text, Millis n = 50);

    // Ctrl-Break (Ctrl-C), at a virtual time or after a wait.
    KeyScript& ctrl_break_at(Millis t);
    KeyScript& ctrl_break_after_wait(Millis n);

  private:
    ScriptedDevice& device_;
};

class ScriptedDevice : public Device {
  public:
    // `time_of_day_seed` is what seed_from_clock receives. A program that keeps polling for more
    // than `idle_limit` ms of virtual time with no key left in the script fails the test.
    explicit ScriptedDevice(std::uint64_t time_of_day_seed = 1, Millis idle_limit = 3'600'000);

    KeyScript& keys() { return script_builder_; }
    bool script_done() const { return script_.empty() && arrived_.empty(); }

    // ---- Device ----
    void present(const Frame& frame) override;
    // No blink is drawn unless a test asks for it: a turn of the blink wakes the program's waits,
    // and the script's timing counts them.
    BlinkDrawn blink_drawn() const override { return blink_drawn_; }
    void draw_blink(BlinkDrawn halves) { blink_drawn_ = halves; }
    std::optional<Key> poll_key_us(Micros wait_us) override;
    bool take_break() override;
    // The virtual clock counts microseconds, as the real ones do: a sleep lasts its length.
    Micros now_us() override { return now_us_; }
    void sleep_us(Micros duration_us) override;
    std::uint64_t time_of_day_seed() override { return seed_; }
    // Logged at the moment it is made.
    void speaker_at(int freq_hz, Micros meant_us) override;
    // Logged as the game says them.
    void asked(const Asked& asked) override;
    void told(const Told& told) override { told_log_.push_back(told); }

    // The virtual clock in whole ms, as the script and the logs count it.
    Millis now() const { return now_us_ / kMicrosPerMs; }

    // ---- what the player saw and heard ----
    const Frame& screen() const { return shown_; }
    // `len` cells from (x, y) as UTF-8.
    std::string text(int x, int y, int len) const;
    std::string row(int y) const { return text(1, y, kScreenWidth); }
    // The whole screen as 25 lines of UTF-8, for readable failures.
    std::string screen_text() const;
    Attribute attr(int x, int y) const { return shown_.at(x, y).attr; }
    std::uint8_t ch(int x, int y) const { return shown_.at(x, y).ch; }

    const std::vector<SpeakerEvent>& speaker_log() const { return speaker_log_; }
    // Just the frequencies of the speaker log, 0 for silence.
    std::vector<int> speaker_frequencies() const;
    const std::vector<BorderEvent>& border_log() const { return border_log_; }
    const std::vector<CursorEvent>& cursor_log() const { return cursor_log_; }
    int frames_presented() const { return frames_; }

    // ---- what the game said ----
    // What the wait going on asks (kind nothing between waits).
    const Asked& now_asked() const { return now_asked_; }
    // Every wait asked for, in order (the ends of the waits left out).
    const std::vector<Asked>& asked_log() const { return asked_log_; }
    const std::vector<Told>& told_log() const { return told_log_; }

  private:
    friend class KeyScript;

    enum class Timing { absolute, after_wait };
    struct Entry {
        Timing timing;
        Micros t;  // absolute time, or the wait
        Key key;
        bool is_break;
    };

    // The moment the head of the script arrives, if it is known yet.
    std::optional<Micros> head_arrival() const;
    void start_waiting_clock();
    void settle_arrivals();
    Key take_arrived();
    [[noreturn]] void fail(const std::string& why) const;

    std::uint64_t seed_;
    Micros idle_limit_us_;
    Micros now_us_ = 0;
    KeyScript script_builder_{*this};
    std::deque<Entry> script_;
    std::deque<Key> arrived_;
    bool break_pending_ = false;
    std::optional<Micros> waiting_since_;  // when the program began waiting for the head
    int empty_polls_ = 0;                  // key tests that found nothing since the last key
    Micros last_key_taken_ = 0;

    BlinkDrawn blink_drawn_{false, false};
    Frame shown_;
    int frames_ = 0;
    std::vector<SpeakerEvent> speaker_log_;
    std::vector<BorderEvent> border_log_;
    std::vector<CursorEvent> cursor_log_;
    Asked now_asked_;
    std::vector<Asked> asked_log_;
    std::vector<Told> told_log_;
};

}  // namespace oq::console
