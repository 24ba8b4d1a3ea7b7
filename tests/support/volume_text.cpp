// The valid volume the tests start from, and its line editing.
#include "support/volume_text.hpp"

#include <stdexcept>

namespace oq::testing {
namespace {

// A different made-up word for every entry and choice, so no text repeats another's.
std::string code(int entry, char choice) {
    // The letter closes the number, so "q1a" is never found inside "q10a".
    return "q" + std::to_string(entry) + choice;
}

}  // namespace

VolumeText::VolumeText() {
    lines_ = {"# A volume for the tests.", "volume: VOLUME II", ""};
    for (int n = 1; n <= 100; ++n) {
        lines_.push_back("== " + std::to_string(n) + " ==");
        lines_.push_back("line1: Which code belongs to item " + code(n, 'x'));
        for (char c = 'a'; c <= 'd'; ++c) {
            lines_.push_back("answer" + std::to_string(c - 'a' + 1) + ": Code " + code(n, c));
        }
        lines_.push_back("fact: Item " + code(n, 'x') + " is told apart by " + code(n, 'y'));
        lines_.push_back("");
    }
}

int VolumeText::line_of(int entry, std::string_view key) const {
    const std::string header = "== " + std::to_string(entry) + " ==";
    // Entry 0 is the part before the first "==" line, so its search starts inside.
    bool inside = entry == 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        if (line.starts_with("==")) {
            // The next header ends the entry, so a missing key is not taken from a later one.
            if (inside && entry != 0) break;
            inside = line == header;
            if (inside && key == "==") return static_cast<int>(i) + 1;
            continue;
        }
        // With the colon, "answer" does not match "answer1:".
        if (inside && line.starts_with(std::string(key) + ":")) return static_cast<int>(i) + 1;
    }
    throw std::logic_error("no " + std::string(key) + " in entry " + std::to_string(entry));
}

VolumeText& VolumeText::set_line(int line_no, std::string text) {
    lines_.at(static_cast<std::size_t>(line_no - 1)) = std::move(text);
    return *this;
}

VolumeText& VolumeText::set(int entry, std::string_view key, std::string_view text) {
    const std::string line = std::string(key) + ": " + std::string(text);
    try {
        return set_line(line_of(entry, key), line);
    } catch (const std::logic_error&) {
        // The key is missing, so its line goes right under the header. For an absent entry, or
        // entry 0, this search throws as well and the error reaches the caller.
        return insert_line(line_of(entry, "==") + 1, line);
    }
}

VolumeText& VolumeText::erase_line(int line_no) {
    lines_.erase(lines_.begin() + (line_no - 1));
    return *this;
}

VolumeText& VolumeText::insert_line(int line_no, std::string text) {
    lines_.insert(lines_.begin() + (line_no - 1), std::move(text));
    return *this;
}

VolumeText& VolumeText::erase_entry(int entry) {
    const int first = line_of(entry, "==");
    // Used as an index from 0, the header's line number already means the line after it.
    std::size_t end = static_cast<std::size_t>(first);
    while (end < lines_.size() && !lines_[end].starts_with("==")) ++end;
    // The end is exclusive: the next header stays, the blank line before it goes.
    lines_.erase(lines_.begin() + (first - 1), lines_.begin() + static_cast<long>(end));
    return *this;
}

std::string VolumeText::str() const {
    std::string out;
    for (const std::string& line : lines_) out += line + '\n';
    return out;
}

}  // namespace oq::testing
