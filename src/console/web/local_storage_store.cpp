// The saved game in the page's storage: this side decides when to stop saving, the page keeps the
// text and tells the player.
#include "console/web/local_storage_store.hpp"

#include "console/web/page_bridge.hpp"

namespace oq::console::web {

bool LocalStorageStore::saving() {
    if (!saving_) saving_ = page::claim_saved_game();
    return *saving_;
}

std::optional<std::string> LocalStorageStore::load() {
    if (!page::has_saved_game() || !saving()) return std::nullopt;
    return page::load_saved_game();
}

void LocalStorageStore::store(std::string_view text) {
    // After one refusal the tab plays on unsaved, the line said once, rather than trying at every
    // answer.
    if (saving()) saving_ = page::store_saved_game(text);
}

void LocalStorageStore::remove() {
    if (saving()) page::remove_saved_game();
}

void LocalStorageStore::set_aside(std::string_view problem) {
    // A save that cannot be moved is left for the player rather than written over.
    if (saving()) saving_ = page::set_saved_game_aside(problem);
}

}  // namespace oq::console::web
