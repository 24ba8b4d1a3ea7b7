// orbitalquiz in a web page: runs the game on the web device, and after each game waits for the
// player to start the next one; the page stays open, so the program never ends. The game is kept
// in the page's storage as it goes, and offered again after a reload. The page may choose another
// volume to play; one with errors is answered under the screen, and ours is played.
#include <cstdio>
#include <memory>
#include <string>

#include "console/cp437.hpp"
#include "console/web/local_storage_store.hpp"
#include "console/web/page_bridge.hpp"
#include "console/web/web_device.hpp"
#include "engine/run_game.hpp"
#include "engine/volume.hpp"
#include "engine/volume_parser.hpp"

namespace {

// As many errors as the terminal edition prints before it points to the checker.
constexpr int kErrorsShown = 10;

// A volume's name as the page's title gives it beside ours ("Volume I"): "VOLUME III" is "Volume
// III", and a name of the volume's own choosing stays as it is written.
std::string page_name(const std::string& name) {
    const std::string_view numeral = oq::game::volume_numeral(name);
    if (!numeral.empty()) return "Volume " + std::string(numeral);
    return oq::console::cp437_to_utf8(name);
}

// The page's volume, read by the game's own reader; nothing for ours or for one with errors.
std::shared_ptr<const oq::game::Volume> page_volume() {
    namespace page = oq::console::web::page;
    const std::optional<page::PageVolume> chosen = page::chosen_volume();
    if (!chosen) return nullptr;
    oq::game::ParsedVolume parsed = oq::game::parse_volume(chosen->text);
    if (!parsed.volume) {
        std::string errors;
        int shown = 0;
        for (const oq::game::Diagnostic& d : parsed.diagnostics) {
            if (d.severity != oq::game::Severity::error || shown++ == kErrorsShown) continue;
            errors += format_diagnostic(chosen->name, d) + '\n';
        }
        page::volume_refused(errors);
        return nullptr;
    }
    char id[17];
    std::snprintf(id, sizeof id, "%016llx",
                  static_cast<unsigned long long>(parsed.volume->content_hash));
    page::volume_played(id, page_name(parsed.volume->name), parsed.volume->guide);
    return std::make_shared<const oq::game::Volume>(std::move(*parsed.volume));
}

}  // namespace

int main() {
    oq::console::web::WebDevice device;
    oq::console::web::LocalStorageStore saves;
    oq::game::StartupAnswers answers;
    answers.volume = page_volume();
    for (;;) {
        const int exit_code = oq::game::run_game(device, answers, {}, &saves);
        device.wait_for_new_game(exit_code);
    }
}
