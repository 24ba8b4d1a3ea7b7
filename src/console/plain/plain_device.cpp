// The plain device's waits: a line is read only when the game waits for a key, and the game's
// pauses move its clock on without sleeping, unless a tone needs them.
#include "console/plain/plain_device.hpp"

#include <string>
#include <vector>

#include "console/plain/words_as_lines.hpp"

namespace oq::console::plain {
namespace {

constexpr Micros kLookUs = kMicrosPerMs;

// A game that tests for keys this long on its clock without saying what it waits for is waiting
// all the same (a screen that has not learnt to say so): a line is read rather than spin.
constexpr Micros kUnaskedWaitLimit = 2'000'000;

}  // namespace

std::optional<Key> PlainDevice::poll_key_us(Micros wait_us) {
    stop_if_output_lost();
    // Only a look: keys are never read ahead, so the game's flushes find nothing to throw away.
    // Looking takes a moment of the game's time, as it does on a real keyboard, so a loop that
    // waits for its next frame gets there.
    if (wait_us == 0) {
        clock_us_ += kLookUs;
        return std::nullopt;
    }
    if (wait_us != kWaitForever) {
        const Micros length = wait_us;
        // A tone that sounds keeps its length; the line is read once it is over.
        if (const Micros waited = pauses_.waited_part(clock_us_, length); waited > 0) {
            flush();
            ports_.pause(waited);
            clock_us_ += waited;
            return std::nullopt;
        }
        if (!wants_line(length)) {
            clock_us_ += length;
            unasked_wait_us_ += length;
            return std::nullopt;
        }
    }
    flush();
    stop_if_output_lost();
    std::optional<Key> key = ports_.read_line_key();
    // Back from Ctrl-Z (a shell, another program, a while away): the wait's prompt again, so the
    // player need not look back for what the game asks.
    while (!key && ports_.take_resumed()) {
        if (!prompt_.empty()) say(prompt_);
        flush();
        stop_if_output_lost();
        key = ports_.read_line_key();
    }
    unasked_wait_us_ = 0;
    if (!key && ports_.input_ended()) end_of_input_pending_ = true;
    return key;
}

bool PlainDevice::wants_line(Micros length) const {
    return asking_ || unasked_wait_us_ + length >= kUnaskedWaitLimit;
}

// The end of input ends the game as Ctrl-Break does: the saved game stays for the next start.
bool PlainDevice::take_break() {
    if (end_of_input_pending_) {
        end_of_input_pending_ = false;
        input_ended_ = true;
        return true;
    }
    return ports_.take_break();
}

void PlainDevice::sleep_us(Micros duration_us) {
    stop_if_output_lost();
    if (const Micros waited = pauses_.waited_part(clock_us_, duration_us); waited > 0) {
        flush();
        ports_.pause(waited);
    }
    clock_us_ += duration_us > 0 ? duration_us : 0;
}

void PlainDevice::speaker_at(int freq_hz, Micros) {
    // What the game said before the sound is read before it is heard.
    flush();
    pauses_.speaker_changed(freq_hz, clock_us_);
    ports_.speaker(freq_hz);
}

void PlainDevice::asked(const Asked& asked) {
    asking_ = asked.kind != AskKind::nothing;
    unasked_wait_us_ = 0;
    if (!asking_) return;
    const std::vector<std::string> lines = asked_lines(asked);
    if (!lines.empty()) prompt_ = lines.back();
    // The question again after a refused key or a quit declined: the player has just read it.
    const bool again = asked.kind == AskKind::question && !told_since_question_ &&
                       asked == last_question_ && !lines.empty();
    if (again) {
        say(lines.back());
    } else {
        for (const std::string& line : lines) say(line);
    }
    if (asked.kind == AskKind::question) {
        last_question_ = asked;
        told_since_question_ = false;
    }
}

void PlainDevice::told(const Told& told) {
    for (const std::string& line : told_lines(told)) say(line);
    told_since_question_ = true;
}

void PlainDevice::say(std::string_view cp437) {
    append_text(held_, cp437, ports_.charset());
    held_ += '\n';
}

void PlainDevice::flush() {
    if (held_.empty() || output_lost_) return;
    if (!ports_.write(held_)) output_lost_ = true;
    held_.clear();
}

// Nobody reads the game any more: it ends quietly, its saved game kept.
void PlainDevice::stop_if_output_lost() const {
    if (output_lost_) throw DeviceClosed{kLostOutputExitCode};
}

}  // namespace oq::console::plain
