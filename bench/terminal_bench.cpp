// terminal_bench: runs orbitalquiz (and the device probe) in an 80x25 pseudo-terminal and prints
// what waiting and animating cost the machine, the bytes sent to the terminal, and how long a
// key takes to reach the screen. Build with the release preset for figures players get.
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pty/player_session.hpp"

namespace {

using oq::testing::Millis;
using oq::testing::PlayerSession;
using oq::testing::SessionOptions;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kMeasureTime = 5s;

std::unique_ptr<PlayerSession> start(const std::string& path, const std::string& arg = "") {
    SessionOptions options;
    options.argv = {path};
    if (!arg.empty()) options.argv.push_back(arg);
    return std::make_unique<PlayerSession>(options);
}

// CPU time of every thread of a process so far, in nanoseconds (scheduler statistics).
long long cpu_ns(pid_t pid) {
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (dir == nullptr) return 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        long long ns = 0;
        if (stat >> ns) total += ns;
    }
    ::closedir(dir);
    return total;
}

// Times the process was woken or switched out so far.
long long context_switches(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long long total = 0;
    std::string line;
    while (std::getline(status, line)) {
        if (line.find("ctxt_switches:") != std::string::npos) {
            total += std::stoll(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

struct Cost {
    double cpu_percent;
    double wakeups_per_second;
    double bytes_per_second;
};

// What the program costs over kMeasureTime from now, reading all it writes meanwhile.
Cost measure(PlayerSession& session) {
    const auto start_time = Clock::now();
    const long long cpu_before = cpu_ns(session.pid());
    const long long switches_before = context_switches(session.pid());
    std::size_t bytes = 0;
    while (Clock::now() - start_time < kMeasureTime) bytes += session.read_output(100ms).size();
    const double seconds = std::chrono::duration<double>(Clock::now() - start_time).count();
    return {100.0 * (cpu_ns(session.pid()) - cpu_before) / 1e9 / seconds,
            (context_switches(session.pid()) - switches_before) / seconds, bytes / seconds};
}

// The time from a key written to the terminal to the first byte the program writes back.
double key_to_screen_ms(PlayerSession& session, char key) {
    const auto sent = Clock::now();
    session.press(std::string(1, key));
    session.read_output(2000ms, true);
    return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
}

struct Spread {
    double median, p90, max;
};

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) return {0, 0, 0};
    return {values[values.size() / 2], values[values.size() * 9 / 10], values.back()};
}

// Latency over many keys, each after a random pause so the program is deep in its wait.
Spread key_latency(PlayerSession& session) {
    std::mt19937 rng(25);
    std::vector<double> samples;
    for (int i = 0; i < 40; ++i) {
        session.read_output(Millis(30 + rng() % 300));
        samples.push_back(key_to_screen_ms(session, i % 2 == 0 ? 'a' : 'b'));
    }
    return spread(samples);
}

// Plays orbitalquiz up to the answer prompt: colour, sound off, then any key through the title,
// instructions, answer method and order page.
bool reach_answer_prompt(PlayerSession& game) {
    if (!game.wait_for_text("Color or Monochrome (C/M)? C")) return false;
    game.settle();
    game.press("c");
    if (!game.wait_for_text("Do you want sound ON (Y/N)? Y")) return false;
    game.settle();
    game.press("n");
    const auto deadline = Clock::now() + 60s;
    while (!game.screen().contains("Which answer do you choose:")) {
        if (Clock::now() > deadline) return false;
        game.read_output(700ms);
        game.press(" ");
    }
    game.read_output(500ms);
    return true;
}

// What this machine charges for waking up alone: a bare loop that sleeps 16 ms at a time, as
// the game does while it waits, with no work at all between.
double bare_wakeup_loop_cpu_percent() {
    const pid_t child = ::fork();
    if (child == 0) {
        for (;;) ::poll(nullptr, 0, 16);
    }
    ::usleep(200'000);
    const long long before = cpu_ns(child);
    const auto start_time = Clock::now();
    std::this_thread::sleep_for(kMeasureTime);
    const double seconds = std::chrono::duration<double>(Clock::now() - start_time).count();
    const double percent = 100.0 * (cpu_ns(child) - before) / 1e9 / seconds;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return percent;
}

void row(const char* figure, const std::string& value, const char* target) {
    std::printf("%-58s %16s   %s\n", figure, value.c_str(), target);
}

std::string fixed(double value, const char* unit, int decimals = 2) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
    return text;
}

std::string spread_text(const Spread& s) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f/%.2f/%.2f ms", s.median, s.p90, s.max);
    return text;
}

}  // namespace

int main() {
    std::printf("OrbitalQuiz terminal device, in an 80x25 pseudo-terminal (TERM=xterm-256color)\n");
    std::printf("each cost measured over %lld s\n\n", static_cast<long long>(kMeasureTime.count()));
    std::printf("%-58s %16s   %s\n", "figure", "value", "target");
    row("baseline: a bare loop waking every 16 ms, no work",
        fixed(bare_wakeup_loop_cpu_percent(), "%", 3), "");

    {
        auto game = start(ORBITALQUIZ_PATH);
        if (!game->wait_for_text("Color or Monochrome (C/M)? C")) {
            std::printf("orbitalquiz did not show its start-up question\n");
            return 1;
        }
        game->settle();
        const Cost waiting = measure(*game);
        row("CPU while waiting at the start-up question", fixed(waiting.cpu_percent, "%", 3),
            "< 0.5 %");
        row("  wake-ups per second there", fixed(waiting.wakeups_per_second, "/s", 0), "");
        row("  bytes to the terminal per second there", fixed(waiting.bytes_per_second, "B/s", 0),
            "");
        std::vector<double> answers;
        answers.push_back(key_to_screen_ms(*game, 'c'));
        for (int i = 0; i < 4; ++i) {
            auto again = start(ORBITALQUIZ_PATH);
            again->wait_for_text("Color or Monochrome (C/M)? C");
            again->settle(Millis(100 + 150 * i));
            answers.push_back(key_to_screen_ms(*again, 'c'));
        }
        row("key to screen, answering the start-up question (med/p90/max)",
            spread_text(spread(answers)), "< 2 ms");
    }
    {
        auto game = start(ORBITALQUIZ_PATH);
        if (reach_answer_prompt(*game)) {
            const Cost prompt = measure(*game);
            row("CPU during the answer-prompt animation", fixed(prompt.cpu_percent, "%", 3),
                "< 1 %");
            row("  bytes to the terminal per second there",
                fixed(prompt.bytes_per_second, "B/s", 0), "");
            row("  wake-ups per second there", fixed(prompt.wakeups_per_second, "/s", 0), "");
        } else {
            row("CPU during the answer-prompt animation", "not reached", "");
        }
    }
    {
        auto probe = start(PROBE_PATH, "animate");
        probe->wait_for_text("animating");
        const Cost animation = measure(*probe);
        row("probe: CPU of a 15 ms polling animation", fixed(animation.cpu_percent, "%", 3),
            "< 1 %");
        row("  bytes to the terminal per second", fixed(animation.bytes_per_second, "B/s", 0), "");
    }
    {
        auto probe = start(PROBE_PATH, "poll_echo");
        probe->wait_for_text("polling");
        probe->settle();
        row("probe: key to screen in a polling loop (med/p90/max)",
            spread_text(key_latency(*probe)), "< 2 ms");
    }
    {
        auto probe = start(PROBE_PATH, "echo");
        probe->wait_for_text("echo");
        probe->settle();
        row("probe: key to screen at a key read (med/p90/max)", spread_text(key_latency(*probe)),
            "< 2 ms");
    }
    return 0;
}
