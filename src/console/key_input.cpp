// A device's keyboard: keys in order, Ctrl-C taken as Ctrl-Break the moment it arrives.
#include "console/key_input.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace oq::console {

void KeyInput::feed(Key key) {
    // Ctrl-C is the PC's Ctrl-Break. Like the PC's, it acts as it arrives rather than queueing
    // behind typed-ahead keys.
    if (key == Key::character(keys::kCtrlC)) {
        break_pending_ = true;
    } else {
        decoded_.push_back(key);
    }
}

void KeyInput::feed(char32_t typed) {
    feed(Key::character(typed_character(typed)));
}

bool KeyInput::take_break() {
    const bool taken = break_pending_;
    break_pending_ = false;
    return taken;
}

std::optional<Key> KeyInput::next(Micros now_us) {
    if (pieces_ != nullptr) {
        if (auto key = pieces_->next(now_us)) return key;
    }
    if (decoded_.empty()) return std::nullopt;
    const Key key = decoded_.front();
    decoded_.pop_front();
    return key;
}

std::optional<Key> KeyInput::poll(Micros wait_us, Port& port) {
    const std::optional<Micros> deadline =
        wait_us == kWaitForever ? std::nullopt
                                : std::optional<Micros>(port.input_now_us() + wait_us);
    // Even a zero wait takes in what has arrived once, so keys already typed are seen.
    for (bool looked = false;; looked = true) {
        if (break_pending_) return std::nullopt;
        const Micros now = port.input_now_us();
        if (auto key = next(now)) return key;
        if (deadline && now >= *deadline && looked) return std::nullopt;
        Micros timeout = deadline ? std::max<Micros>(0, *deadline - now) : kWaitForever;
        // A sequence cut short (a lone Esc) completes by itself once its time is up.
        if (pieces_ != nullptr) {
            if (auto complete_at = pieces_->completes_at_us()) {
                const Micros until_complete = std::max<Micros>(0, *complete_at - now);
                timeout =
                    timeout == kWaitForever ? until_complete : std::min(timeout, until_complete);
            }
        }
        port.wait_for_input(timeout);
    }
}

}  // namespace oq::console
