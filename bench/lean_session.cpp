// openpty, posix_spawn with a new session whose controlling terminal is the pseudo-terminal, and
// a poll loop over its master side.
#include "lean_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

// Starts the game on a pseudo-terminal and feeds what it writes into a view that can be searched
// for text. The constructor opens the terminal and spawns the program, the reading methods all go
// through read_until, and the destructor ends the child. The view changes only while one of those
// methods runs, so output waits in the terminal until a caller reads.
extern char** environ;

namespace oq::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The environment the test harness gives programs (PlayerSession): this process's, with the
// terminal type, a UTF-8 locale and SDL's silent driver, and nothing that fixes the size or
// says the session is remote.
std::vector<std::string> program_environment() {
    constexpr std::string_view kReplaced[] = {"LINES",   "COLUMNS",    "SSH_CONNECTION",
                                              "SSH_TTY", "SSH_CLIENT", "TERM",
                                              "LANG",    "LC_ALL",     "SDL_AUDIODRIVER"};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        // "TERM=screen" gives "TERM". The whole name is compared, so a variable that merely begins
        // like a listed one is kept.
        const std::string_view name = entry.substr(0, entry.find('='));
        if (std::find(std::begin(kReplaced), std::end(kReplaced), name) == std::end(kReplaced)) {
            env.emplace_back(entry);
        }
    }
    // Added after the inherited values were left out, so no name appears twice with two values.
    for (const char* added :
         {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "SDL_AUDIODRIVER=dummy"}) {
        env.emplace_back(added);
    }
    return env;
}

}  // namespace

LeanSession::LeanSession() {
    winsize size{};
    // Set as the terminal is made, so the program finds 80x25 from its first look.
    size.ws_row = 25;
    size.ws_col = 80;
    int slave = -1;
    char slave_path[128] = {};
    if (::openpty(&master_, &slave, slave_path, nullptr, &size) != 0) return;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    std::vector<std::string> env = program_environment();
    std::vector<char*> envp;
    // These pointers lead into the strings of env, which must stay unchanged until posix_spawn has
    // returned.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = ORBITALQUIZ_PATH;
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened after the new session begins, the terminal becomes the controlling one.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, slave_path, O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child would otherwise inherit this process's blocked and ignored signals; it starts with
    // none blocked and all at their defaults.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (::posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv, envp.data()) != 0) {
        // Marks that there is no child. The destructor signals only a positive pid: kill with -1
        // would go to every process it may signal.
        pid_ = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(slave);
}

LeanSession::~LeanSession() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
}

// Takes in at most one chunk of output. False means that the time ran out, or that the read failed
// or ended, as it does once the program is gone.
bool LeanSession::read_until(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd fd{master_, POLLIN, 0};
    // Clamped at 0, because a negative timeout makes poll wait without end.
    if (::poll(&fd, 1, static_cast<int>(std::max<long long>(0, left.count()))) <= 0) return false;
    char buffer[8192];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    view_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
}

bool LeanSession::wait_for_text(std::string_view text, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!view_.contains(text)) {
        // The text is looked for once more before giving up.
        if (Clock::now() >= deadline || !read_until(deadline)) return view_.contains(text);
    }
    return true;
}

void LeanSession::read_for(std::chrono::milliseconds duration) {
    const auto deadline = Clock::now() + duration;
    while (Clock::now() < deadline) read_until(deadline);
}

void LeanSession::press(std::string_view bytes) {
    if (::write(master_, bytes.data(), bytes.size()) < 0) return;
}

}  // namespace oq::bench
