// The real orbitalquiz with its input from a file of lines and its output through pipes, as a
// script or `ssh host orbitalquiz` runs it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace oq::testing {

struct PipedGame {
    int exit_code = -1;  // -1 when a signal ended it
    std::string out;
    std::string err;
};

// A state folder of its own for the saved game, removed with it.
class StateHome {
  public:
    StateHome();
    ~StateHome();
    StateHome(const StateHome&) = delete;
    StateHome& operator=(const StateHome&) = delete;
    const std::filesystem::path& path() const { return path_; }
    bool has_saved_game() const;

  private:
    std::filesystem::path path_;
};

// Runs orbitalquiz with `args`, the lines of `input` on standard input (none: standard input
// closed) and `state` as its XDG_STATE_HOME; `close_output_after` bytes of standard output are
// read before the pipe is closed under it (a reader that goes away), when given.
PipedGame play_piped(const std::vector<std::string>& args, const std::optional<std::string>& input,
                     const StateHome& state, long close_output_after = -1);

// The lines of a text joined with line ends, each ended.
std::string lines(const std::vector<std::string>& each);

}  // namespace oq::testing
