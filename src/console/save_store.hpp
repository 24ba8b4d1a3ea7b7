// Where a saved game is kept is the device's business: a file, the browser's storage, memory in
// tests. The game hands over and takes back text; the store knows where it lives and whether this
// run may keep one at all (a second game running at once plays unsaved).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oq::console {

class SaveStore {
  public:
    virtual ~SaveStore() = default;

    // The saved text, or nothing when no game is saved or this run plays unsaved.
    virtual std::optional<std::string> load() = 0;
    // Keeps `text` in place of the saved game: afterwards the store holds either the old text or
    // the new one whole, whenever the program is stopped.
    virtual void store(std::string_view text) = 0;
    // Forgets the saved game: the game it held has ended.
    virtual void remove() = 0;
    // Moves a saved game that cannot be used out of the way, for the player to look at, and
    // remembers `problem` to tell them (after the game, or beside the screen).
    virtual void set_aside(std::string_view problem) = 0;
};

}  // namespace oq::console
