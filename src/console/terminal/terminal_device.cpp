// The terminal device: taking over and giving back the terminal, waiting cheaply on its input,
// and answering the signals a player can send (Ctrl-C, Ctrl-Z, resizing, hang-up).
#include "console/terminal/terminal_device.hpp"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "console/audio/program_clock.hpp"
#include "console/posix/write_all.hpp"
#include "console/terminal/signal_watch.hpp"
#include "console/terminal/terminal_restore.hpp"
#include "console/time_of_day.hpp"

namespace oq::console::terminal {
namespace {

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;
// A terminal asked to grow answers within this time, or not at all.
constexpr Micros kGrowAnswerUs = 150'000;

using audio::program_clock_us;

// ppoll()'s timeout for a wait of `us` microseconds: waits keep their length to the microsecond.
timespec wait_time(Micros us) {
    return {static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000) * 1000};
}

// Everything that can rule the terminal out, checked before anything is changed.
void check_terminal_usable() {
    if (!::isatty(kInputFd) || !::isatty(kOutputFd)) {
        throw TerminalUnavailable("standard input and output must be a terminal");
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        throw TerminalUnavailable("TERM is not set, so the terminal type is unknown");
    }
    int error = 0;
    if (setupterm(nullptr, kOutputFd, &error) != OK) {
        // Most types missing from a small system are in ncurses-term; every modern terminal
        // also understands xterm-256color.
        throw TerminalUnavailable(error == -1 ? "no terminal database (terminfo) was found"
                                              : std::string("unknown terminal type \"") + term +
                                                    "\" (TERM): install the ncurses-term "
                                                    "package, or try TERM=xterm-256color");
    }
    const char* move = tigetstr("cup");
    const bool can_address = move != nullptr && move != reinterpret_cast<const char*>(-1);
    const bool usable = can_address && tigetflag("hc") <= 0 && tigetflag("gn") <= 0;
    del_curterm(cur_term);
    if (!usable) {
        throw TerminalUnavailable(std::string("the terminal type \"") + term +
                                  "\" cannot show a full screen");
    }
}

bool locale_is_utf8() {
    // Only the character set matters to the game (glyphs, widths, typed characters); loading
    // the other categories of the player's locale would cost a dozen files for nothing.
    std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

std::optional<winsize> terminal_size() {
    winsize size{};
    if (::ioctl(kOutputFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return std::nullopt;
    }
    return size;
}

}  // namespace

std::unique_ptr<TerminalDevice> TerminalDevice::open() {
    check_terminal_usable();
    return std::unique_ptr<TerminalDevice>(new TerminalDevice());
}

TerminalDevice::TerminalDevice()
    : utf8_(locale_is_utf8()),
      bytes_(utf8_ ? ansi::InputCharset::utf8 : ansi::InputCharset::latin1) {
    program_clock_us();  // starts the clock
    if (::tcgetattr(kInputFd, &player_mode_) != 0) {
        throw TerminalUnavailable("the terminal's settings cannot be read");
    }
    if (!install_signal_handlers()) throw TerminalUnavailable("cannot watch for signals");
    // From here on, an ending signal puts the line discipline back. take_over() completes the
    // plan once the screen's sequences are known.
    RestorePlan early;
    early.output_fd = kOutputFd;
    early.input_fd = kInputFd;
    early.player_mode = player_mode_;
    arm_restore(early);
    try {
        screen_ = std::make_unique<TerminalScreen>(kOutputFd, utf8_);
    } catch (const std::exception& e) {
        ::tcsetattr(kInputFd, TCSADRAIN, &player_mode_);
        remove_signal_handlers();
        throw TerminalUnavailable(e.what());
    }
    // Keys one at a time, without echo or CR translation, and output as the screen writes it (a
    // line feed only moves down). ISIG stays on, so Ctrl-C, Ctrl-Z and Ctrl-\ arrive as signals.
    game_mode_ = player_mode_;
    game_mode_.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
    game_mode_.c_oflag &= ~ONLCR;
    game_mode_.c_lflag &= ~(ICANON | ECHO | IEXTEN);
    game_mode_.c_lflag |= ISIG;
    game_mode_.c_cc[VMIN] = 1;
    game_mode_.c_cc[VTIME] = 0;
    leave_sequence_ = screen_->leave_sequence();

    const int rows = screen_->rows();
    if (rows >= ansi::kShortestRows && rows < kScreenHeight && screen_->cols() >= kScreenWidth) {
        grown_rows_ = kScreenHeight;
        grown_cols_ = screen_->cols();
        shrink_request_ =
            "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(grown_cols_) + "t";
    }
    take_over();
    ask_for_25_rows();
}

TerminalDevice::~TerminalDevice() {
    // Sound first, while standard error still goes nowhere: closing audio can make noise there.
    speaker_.close();
    restore_terminal();
    if (!lost_) {
        // The game's screen went with the alternate screen (or was erased where there is none):
        // at the program's own end it is printed again where the player's shell continues, "^C"
        // and all after Ctrl-C. Where it was not shown (the terminal was too small), a Ctrl-C
        // still leaves its "^C", as any program stopped with Ctrl-C does.
        std::string after = keep_last_screen_ ? screen_->last_screen() : std::string();
        if (after.empty() && break_taken_) after = "^C\r\n";
        posix::write_all(kOutputFd, after);
    }
    screen_.reset();
    remove_signal_handlers();
    if (saved_stderr_ >= 0) ::close(saved_stderr_);
}

// Raw input, standard error away from the screen, and the restore routine armed to undo both.
void TerminalDevice::take_over() {
    ::tcsetattr(kInputFd, TCSADRAIN, &game_mode_);
    if (saved_stderr_ < 0 && ::isatty(STDERR_FILENO)) {
        saved_stderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    }
    if (saved_stderr_ >= 0) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    RestorePlan plan;
    plan.output_fd = kOutputFd;
    plan.input_fd = kInputFd;
    plan.player_mode = player_mode_;
    plan.leave_sequence = leave_sequence_;
    plan.saved_stderr = saved_stderr_;
    plan.grown_rows = grown_rows_;
    plan.grown_cols = grown_cols_;
    plan.shrink_request = shrink_request_;
    arm_restore(plan);
}

// A terminal that opens short of 25 rows (80x24, or tmux's 80x23 inside one) is asked to grow to
// 25 (the xterm window-size request); many honour it at once, and then nothing of the screen is
// left out. On those that do not (tmux, the Linux console) the screen is shown without rows that
// carry no text.
void TerminalDevice::ask_for_25_rows() {
    if (grown_rows_ == 0) return;
    posix::write_all(kOutputFd, "\x1b[8;" + std::to_string(grown_rows_) + ";" +
                                    std::to_string(grown_cols_) + "t");
    pollfd wake{signal_wake_fd(), POLLIN, 0};
    const Micros until = program_clock_us() + kGrowAnswerUs;
    for (Micros left = kGrowAnswerUs; left > 0 && !signal_events_pending();
         left = until - program_clock_us()) {
        const timespec timeout = wait_time(left);
        ::ppoll(&wake, 1, &timeout, nullptr);
    }
    handle_signals();
}

// Frames come paced by the console's rules (at most one per display refresh while animating, the
// answer to a key at once): each is sent as it comes.
void TerminalDevice::present(const Frame& frame) {
    handle_signals();
    last_frame_ = frame;
    if (lost_) return;
    send_frame();
}

void TerminalDevice::send_frame() {
    const SignalBlock whole_frame;
    screen_->draw(*last_frame_);
}

std::optional<Key> TerminalDevice::poll_key_us(Micros wait_us) {
    if (lost_) throw DeviceClosed{kLostTerminalExitCode};
    handle_signals();
    return input_.poll(wait_us, *this);
}

Micros TerminalDevice::input_now_us() {
    return program_clock_us();
}

// Waits on the terminal and the signals at once; a signal's work is done before returning. A
// speaker left silent rests after a while, even when the program waits without end.
void TerminalDevice::wait_for_input(Micros timeout_us) {
    wait_on_terminal(speaker_.before_wait(timeout_us));
    handle_signals();
}

void TerminalDevice::wait_on_terminal(Micros timeout_us) {
    pollfd fds[2] = {{kInputFd, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
    const timespec timeout = wait_time(timeout_us);
    const timespec* limit = timeout_us == kWaitForever ? nullptr : &timeout;
    if (::ppoll(fds, 2, limit, nullptr) <= 0) return;  // time is up, or a signal
    if ((fds[0].revents & POLLIN) != 0) {
        std::uint8_t bytes[256];
        const ssize_t n = ::read(kInputFd, bytes, sizeof bytes);
        if (n > 0) {
            bytes_.feed(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(n)),
                        input_now_us(), input_);
        } else if (n == 0) {
            lose_terminal("the terminal was closed");
        } else if (errno != EINTR && errno != EAGAIN) {
            lose_terminal("the terminal can no longer be read");
        }
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        lose_terminal("the terminal was closed");
    }
}

void TerminalDevice::lose_terminal(const char* why) {
    // Never spin on a dead input: the game ends here, through the console's run().
    lost_ = true;
    end_reason_ = why;
    throw DeviceClosed{kLostTerminalExitCode};
}

bool TerminalDevice::take_break() {
    handle_signals();
    if (!input_.take_break()) return false;
    break_taken_ = true;
    return true;
}

// Sleeps to the microsecond (poll() would round up to whole milliseconds), still woken by signals.
void TerminalDevice::sleep_us(Micros duration_us) {
    const Micros deadline = program_clock_us() + std::max<Micros>(0, duration_us);
    pollfd wake{signal_wake_fd(), POLLIN, 0};
    for (;;) {
        handle_signals();
        // A break cuts the pause short: the game's next write or key read ends the program.
        if (input_.break_pending()) return;
        const Micros left = deadline - program_clock_us();
        if (left <= 0) return;
        const timespec timeout = wait_time(left);
        ::ppoll(&wake, 1, &timeout, nullptr);
    }
}

Micros TerminalDevice::now_us() {
    return program_clock_us();
}

std::uint64_t TerminalDevice::time_of_day_seed() {
    return time_of_day_seed_now();
}

// The speaker plays a change as it comes: a tone figure's steps keep their length through the
// console's deadlines.
void TerminalDevice::speaker_at(int freq_hz, Micros) {
    speaker_.play(freq_hz);
}

void TerminalDevice::handle_signals() {
    if (!signal_events_pending()) return;
    const unsigned events = take_signal_events();
    if ((events & kBreakSignal) != 0) input_.feed_break();
    if (lost_) return;
    if ((events & kSuspendSignal) != 0) suspend();
    if ((events & kContinueSignal) != 0) {
        // Stopped by something other than Ctrl-Z: whatever ran meanwhile may have changed the
        // terminal's mode and screen.
        ::tcsetattr(kInputFd, TCSADRAIN, &game_mode_);
        screen_->repaint_all();
    }
    if ((events & (kResizeSignal | kSuspendSignal | kContinueSignal)) != 0) {
        follow_terminal_size();
        redraw();
    }
}

void TerminalDevice::suspend() {
    speaker_.pause();
    restore_terminal();
    stop_process_for_suspend();
    take_over();
    posix::write_all(kOutputFd, screen_->enter_sequence());
    screen_->repaint_all();
    speaker_.resume();
    // The SIGCONT that woke us asks for the repaint this resume makes anyway; a break typed
    // meanwhile still counts.
    if ((take_signal_events() & kBreakSignal) != 0) input_.feed_break();
}

void TerminalDevice::follow_terminal_size() {
    if (auto size = terminal_size()) screen_->resize(size->ws_row, size->ws_col);
}

void TerminalDevice::redraw() {
    if (last_frame_) send_frame();
}

}  // namespace oq::console::terminal
