// forkpty, a poll loop over the pseudo-terminal's master side, and waitpid.
#include "pty/player_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace oq::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at zero because poll takes a negative timeout as "wait for ever". The cast drops
// fractions, so 0.9 ms left already counts as 0.
int ms_left(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Runs in the forked child and must never return: the child is a copy of the test program and
// would go on running the tests a second time.
[[noreturn]] void exec_child(const SessionOptions& options, const std::string& state_home) {
    for (const char* name : {"LINES", "COLUMNS", "SSH_CONNECTION", "SSH_TTY", "SSH_CLIENT"}) {
        ::unsetenv(name);
    }
    ::setenv("TERM", options.term.c_str(), 1);
    ::setenv("LANG", options.locale.c_str(), 1);
    ::setenv("LC_ALL", options.locale.c_str(), 1);
    // Tests never make a sound: SDL's dummy driver runs the whole audio path silently.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Empty when the caller names its own XDG_STATE_HOME. The caller's variables are set last and
    // overwrite, so they can also replace TERM or the locale above.
    if (!state_home.empty()) ::setenv("XDG_STATE_HOME", state_home.c_str(), 1);
    for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
    if (options.stdin_not_a_terminal) {
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, STDIN_FILENO);
    }
    // execv wants a null-terminated array of pointers. They point into the strings of options,
    // which must stay alive until the call; argv[0] is used as a path, without a search through
    // PATH.
    std::vector<char*> argv;
    for (const std::string& a : options.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise run or be flushed twice. wait_exit then reports code 127.
    _exit(127);
}

}  // namespace

PlayerSession::PlayerSession(const SessionOptions& options) : view_(options.rows, options.cols) {
    if (options.argv.empty()) throw std::invalid_argument("no program to start");
    const bool own_state = std::none_of(options.env.begin(), options.env.end(),
                                        [](const auto& v) { return v.first == "XDG_STATE_HOME"; });
    if (own_state) {
        char pattern[] = "/tmp/oq-state-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        state_home_ = pattern;
    }
    // Handed to forkpty so that the program finds the right size at its first query, with no
    // SIGWINCH needed.
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.cols);
    // Returns in both processes: 0 in the child, whose standard streams are now the new terminal,
    // and the child's pid in the parent, which keeps the master side.
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) exec_child(options, state_home_);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
}

// Signals the program only while its exit is uncollected, since a collected pid may belong to
// another process. The state folder goes last, when the program can no longer write to it.
PlayerSession::~PlayerSession() {
    if (!exit_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        reap(true);
    }
    if (master_ >= 0) ::close(master_);
    if (!state_home_.empty()) {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(state_home_, ignored);
    }
}

// A write may take only part of the bytes, so the rest is offered again. An interrupted write is
// retried; on another error, or after hang_up, the remaining keys are dropped without a report.
void PlayerSession::press(std::string_view bytes) {
    while (!bytes.empty() && master_ >= 0) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void PlayerSession::resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    // The view changes first, so what the program redraws after the signal is read at the new
    // size.
    view_.resize(rows, cols);
    ::ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH to the program
}

void PlayerSession::send_signal(int signal) {
    ::kill(pid_, signal);
}

void PlayerSession::hang_up() {
    if (master_ >= 0) ::close(master_);
    // Marks the master as gone: press and read_output then leave it alone, and the destructor does
    // not close the number a second time.
    master_ = -1;
}

std::string PlayerSession::read_output(Millis timeout, bool until_first) {
    // One deadline covers all the reads, so steady output cannot stretch the wait.
    const auto deadline = Clock::now() + timeout;
    std::string got;
    if (master_ < 0) ::poll(nullptr, 0, ms_left(deadline));  // nothing to read: just the wait
    while (master_ >= 0) {
        pollfd fd{master_, POLLIN, 0};
        const int ready = ::poll(&fd, 1, ms_left(deadline));
        if (ready <= 0) break;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO: every copy of the terminal's other side is closed
        got.append(buffer, static_cast<std::size_t>(n));
        if (until_first) break;
    }
    output_ += got;
    view_.feed(got);
    return got;
}

// The condition is tested before the clock, so one that already holds succeeds even with a zero
// timeout, and output from the last read still counts. Slices of at most 50 ms let it notice
// changes that come without output.
bool PlayerSession::wait_until(const std::function<bool()>& done, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        read_output(Millis(std::min(50, ms_left(deadline))), true);
    }
    return true;
}

bool PlayerSession::wait_for_text(std::string_view text, Millis timeout) {
    return wait_until([&] { return view_.contains(text); }, timeout);
}

bool PlayerSession::settle(Millis quiet, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        // The extra millisecond makes up for ms_left rounding down: with 0.4 ms left it waits 1 ms
        // instead of spinning on zero waits.
        if (read_output(std::min(quiet, Millis(ms_left(deadline) + 1))).empty()) return true;
    }
    return false;
}

// Without `wait`, waitpid gives 0 while the program runs and exit_ stays empty. An exit can be
// collected only once, so callers check exit_ first. Exit code 3 becomes {3, 0}; a SIGKILL becomes
// {-1, 9}.
void PlayerSession::reap(bool wait) {
    int status = 0;
    if (::waitpid(pid_, &status, wait ? 0 : WNOHANG) != pid_) return;
    ExitStatus s;
    if (WIFEXITED(status)) s.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) s.signal = WTERMSIG(status);
    exit_ = s;
}

std::optional<ExitStatus> PlayerSession::wait_exit(Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!exit_) {
        reap(false);
        if (exit_ || Clock::now() >= deadline) break;
        // Keep reading: a program blocked on a full terminal would never end.
        read_output(Millis(std::min(20, ms_left(deadline))));
    }
    if (exit_) read_output(Millis(50));  // what it wrote last
    return exit_;
}

}  // namespace oq::testing
