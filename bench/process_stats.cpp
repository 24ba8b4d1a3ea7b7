// Reads the figures of process_stats.hpp from /proc/<pid>.
#include "process_stats.hpp"

#include <dirent.h>

#include <fstream>
#include <string>

namespace oq::bench {
namespace {

// The number after "name:" in /proc/<pid>/status, summed over every line whose name contains
// `name`; 0 when there is none.
long long status_field(pid_t pid, const std::string& name) {
    // If the process has gone, the file doesn't open, the loop never runs and the result is 0.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long long total = 0;
    for (std::string line; std::getline(status, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos || line.substr(0, colon).find(name) == std::string::npos) {
            continue;
        }
        // stoll skips the blanks after the colon and stops at a unit such as kB.
        total += std::stoll(line.substr(colon + 1));
    }
    return total;
}

}  // namespace

std::map<pid_t, long long> thread_cpu_ns(pid_t pid) {
    std::map<pid_t, long long> threads;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (dir == nullptr) return threads;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        long long ns = 0;
        // A thread that ends between readdir and this read gets no entry; a 0 here would overwrite
        // its last figure in look().
        if (stat >> ns) threads[static_cast<pid_t>(std::stol(entry->d_name))] = ns;
    }
    ::closedir(dir);
    return threads;
}

long long context_switches(pid_t pid) {
    // Matches both the voluntary and the nonvoluntary line, so 120 and 5 give 125.
    return status_field(pid, "ctxt_switches");
}

long long peak_resident_kib(pid_t pid) {
    return status_field(pid, "VmHWM");
}

CpuWatch::CpuWatch(pid_t pid) : pid_(pid), before_(thread_cpu_ns(pid)), seen_(before_) {}

void CpuWatch::look() {
    // Overwrites listed threads only, so one that has ended keeps its last figure.
    for (const auto& [thread, ns] : thread_cpu_ns(pid_)) seen_[thread] = ns;
}

double CpuWatch::seconds() const {
    long long ns = 0;
    for (const auto& [thread, last] : seen_) {
        const auto before = before_.find(thread);
        // A thread born after the watch began counts from 0: one going from 3 to 5 ms plus a new
        // one at 2 ms make 4 ms.
        ns += last - (before == before_.end() ? 0 : before->second);
    }
    return static_cast<double>(ns) / 1e9;
}

}  // namespace oq::bench
