// Measures a Cost from /proc before and after a stretch of reading the program's output.
#include "terminal_cost.hpp"

#include "process_stats.hpp"

namespace oq::bench {

Cost measure_cost(testing::PlayerSession& session, std::chrono::milliseconds duration) {
    using Clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    const auto start = Clock::now();
    const auto cpu_before = thread_cpu_ns(session.pid());
    const long long switches_before = context_switches(session.pid());
    // Threads may end meanwhile (the speaker's, when it rests): their last figures count.
    auto cpu_seen = cpu_before;
    const auto look = [&] {
        for (const auto& [thread, ns] : thread_cpu_ns(session.pid())) cpu_seen[thread] = ns;
    };
    std::size_t bytes = 0;
    while (Clock::now() - start < duration) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            duration - (Clock::now() - start));
        bytes += session.read_output(std::min<std::chrono::milliseconds>(left + 1ms, 100ms)).size();
        look();
    }
    const long long switches_after = context_switches(session.pid());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    long long cpu_ns = 0;
    for (const auto& [thread, ns] : cpu_seen) {
        const auto before = cpu_before.find(thread);
        cpu_ns += ns - (before == cpu_before.end() ? 0 : before->second);
    }
    return {100.0 * static_cast<double>(cpu_ns) / 1e9 / seconds,
            static_cast<double>(switches_after - switches_before) / seconds,
            static_cast<double>(bytes) / seconds};
}

}  // namespace oq::bench
