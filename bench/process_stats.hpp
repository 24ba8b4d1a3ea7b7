// What a running process has cost so far, read from /proc: the CPU time of all its threads, the
// times it was switched out, and its peak resident memory.
#pragma once

#include <sys/types.h>

namespace oq::bench {

// CPU time of every thread of the process so far, in nanoseconds (scheduler statistics).
long long cpu_ns(pid_t pid);

// Voluntary and involuntary context switches of the process so far: about one per wake-up.
long long context_switches(pid_t pid);

// The most resident memory the process has used so far (VmHWM), in KiB; 0 when unknown.
long long peak_resident_kib(pid_t pid);

}  // namespace oq::bench
