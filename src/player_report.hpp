// What the program tells the player on standard error, and the exit codes of a game that could
// not start or broke: the same for the terminal and the window.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace oq {

inline constexpr int kCannotStart = 1;
inline constexpr int kInternalError = 70;

// A message named after the program as GNU tools name theirs. Messages fit the game's own width: a
// longer one goes on in indented lines, broken between words (a single word longer than a line
// keeps its line to itself).
inline void report(const std::string& message) {
    constexpr std::size_t kMessageWidth = 80;
    constexpr std::string_view kContinuation = "  ";
    std::string line = "orbitalquiz:";
    std::size_t start = 0;
    while (start < message.size()) {
        const std::size_t space = message.find(' ', start);
        const std::size_t end = space == std::string::npos ? message.size() : space;
        const std::string_view word(message.data() + start, end - start);
        if (line.size() + 1 + word.size() > kMessageWidth && line.size() > kContinuation.size()) {
            std::fprintf(stderr, "%s\n", line.c_str());
            line = kContinuation;
        } else {
            line += ' ';
        }
        line += word;
        start = end + 1;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace oq
