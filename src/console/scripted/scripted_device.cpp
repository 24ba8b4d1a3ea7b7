// The scripted device: virtual time, scripted keys, and logs of screen and speaker.
#include "console/scripted/scripted_device.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace oq::console {

// ---- KeyScript ----

KeyScript& KeyScript::at(Millis t, Key key) {
    device_.script_.push_back({ScriptedDevice::Timing::absolute, t * kMicrosPerMs, key, false});
    return *this;
}

KeyScript& KeyScript::after_wait(Millis n, Key key) {
    device_.script_.push_back({ScriptedDevice::Timing::after_wait, n * kMicrosPerMs, key, false});
    return *this;
}

KeyScript& KeyScript::type(const std::string& text, Millis n) {
    // With "ab" and n = 50, a program that blocks at 0 gets a at 50; if it blocks again at 80, b
    // arrives at 130.
    for (char c : text) after_wait(n, c);
    return *this;
}

KeyScript& KeyScript::ctrl_break_at(Millis t) {
    device_.script_.push_back({ScriptedDevice::Timing::absolute, t * kMicrosPerMs, {}, true});
    return *this;
}

KeyScript& KeyScript::ctrl_break_after_wait(Millis n) {
    device_.script_.push_back({ScriptedDevice::Timing::after_wait, n * kMicrosPerMs, {}, true});
    return *this;
}

// ---- ScriptedDevice ----

ScriptedDevice::ScriptedDevice(std::uint64_t time_of_day_seed, Millis idle_limit)
    : seed_(time_of_day_seed), idle_limit_us_(idle_limit * kMicrosPerMs) {
    shown_.cells.fill(Cell{' ', 0x07});
}

void ScriptedDevice::present(const Frame& frame) {
    if (frames_ == 0 || frame.border != shown_.border) border_log_.push_back({now(), frame.border});
    if (frames_ == 0 || !(frame.cursor == shown_.cursor))
        cursor_log_.push_back({now(), frame.cursor});
    shown_ = frame;
    ++frames_;
}

void ScriptedDevice::sleep_us(Micros duration_us) {
    if (duration_us > 0) now_us_ += duration_us;
}

void ScriptedDevice::speaker_at(int freq_hz, Micros) {
    speaker_log_.push_back({now(), freq_hz});
}

void ScriptedDevice::asked(const Asked& asked) {
    now_asked_ = asked;
    if (asked.kind != AskKind::nothing) asked_log_.push_back(asked);
}

std::optional<Micros> ScriptedDevice::head_arrival() const {
    if (script_.empty()) return std::nullopt;
    const Entry& head = script_.front();
    if (head.timing == Timing::absolute) return head.t;
    if (waiting_since_) return *waiting_since_ + head.t;
    return std::nullopt;
}

void ScriptedDevice::start_waiting_clock() {
    if (!waiting_since_) waiting_since_ = now_us_;
}

// Moves every entry whose moment has come from the script to the keyboard buffer.
void ScriptedDevice::settle_arrivals() {
    for (;;) {
        const auto arrival = head_arrival();
        if (!arrival || *arrival > now_us_) return;
        const Entry entry = script_.front();
        script_.pop_front();
        waiting_since_.reset();
        empty_polls_ = 0;
        if (entry.is_break) {
            break_pending_ = true;
        } else {
            arrived_.push_back(entry.key);
        }
        // A key typed after a wait starts its successor's clock at once when the program is
        // already waiting; otherwise the successor waits for the program to wait again.
    }
}

Key ScriptedDevice::take_arrived() {
    const Key key = arrived_.front();
    arrived_.pop_front();
    last_key_taken_ = now_us_;
    empty_polls_ = 0;
    waiting_since_.reset();
    return key;
}

bool ScriptedDevice::take_break() {
    settle_arrivals();
    const bool pending = break_pending_;
    break_pending_ = false;
    return pending;
}

std::optional<Key> ScriptedDevice::poll_key_us(Micros wait_us) {
    settle_arrivals();
    if (!arrived_.empty()) return take_arrived();
    if (break_pending_) return std::nullopt;

    if (wait_us == kWaitForever) {
        start_waiting_clock();
        const auto arrival = head_arrival();
        if (!arrival) fail("the program waits for a key, but the script has none left");
        now_us_ = std::max(now_us_, *arrival);
        settle_arrivals();
        if (!arrived_.empty()) return take_arrived();
        return std::nullopt;  // a break arrived
    }

    // A key test: the second one in a row that finds nothing means the program is waiting.
    if (++empty_polls_ >= 2) start_waiting_clock();
    // A look that waits not at all still takes the program a moment, so a loop of key tests
    // moves on through time.
    const Micros deadline = now_us_ + (wait_us > 0 ? wait_us : kMicrosPerMs);
    const auto arrival = head_arrival();
    if (arrival && *arrival <= deadline) {
        now_us_ = std::max(now_us_, *arrival);
        settle_arrivals();
        if (!arrived_.empty()) return take_arrived();
        return std::nullopt;
    }
    now_us_ = deadline;
    if (script_.empty() && now_us_ - last_key_taken_ > idle_limit_us_) {
        fail("the program keeps polling for a key, but the script has none left");
    }
    return std::nullopt;
}

void ScriptedDevice::fail(const std::string& why) const {
    throw ScriptExhausted(why + " (virtual time " + std::to_string(now()) + " ms). Screen:\n" +
                          screen_text());
}

std::string ScriptedDevice::text(int x, int y, int len) const {
    std::string out;
    // Columns start at 1 and the text is cut at the right edge, without padding: on 80 columns, x
    // = 78 with len = 10 gives three cells.
    for (int i = 0; i < len && x + i <= kScreenWidth; ++i) {
        append_utf8(out, cp437_to_unicode(shown_.at(x + i, y).ch));
    }
    return out;
}

std::string ScriptedDevice::screen_text() const {
    std::string out;
    for (int y = 1; y <= kScreenHeight; ++y) {
        out += row(y);
        out += '\n';
    }
    return out;
}

std::vector<int> ScriptedDevice::speaker_frequencies() const {
    std::vector<int> out;
    out.reserve(speaker_log_.size());
    for (const auto& e : speaker_log_) out.push_back(e.freq_hz);
    return out;
}

}  // namespace oq::console
