// The plain edition's keyboard in one pure part: input arrives as lines, and each line stands
// for one key, its first character (an empty line is Enter), however long the line runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "console/ansi/key_decoder.hpp"
#include "console/screen_types.hpp"

namespace oq::console::plain {

// The most of a line's start that is kept: room for one character however it is written (an
// escape sequence, a UTF-8 character). The rest of a line is read and dropped.
inline constexpr std::size_t kLineHeadBytes = 16;

// The key a line stands for, given its start (without the line end): Enter for an empty line,
// else its first character as the terminal device would read it. A character code page 437 does
// not have, or bytes that are no character, read as a key no prompt names.
Key key_of_line(std::span<const std::uint8_t> head, ansi::InputCharset charset);

// Collects input as it is read and hands out whole lines, each as its start only, so a line of
// any length costs no more memory than kLineHeadBytes.
class LineCollector {
  public:
    void feed(std::span<const std::uint8_t> bytes);
    // The start of the next whole line, if one has arrived; at the end of input (`ended`) an
    // unfinished last line counts as whole.
    std::optional<std::string> next_line(bool ended = false);

  private:
    std::string unread_;  // bytes fed but not yet looked at
    std::string head_;    // the start of the line being collected
    bool line_started_ = false;
};

}  // namespace oq::console::plain
