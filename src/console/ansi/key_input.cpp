// A device's keyboard: keys in order, Ctrl-C taken as Ctrl-Break the moment it arrives.
#include "console/ansi/key_input.hpp"

#include <algorithm>
#include <vector>

namespace oq::console::ansi {
namespace {

// Ctrl-C is the PC's Ctrl-Break, as typed or as a terminal sends it when its interrupt character
// was changed. Like the PC's, it acts as it arrives rather than queueing behind typed-ahead keys.
constexpr std::uint8_t kCtrlC = 3;

}  // namespace

void KeyInput::feed(std::span<const std::uint8_t> bytes, Millis now) {
    // Ctrl-C is never part of a longer sequence, so it is taken out before the decoder sees
    // the rest.
    if (std::find(bytes.begin(), bytes.end(), kCtrlC) == bytes.end()) {
        decoder_.feed(bytes, now);
        return;
    }
    break_pending_ = true;
    std::vector<std::uint8_t> kept(bytes.begin(), bytes.end());
    std::erase(kept, kCtrlC);
    decoder_.feed(kept, now);
}

void KeyInput::feed(Key key) {
    if (key == Key::character(kCtrlC)) {
        break_pending_ = true;
    } else {
        decoded_.push_back(key);
    }
}

bool KeyInput::take_break() {
    const bool taken = break_pending_;
    break_pending_ = false;
    return taken;
}

std::optional<Key> KeyInput::next(Millis now) {
    if (auto key = decoder_.next(now)) return key;
    if (decoded_.empty()) return std::nullopt;
    const Key key = decoded_.front();
    decoded_.pop_front();
    return key;
}

std::optional<Key> KeyInput::poll(Millis wait, Port& port) {
    const std::optional<Millis> deadline =
        wait == kWaitForever ? std::nullopt : std::optional<Millis>(port.input_now() + wait);
    // Even a zero wait takes in what has arrived once, so keys already typed are seen.
    for (bool looked = false;; looked = true) {
        if (break_pending_) return std::nullopt;
        const Millis now = port.input_now();
        if (auto key = next(now)) return key;
        if (deadline && now >= *deadline && looked) return std::nullopt;
        Millis timeout = deadline ? std::max<Millis>(0, *deadline - now) : kWaitForever;
        // A sequence cut short (a lone Esc) resolves by itself once its time is up.
        if (auto resolve_at = decoder_.deadline()) {
            const Millis until_resolved = std::max<Millis>(0, *resolve_at - now);
            timeout = timeout == kWaitForever ? until_resolved : std::min(timeout, until_resolved);
        }
        port.wait_for_input(timeout);
    }
}

}  // namespace oq::console::ansi
