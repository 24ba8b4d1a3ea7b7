// Lines to keys: the collection of lines from reads of any size, and a line's key.
#include "console/plain/line_keys.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace oq::console::plain {

Key key_of_line(std::span<const std::uint8_t> head, ansi::InputCharset charset) {
    if (head.empty()) return keys::enter;
    // Nothing more of the line will come: an escape sequence cut short resolves now.
    const ansi::DecodeStep step = ansi::decode_key(head, charset, true);
    if (step.outcome == ansi::DecodeStep::Outcome::key) return step.key;
    return Key::character(kUnmappedCharacter);
}

void LineCollector::feed(std::span<const std::uint8_t> bytes) {
    unread_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<std::string> LineCollector::next_line(bool ended) {
    const std::size_t end = unread_.find('\n');
    const std::size_t taken = end == std::string::npos ? unread_.size() : end;
    const std::size_t room = kLineHeadBytes - head_.size();
    head_.append(unread_, 0, std::min(taken, room));
    line_started_ = line_started_ || taken > 0;
    if (end == std::string::npos) {
        // The line goes on in a later read: only its start is kept meanwhile.
        unread_.clear();
        if (!ended || !line_started_) return std::nullopt;
    } else {
        unread_.erase(0, end + 1);
    }
    std::string line;
    line.swap(head_);
    line_started_ = false;
    return line;
}

}  // namespace oq::console::plain
