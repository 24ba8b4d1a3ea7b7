// The plain edition measured as a script meets it: orbitalquiz --plain behind pipes.
#include "plain_cost.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "process_stats.hpp"

namespace oq::bench {
namespace {

// The opening screens with the start-up questions answered on the command line, then every
// question answered with the auto-answer key and each verdict dismissed, then the closing screens.
std::string whole_game_answers() {
    std::string text = "\n\n1\n\n";
    for (int i = 0; i < 100; ++i) text += "k\n\n";
    return text + "\n\n";
}

struct Child {
    pid_t pid = -1;
    int to = -1;    // its standard input, when a pipe
    int from = -1;  // its standard output
};

// Starts orbitalquiz --plain with its own state folder, standard input from `input_file` or a
// pipe, standard output into a pipe.
Child start(const std::filesystem::path& state, const char* input_file) {
    int out[2], in[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    if (input_file == nullptr && ::pipe2(in, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input_file != nullptr) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_file, O_RDONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string state_home = "XDG_STATE_HOME=" + state.string();
    std::vector<std::string> env_text = {state_home, "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
    std::vector<char*> env;
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    const char* argv[] = {ORBITALQUIZ_PATH, "--plain", "--color", "--no-sound", nullptr};
    Child child;
    const int spawned = ::posix_spawn(&child.pid, argv[0], &actions, nullptr,
                                      const_cast<char* const*>(argv), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (in[0] >= 0) ::close(in[0]);
    if (spawned != 0) return {};
    child.from = out[0];
    child.to = in[1];
    return child;
}

// Reads the child's output until `text` has come (after `seen` bytes of `out`), for up to 10 s.
bool read_until(Child& child, std::string& out, std::string_view text, std::size_t seen) {
    pollfd fd{child.from, POLLIN, 0};
    while (out.find(text, seen) == std::string::npos) {
        if (::poll(&fd, 1, 10'000) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(child.from, buffer, sizeof buffer);
        if (n <= 0) return false;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// One whole game from a pipe: its CPU time from the kernel's account of it, and its peak memory
// as the process itself counts it (VmHWM) at the last page that waits. (The kernel's account of a
// spawned child's peak counts its parent's memory from before the exec.)
bool whole_game(const std::filesystem::path& state, PlainCost& cost, bool on_disk) {
    Child child = start(state, nullptr);
    if (child.pid < 0) return false;
    std::string answers = whole_game_answers();
    const std::string last = "\n";  // the order page after the game
    answers.resize(answers.size() - last.size());
    std::string out;
    bool ended =
        ::write(child.to, answers.data(), answers.size()) == static_cast<ssize_t>(answers.size());
    const std::string_view end_screen = "Press any key to end game.";
    ended = ended && read_until(child, out, end_screen, 0) &&
            read_until(child, out, "PRESS ANY KEY.", out.find(end_screen));
    const long long peak = peak_resident_kib(child.pid);
    ended = ended && ::write(child.to, last.data(), last.size()) == 1 &&
            read_until(child, out, "Have a nice day,", out.size());
    ::close(child.to);
    char drain[4096];
    while (::read(child.from, drain, sizeof drain) > 0) {
    }
    ::close(child.from);
    int status = 0;
    rusage usage{};
    ::wait4(child.pid, &status, 0, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    const double cpu = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (on_disk) {
        cost.game_on_disk_cpu_ms.push_back(cpu);
    } else {
        cost.game_cpu_ms.push_back(cpu);
        cost.peak_kib.push_back(static_cast<double>(peak));
    }
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Answers `answers` questions on pipes, timing each from the key written to its verdict read.
bool timed_answers(const std::filesystem::path& state, int answers, std::vector<double>& times) {
    Child child = start(state, nullptr);
    if (child.pid < 0) return false;
    std::string out;
    const auto say = [&](std::string_view line) {
        return ::write(child.to, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    };
    bool ok = say("\n\n1\n\n");
    for (int i = 0; ok && i < answers; ++i) {
        ok = read_until(child, out, "or Q to quit):\n", out.size());
        const std::size_t seen = out.size();
        const auto start = std::chrono::steady_clock::now();
        ok = ok && say("k\n") && read_until(child, out, "You got it right", seen);
        const auto end = std::chrono::steady_clock::now();
        if (ok) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        ok = ok && say("\n");
    }
    ::close(child.to);
    char drain[4096];
    while (::read(child.from, drain, sizeof drain) > 0) {
    }
    ::close(child.from);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    return ok;
}

// A state folder of its own under `parent`, removed with it.
class StateFolder {
  public:
    explicit StateFolder(const char* parent) {
        std::string pattern = std::string(parent) + "/oq-bench-plain-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~StateFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

PlainCost measure_plain(int games, int answers) {
    PlainCost cost;
    // The saved game is written with fsync after every answer, before its verdict is shown: in
    // memory that costs nothing, so the figure is the game's own; on a disk it is the disk's.
    const char* memory = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    const StateFolder in_memory(memory), on_disk("/tmp");
    if (in_memory.path().empty() || on_disk.path().empty()) return {{}, {}, {}, {}, {}, false};
    for (int i = 0; i < games; ++i) {
        cost.completed = whole_game(in_memory.path(), cost, false) && cost.completed;
        cost.completed = whole_game(on_disk.path(), cost, true) && cost.completed;
    }
    cost.completed = timed_answers(in_memory.path(), answers, cost.answer_ms) && cost.completed;
    cost.completed =
        timed_answers(on_disk.path(), answers, cost.answer_on_disk_ms) && cost.completed;
    return cost;
}

}  // namespace oq::bench
