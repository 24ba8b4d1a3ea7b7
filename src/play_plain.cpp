// Runs one game on the plain device, saved under the player's state folder like the others.
#include "play_plain.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/files/file_save_store.hpp"
#include "console/plain/plain_device.hpp"
#include "console/plain/stdio_ports.hpp"
#include "engine/run_game.hpp"
#include "player_report.hpp"
#include "volume_file.hpp"

namespace oq {
namespace {

// Passes the saved game through and remembers whether one is kept, so an ended input can say so.
class WatchedSaves final : public console::SaveStore {
  public:
    explicit WatchedSaves(console::SaveStore& inner) : inner_(inner) {}
    std::optional<std::string> load() override {
        auto text = inner_.load();
        kept_ = text.has_value();
        return text;
    }
    void store(std::string_view text) override {
        inner_.store(text);
        kept_ = true;
    }
    void remove() override {
        inner_.remove();
        kept_ = false;
    }
    void set_aside(std::string_view problem) override {
        inner_.set_aside(problem);
        kept_ = false;
    }
    bool kept() const { return kept_; }

  private:
    console::SaveStore& inner_;
    bool kept_ = false;
};

}  // namespace

int play_plain(const game::StartupAnswers& answers) {
    using console::plain::StdioPorts;
    std::unique_ptr<StdioPorts> ports;
    try {
        ports = std::make_unique<StdioPorts>();
    } catch (const std::runtime_error& why) {
        report(why.what());
        return kCannotStart;
    }
    console::plain::PlainDevice device(*ports);
    // The same saved game as the full screen's: a game left in one may be finished in the other.
    console::files::FileSaveStore saves(save_folder_for(answers.volume.get()));
    WatchedSaves watched(saves);
    int exit_code = kInternalError;
    std::string problem;
    try {
        exit_code = game::run_game(device, answers, {}, &watched);
    } catch (const std::exception& e) {
        problem = std::string("internal error: ") + e.what();
    }
    device.finish();
    const std::string silence = ports->sound_failure();
    ports.reset();  // standard error is the player's again
    report_after_game(silence, saves.notes(), problem);
    if (device.input_ended() && watched.kept()) {
        report("the input ended; the game is saved and offered at the next start");
    }
    return exit_code;
}

}  // namespace oq
