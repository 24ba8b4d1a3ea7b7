// The plain edition's figures: a whole game played from a pipe (CPU and peak memory), and the
// time from a typed answer to its verdict printed.
#pragma once

#include <vector>

namespace oq::bench {

struct PlainCost {
    std::vector<double> game_cpu_ms;          // a whole 100-question game, sound off, each run
    std::vector<double> game_on_disk_cpu_ms;  // the same with the saved game on a disk
    std::vector<double> peak_kib;             // the process's peak resident memory (VmHWM)
    // A key written to the verdict's line read, each answer: with the saved game in memory
    // (tmpfs), and on the disk of /tmp, where the save's fsync comes before the verdict.
    std::vector<double> answer_ms;
    std::vector<double> answer_on_disk_ms;
    bool completed = true;  // every game reached its end
};

// `games` whole games from a file of answers; `answers` timed answers in one game on pipes.
PlainCost measure_plain(int games, int answers);

}  // namespace oq::bench
