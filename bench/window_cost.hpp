// The desktop window's figures: orbitalquiz --window on an Xvfb of the benchmark's own, driven
// with keys typed through the X server and watched through its screenshots, as a player meets it.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace oq::bench {

struct WindowCost {
    double cpu_percent;         // the program's, of one core
    double wakeups_per_second;  // the program's context switches
    double server_cpu_percent;  // the X server's: drawing costs land there
};

// Where the start-up dialog's question shows in a new window: 1-based cell column and row.
struct TextSpot {
    int column = 0, row = 0;
};

struct WindowTour {
    std::map<std::string, WindowCost> costs;  // by screen
    long long peak_kib = 0;                   // at the answer prompt
    std::optional<TextSpot> startup_question;
    bool complete = false;
};

// From the start-up dialog (sound off) through the title and the instructions to the answer
// prompt, each screen's cost taken over `each`, then the peak resident memory.
WindowTour window_tour(std::chrono::milliseconds each);

// From just before the program is started to the moment the start-up dialog's question is on
// the X server, read back from the window's pixels at `spot` every millisecond; nothing when it
// did not show within 10 s.
std::optional<double> window_first_frame_ms(const TextSpot& spot);

}  // namespace oq::bench
