// The restore routine: fixed storage, plain system calls, and an atomic flag that makes it act
// once.
#include "console/terminal/terminal_restore.hpp"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "console/posix/write_all.hpp"

namespace oq::console::terminal {
namespace {

// A handler may interrupt code that is using the flag; an atomic built on a lock could then wait
// forever for the thread it stopped.
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is read in signal handlers");

constexpr std::size_t kMaxSequence = 512;

// Owns copies of the sequences, because RestorePlan only holds views whose text may be gone by the
// time the terminal is restored. Fixed arrays spare the restore any allocation, which is not
// allowed in a signal handler.
struct StoredPlan {
    int output_fd = -1;
    int input_fd = -1;
    termios player_mode{};
    char leave[kMaxSequence]{};
    std::size_t leave_length = 0;
    int saved_stderr = -1;
    int grown_rows = 0, grown_cols = 0;
    char shrink[64]{};
    std::size_t shrink_length = 0;
};

StoredPlan g_plan;
std::atomic<bool> g_armed{false};

// Returns how many bytes were kept; no terminator is written, so the length must be stored beside
// the buffer. An empty view may carry a null pointer, which memcpy must not be given even for zero
// bytes.
std::size_t copy_into(char* dest, std::size_t capacity, std::string_view text) {
    const std::size_t n = std::min(capacity, text.size());
    if (n > 0) std::memcpy(dest, text.data(), n);
    return n;
}

// A size that cannot be read counts as changed, so the window is then left alone.
bool still_at_grown_size(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return false;
    return size.ws_row == g_plan.grown_rows && size.ws_col == g_plan.grown_cols;
}

}  // namespace

void arm_restore(const RestorePlan& plan) {
    // Blocked signals: a handler never sees a half-written plan.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    g_plan.output_fd = plan.output_fd;
    g_plan.input_fd = plan.input_fd;
    g_plan.player_mode = plan.player_mode;
    g_plan.leave_length = copy_into(g_plan.leave, kMaxSequence, plan.leave_sequence);
    g_plan.saved_stderr = plan.saved_stderr;
    g_plan.grown_rows = plan.grown_rows;
    g_plan.grown_cols = plan.grown_cols;
    g_plan.shrink_length = copy_into(g_plan.shrink, sizeof g_plan.shrink, plan.shrink_request);
    // Set last, once every field of the plan is in place.
    g_armed.store(true);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void restore_terminal() noexcept {
    const int saved_errno = errno;
    // Signals stay blocked while it runs, so a signal arriving now cannot cut it short.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    // The exchange tests and clears in one step, so of several callers just one does the work; the
    // others fall through to unblocking the signals.
    if (g_armed.exchange(false)) {
        const int out = g_plan.output_fd;
        posix::write_all(out, {g_plan.leave, g_plan.leave_length});
        // A window the player has resized since is theirs: grown to 25x80 and then dragged to
        // 40x100, it gets no shrink request.
        if (g_plan.shrink_length > 0 && still_at_grown_size(out)) {
            posix::write_all(out, {g_plan.shrink, g_plan.shrink_length});
        }
        ::tcsetattr(g_plan.input_fd, TCSADRAIN, &g_plan.player_mode);
        if (g_plan.saved_stderr >= 0) ::dup2(g_plan.saved_stderr, STDERR_FILENO);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    // A handler can interrupt code between a failed call and its look at errno, so the calls above
    // must leave no trace there.
    errno = saved_errno;
}

}  // namespace oq::console::terminal
