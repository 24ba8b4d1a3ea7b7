// What a running process has cost so far, read from /proc: the CPU time of all its threads, the
// times it was switched out, and its peak resident memory.
#pragma once

#include <sys/types.h>

#include <map>

namespace oq::bench {

// CPU time of each thread of the process so far, in nanoseconds (scheduler statistics), by
// thread id. A thread that has ended is no longer listed: keep the last figures seen of it.
std::map<pid_t, long long> thread_cpu_ns(pid_t pid);

// Voluntary and involuntary context switches of the process so far: about one per wake-up.
long long context_switches(pid_t pid);

// The most resident memory the process has used so far (VmHWM), in KiB; 0 when unknown.
long long peak_resident_kib(pid_t pid);

// The CPU time a process spends from now on, all its threads together. Threads may end
// meanwhile (the speaker's, when it rests): look() now and then keeps their last figures.
class CpuWatch {
  public:
    explicit CpuWatch(pid_t pid);
    void look();
    // Since the watch began, as of the last look.
    double seconds() const;

  private:
    pid_t pid_;
    std::map<pid_t, long long> before_, seen_;
};

}  // namespace oq::bench
