// The real game in a pseudo-terminal for the reliability tests: reaching the first question as a
// player does, the question screen as text, the terminal's line discipline as the program left
// it, and the CPU time the program spends.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "e2e_support.hpp"

namespace oq::testing {

inline constexpr std::string_view kColourQuestion = "Color or Monochrome (C/M)? C";
inline constexpr std::string_view kSoundQuestion = "Do you want sound ON (Y/N)? Y";
inline constexpr std::string_view kTitleCredit = "Ombrex Software Production's";
inline constexpr std::string_view kPressAnyKey = "< Press any key. >";
inline constexpr std::string_view kMethodPrompt = "Please press 1 or 2? [default = 1]";
inline constexpr std::string_view kOrderPrompt = " PRESS ANY KEY. ";
inline constexpr std::string_view kQuestionLabel = "Your question:";
inline constexpr std::string_view kEndPrompt = "< Press any key to end game. >";
inline constexpr std::string_view kContinuePrompt = "< Press any key to continue. >";
inline constexpr std::string_view kQuitQuestion = "Are you sure you want to quit (Y/N)?";

inline std::unique_ptr<PlayerSession> start_game(const Look& look = {}) {
    return start_program(ORBITALQUIZ_PATH, "", look);
}

// Waits for `shown`, then presses `key` until `next` appears: a key that lands in the flush before
// a prompt is thrown away, as it is for a player who types too early.
inline bool advance(PlayerSession& game, std::string_view shown, std::string_view key,
                    std::string_view next) {
    if (!game.wait_for_text(shown)) return false;
    for (int attempt = 0; attempt < 5; ++attempt) {
        game.read_output(150ms);
        game.press(key);
        if (game.wait_for_text(next, 3s)) return true;
    }
    return false;
}

// From the start-up dialog to the first question, with answers revealed after a miss. The screen
// then shows the question and its four answers.
inline bool play_to_first_question(PlayerSession& game, bool sound = false) {
    return advance(game, kColourQuestion, "c", kSoundQuestion) &&
           advance(game, kSoundQuestion, sound ? "y" : "n", kTitleCredit) &&
           advance(game, kTitleCredit, " ", kPressAnyKey) &&
           advance(game, kPressAnyKey, " ", kMethodPrompt) &&
           advance(game, kMethodPrompt, "1", kOrderPrompt) &&
           advance(game, kOrderPrompt, " ", kQuestionLabel) &&
           game.wait_until([&] { return game.text(6, 12, 1) != " "; });
}

// The question screen as the player reads it, without the prompt's animated glyph at column 30
// of row 10.
inline std::string question_screen(const PlayerSession& game) {
    std::string out;
    for (int y = 1; y <= 25; ++y) {
        out += y == 10 ? game.text(1, y, 29) + "*" + game.text(31, y, 50) : game.text(1, y, 80);
        out += '\n';
    }
    return out;
}

// The line discipline of a fresh pseudo-terminal: what the harness gives the program, and what
// the program must leave behind.
inline termios fresh_pty_modes() {
    int master = -1, slave = -1;
    termios modes{};
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
        ::tcgetattr(slave, &modes);
        ::close(master);
        ::close(slave);
    }
    return modes;
}

// The line discipline of the program's terminal, readable after the program is gone. The test
// holds the terminal open, since its modes are reset when the last user closes it; its own copy
// is hung up when the program (the session leader) ends, so the modes are read through the
// pseudo-terminal's master side, which answers for the terminal.
class TerminalModes {
  public:
    explicit TerminalModes(pid_t pid) {
        const std::string terminal = "/proc/" + std::to_string(pid) + "/fd/0";
        slave_ = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);
        char path[64] = {};
        if (::readlink(terminal.c_str(), path, sizeof path - 1) <= 0) return;
        const std::string_view pts = path;
        if (!pts.starts_with("/dev/pts/")) return;
        const int number = std::atoi(path + 9);
        // Our own descriptor of that pseudo-terminal's master side (PlayerSession's).
        for (int fd = 3; fd < 1024; ++fd) {
            int n = -1;
            if (::ioctl(fd, TIOCGPTN, &n) == 0 && n == number) {
                master_ = fd;
                break;
            }
        }
    }
    ~TerminalModes() {
        if (slave_ >= 0) ::close(slave_);
    }
    TerminalModes(const TerminalModes&) = delete;
    TerminalModes& operator=(const TerminalModes&) = delete;

    bool open() const { return slave_ >= 0 && master_ >= 0; }
    termios now() const {
        termios modes{};
        ::tcgetattr(master_, &modes);
        return modes;
    }

  private:
    int slave_ = -1;
    int master_ = -1;
};

inline bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag &&
           std::string_view(reinterpret_cast<const char*>(a.c_cc), NCCS) ==
               std::string_view(reinterpret_cast<const char*>(b.c_cc), NCCS);
}

inline std::string describe_modes(const termios& m) {
    std::ostringstream out;
    out << std::hex << "iflag " << m.c_iflag << " oflag " << m.c_oflag << " cflag " << m.c_cflag
        << " lflag " << m.c_lflag << " cc";
    for (int i = 0; i < NCCS; ++i) out << ' ' << static_cast<int>(m.c_cc[i]);
    return out.str();
}

// CPU time in ms: of a running process (from /proc), and of every child this process reaped.
inline long process_cpu_ms(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto after_name = stat.rfind(')');
    if (after_name == std::string::npos) return -1;
    std::istringstream fields(stat.substr(after_name + 2));
    std::string skip;
    long user = 0, system = 0;
    for (int field = 3; field < 14; ++field) fields >> skip;  // state .. cmajflt
    fields >> user >> system;
    return (user + system) * 1000 / ::sysconf(_SC_CLK_TCK);
}

inline long reaped_children_cpu_ms() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000L + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace oq::testing
