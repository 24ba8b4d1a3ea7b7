// Standard input and output for the plain edition: waiting cheaply on input and on signals at
// once, a closed output taken calmly, and standard error kept off a terminal that is read aloud.
#include "console/plain/stdio_ports.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <stdexcept>

#include "console/audio/program_clock.hpp"
#include "console/posix/write_all.hpp"
#include "console/terminal/signal_watch.hpp"
#include "console/time_of_day.hpp"

namespace oq::console::plain {
namespace {

using namespace terminal;
using audio::program_clock_us;

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;
constexpr std::size_t kReadBytes = 4096;

// ppoll()'s timeout for a wait of `us` microseconds.
timespec wait_time(Micros us) {
    return {static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000) * 1000};
}

bool locale_is_utf8() {
    // Only the character set matters: how typed characters and printed glyphs are encoded.
    std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

StdioPorts::StdioPorts()
    : input_charset_(locale_is_utf8() ? ansi::InputCharset::utf8 : ansi::InputCharset::latin1),
      output_charset_(input_charset_ == ansi::InputCharset::utf8 ? OutputCharset::utf8
                                                                 : OutputCharset::ascii) {
    program_clock_us();  // starts the clock
    if (!install_signal_handlers()) throw std::runtime_error("cannot watch for signals");
    // A reader that goes away makes a write fail with EPIPE instead of ending the program, so the
    // game ends on its own terms.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &player_sigpipe_);
    // Audio libraries print their complaints on standard error; on a terminal a screen reader
    // would read them out between the game's lines.
    if (::isatty(STDERR_FILENO)) {
        saved_stderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_stderr_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
}

StdioPorts::~StdioPorts() {
    speaker_.close();
    if (saved_stderr_ >= 0) {
        ::dup2(saved_stderr_, STDERR_FILENO);
        ::close(saved_stderr_);
    }
    ::sigaction(SIGPIPE, &player_sigpipe_, nullptr);
    remove_signal_handlers();
}

std::optional<Key> StdioPorts::read_line_key() {
    for (;;) {
        if (auto line = lines_.next_line(ended_)) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(line->data());
            return key_of_line({bytes, line->size()}, input_charset_);
        }
        handle_signals();
        if (ended_ || break_pending_ || resumed_) return std::nullopt;
        // A speaker left silent rests after a while, even while the player thinks.
        read_input(speaker_.before_wait(kWaitForever));
    }
}

void StdioPorts::read_input(Micros timeout_us) {
    pollfd fds[2] = {{kInputFd, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
    const timespec timeout = wait_time(timeout_us);
    const timespec* limit = timeout_us == kWaitForever ? nullptr : &timeout;
    if (::ppoll(fds, 2, limit, nullptr) <= 0) return;  // time is up, or a signal
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return;
    std::uint8_t bytes[kReadBytes];
    const ssize_t n = ::read(kInputFd, bytes, sizeof bytes);
    if (n > 0) {
        lines_.feed({bytes, static_cast<std::size_t>(n)});
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The end of the file, Ctrl-D on a terminal, or an input that can no longer be read:
        // never waited on again.
        ended_ = true;
    }
}

bool StdioPorts::take_break() {
    handle_signals();
    const bool taken = break_pending_;
    break_pending_ = false;
    return taken;
}

void StdioPorts::handle_signals() {
    if (!signal_events_pending()) return;
    const unsigned events = take_signal_events();
    if ((events & kBreakSignal) != 0) break_pending_ = true;
    if ((events & kSuspendSignal) != 0) {
        // Ctrl-Z: the terminal's line discipline is the player's all along, so the program only
        // stops, its speaker held.
        speaker_.pause();
        stop_process_for_suspend();
        speaker_.resume();
        resumed_ = true;
        if ((take_signal_events() & kBreakSignal) != 0) break_pending_ = true;
    }
    // Stopped by something else: the player has been away from the game all the same.
    if ((events & kContinueSignal) != 0) resumed_ = true;
}

bool StdioPorts::take_resumed() {
    const bool resumed = resumed_;
    resumed_ = false;
    return resumed;
}

bool StdioPorts::write(std::string_view text) {
    return posix::write_all(kOutputFd, text);
}

// Sleeps to the microsecond, still woken by signals; a break cuts the pause short.
void StdioPorts::pause(Micros duration_us) {
    const Micros deadline = program_clock_us() + std::max<Micros>(0, duration_us);
    pollfd wake{signal_wake_fd(), POLLIN, 0};
    for (;;) {
        handle_signals();
        if (break_pending_) return;
        const Micros left = deadline - program_clock_us();
        if (left <= 0) return;
        const timespec timeout = wait_time(left);
        ::ppoll(&wake, 1, &timeout, nullptr);
    }
}

std::uint64_t StdioPorts::time_of_day_seed() {
    return time_of_day_seed_now();
}

}  // namespace oq::console::plain
