// Measures a Cost from /proc before and after a stretch of reading the program's output.
#include "terminal_cost.hpp"

#include "process_stats.hpp"

namespace oq::bench {

Cost measure_cost(testing::PlayerSession& session, std::chrono::milliseconds duration) {
    using Clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    const auto start = Clock::now();
    CpuWatch cpu(session.pid());
    const long long switches_before = context_switches(session.pid());
    std::size_t bytes = 0;
    while (Clock::now() - start < duration) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            duration - (Clock::now() - start));
        // The cast truncates, so 0.4 ms left becomes 0 and the added 1 ms still asks for a 1 ms
        // read; the 100 ms cap brings control back to the CPU watch regularly during long
        // measurements.
        bytes += session.read_output(std::min<std::chrono::milliseconds>(left + 1ms, 100ms)).size();
        cpu.look();
    }
    const long long switches_after = context_switches(session.pid());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Rates divide by the elapsed time, not the requested duration, because the last read can
    // overrun it: 0.5 CPU seconds over 2 s gives 25 percent.
    return {100.0 * cpu.seconds() / seconds,
            static_cast<double>(switches_after - switches_before) / seconds,
            static_cast<double>(bytes) / seconds};
}

}  // namespace oq::bench
