// Spawning orbitalquiz behind pipes, reading both outputs at once so neither can fill.
#include "piped_game.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace oq::testing {

StateHome::StateHome() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/oq-plain-XXXXXX";
    if (::mkdtemp(name) != nullptr) path_ = name;
}

StateHome::~StateHome() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

bool StateHome::has_saved_game() const {
    return std::filesystem::exists(path_ / "orbitalquiz" / "saved-game");
}

// The last line gets its line end too, and an empty string becomes a bare Enter: {"", "1"} gives
// "\n1\n".
std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const std::string& line : each) text += line + "\n";
    return text;
}

// Without input the game starts with its standard input closed, which differs from an empty file.
// A negative close_output_after reads the output to its end.
PipedGame play_piped(const std::vector<std::string>& args, const std::optional<std::string>& input,
                     const StateHome& state, long close_output_after) {
    const std::filesystem::path input_file = state.path() / "input";
    if (input) std::ofstream(input_file, std::ios::binary) << *input;

    std::vector<std::string> argv_text = {ORBITALQUIZ_PATH};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into argv_text, which must not grow or change until the spawn is done.
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::string state_entry = "XDG_STATE_HOME=" + state.path().string();
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        // Inherited values of the variables set below are left out, so the game does not find two
        // entries for one name.
        if (!entry.starts_with("XDG_STATE_HOME=") && !entry.starts_with("LC_") &&
            !entry.starts_with("LANG=") && !entry.starts_with("SDL_AUDIODRIVER=")) {
            env.push_back(*e);
        }
    }
    std::string locale = "LC_ALL=C.UTF-8";
    // Tests never make a sound: SDL's dummy driver plays the whole audio path silently.
    std::string audio = "SDL_AUDIODRIVER=dummy";
    env.push_back(state_entry.data());
    env.push_back(locale.data());
    env.push_back(audio.data());
    env.push_back(nullptr);

    int out_pipe[2], err_pipe[2];
    // Close-on-exec keeps the pipes' own descriptors out of the game; the copies made by dup2 lose
    // the flag and stay open. If the game held a read end itself, it would not notice the reader
    // leaving.
    if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_file.c_str(), O_RDONLY, 0);
    } else {
        posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    PipedGame game;
    if (spawned != 0) return game;

    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* texts[2] = {&game.out, &game.err};
    int open = 2;
    // A game that hangs is ended rather than the test with it.
    while (open > 0) {
        // The 30 seconds start again at each poll, so they limit silence and not the whole run.
        if (::poll(fds, 2, 30'000) <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) texts[i]->append(buffer, static_cast<std::size_t>(n));
            // The limit is tested after a whole read, so with 100 asked for, up to 4096 bytes may
            // arrive before the pipe closes.
            const bool reader_leaves = i == 0 && close_output_after >= 0 &&
                                       static_cast<long>(game.out.size()) >= close_output_after;
            if (n <= 0 || reader_leaves) {
                ::close(fds[i].fd);
                // poll skips a negative descriptor, so the slot stays and index 0 still means
                // standard output.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& fd : fds) {
        if (fd.fd >= 0) ::close(fd.fd);
    }
    int status = 0;
    // Waiting also reaps the child. A game ended by a signal leaves exit_code at its initial
    // value.
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        game.exit_code = WEXITSTATUS(status);
    return game;
}

}  // namespace oq::testing
