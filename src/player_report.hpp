// What the program tells the player on standard error, and the exit codes of a game that could
// not start or broke: the same for the terminal and the window.
#pragma once

#include <cstdio>
#include <string>

namespace oq {

inline constexpr int kCannotStart = 1;
inline constexpr int kInternalError = 70;

// One line, named after the program as GNU tools name theirs.
inline void report(const std::string& line) {
    std::fprintf(stderr, "orbitalquiz: %s\n", line.c_str());
}

}  // namespace oq
