// What the program tells the player on standard error, and the exit codes of a game that could
// not start or broke: the same for the terminal and the window.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

// What a game leaves to tell once the screen is the player's again: why the sound it played was
// not heard, the saved game's notes, and what broke the game, in that order; empty ones say
// nothing.
inline void report_after_game(const std::string& silence, const std::vector<std::string>& notes,
                              const std::string& problem) {
    if (!silence.empty()) report("sound was on but could not be played: " + silence);
    for (const std::string& note : notes) report(note);
    if (!problem.empty()) report(problem);
}

}  // namespace oq
