// Signal handlers: flags and a self-pipe for the signals the game answers, the restore routine for
// those that end it.
#include "console/terminal/signal_watch.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

#include "console/terminal/terminal_restore.hpp"

namespace oq::console::terminal {
namespace {

static_assert(std::atomic<unsigned>::is_always_lock_free, "the flags are set in signal handlers");

struct FlagSignal {
    int signal;
    SignalEvent event;
};
constexpr std::array<FlagSignal, 4> kFlagSignals{{
    {SIGINT, kBreakSignal},
    {SIGWINCH, kResizeSignal},
    {SIGTSTP, kSuspendSignal},
    {SIGCONT, kContinueSignal},
}};

// Signals that end the program: the terminal is restored, then the default action ends it (with a
// core dump where that is the default), so the parent sees the real cause.
constexpr std::array<int, 8> kEndingSignals{SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                            SIGBUS,  SIGILL, SIGFPE,  SIGABRT};

// Held back while a frame is written.
constexpr std::array<int, 7> kAsynchronousSignals{SIGINT,  SIGWINCH, SIGTSTP, SIGCONT,
                                                  SIGTERM, SIGHUP,   SIGQUIT};

std::atomic<unsigned> g_events{0};
int g_wake_pipe[2] = {-1, -1};
struct sigaction g_previous[65];

void on_flag_signal(int signal) {
    const int saved_errno = errno;
    for (const FlagSignal& f : kFlagSignals) {
        if (f.signal == signal) g_events.fetch_or(f.event);
    }
    const char byte = 1;
    // A full pipe already wakes the reader; nothing is lost.
    [[maybe_unused]] const ssize_t n = ::write(g_wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

void on_ending_signal(int signal) {
    restore_terminal();
    // SA_RESETHAND made the default action current: once this handler returns, the raised signal
    // (or the faulting instruction, run again) ends the process.
    ::raise(signal);
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int s : kAsynchronousSignals) sigaddset(&action.sa_mask, s);
    action.sa_flags = flags;
    ::sigaction(signal, &action, &g_previous[signal]);
}

}  // namespace

bool install_signal_handlers() {
    if (g_wake_pipe[0] < 0 && ::pipe2(g_wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    for (const FlagSignal& f : kFlagSignals) install(f.signal, on_flag_signal, SA_RESTART);
    for (int s : kEndingSignals) install(s, on_ending_signal, SA_RESETHAND | SA_NODEFER);
    return true;
}

void remove_signal_handlers() {
    for (const FlagSignal& f : kFlagSignals) ::sigaction(f.signal, &g_previous[f.signal], nullptr);
    for (int s : kEndingSignals) ::sigaction(s, &g_previous[s], nullptr);
}

int signal_wake_fd() {
    return g_wake_pipe[0];
}

bool signal_events_pending() {
    return g_events.load() != 0;
}

unsigned take_signal_events() {
    char drain[64];
    while (::read(g_wake_pipe[0], drain, sizeof drain) > 0) {
    }
    return g_events.exchange(0);
}

void stop_process_for_suspend() {
    struct sigaction ours {};
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(SIGTSTP, &fallback, &ours);
    sigset_t just_tstp, previous;
    sigemptyset(&just_tstp);
    sigaddset(&just_tstp, SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &just_tstp, &previous);
    ::raise(SIGTSTP);  // stops here until the shell continues the job
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::sigaction(SIGTSTP, &ours, nullptr);
}

SignalBlock::SignalBlock() {
    sigset_t block;
    sigemptyset(&block);
    for (int s : kAsynchronousSignals) sigaddset(&block, s);
    pthread_sigmask(SIG_BLOCK, &block, &previous_);
}

SignalBlock::~SignalBlock() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace oq::console::terminal
