// The saved game in the browser's localStorage, kept by one tab at a time: a tab that cannot keep
// it (another tab plays, storage is off or full) plays unsaved, and the page says so under the
// screen. Never fails the game.
#pragma once

#include "console/save_store.hpp"

namespace oq::console::web {

class LocalStorageStore : public SaveStore {
  public:
    // Asks the page whether this tab keeps the game (waiting a moment for a reloaded page's
    // predecessor to let go).
    LocalStorageStore();

    std::optional<std::string> load() override;
    void store(std::string_view text) override;
    void remove() override;
    void set_aside(std::string_view problem) override;

  private:
    bool saving_;
};

}  // namespace oq::console::web
