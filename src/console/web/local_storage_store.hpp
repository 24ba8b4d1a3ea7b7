// The saved game in the browser's localStorage, kept by one tab at a time: a tab that cannot keep
// it (another tab plays, storage is off or full) plays unsaved, and the page says so under the
// screen. Never fails the game.
#pragma once

#include <optional>

#include "console/save_store.hpp"

namespace oq::console::web {

class LocalStorageStore : public SaveStore {
  public:
    std::optional<std::string> load() override;
    void store(std::string_view text) override;
    void remove() override;
    void set_aside(std::string_view problem) override;

  private:
    // Whether this tab keeps the game, asked of the page the first time it matters. The page asks
    // for the tab's lock as it loads (waiting a moment for a reloaded page's predecessor to let
    // go); a first visit, with no game to go on with, shows its first screen without waiting for
    // the answer, which the first save needs.
    bool saving();
    std::optional<bool> saving_;
};

}  // namespace oq::console::web
