// Where a saved game is kept is the device's business: a file, the browser's storage, memory in
// tests. The game hands over and takes back text; the store knows where it lives and whether this
// run may keep one at all (a second game running at once plays unsaved).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // remembers `problem` (a short phrase, such as "checksum does not match") to tell them.
    virtual void set_aside(std::string_view problem) = 0;
    // What the player should know before the game begins, each a sentence for the start-up
    // dialog: why this game will not be saved, what became of a saved game that could not be used.
    virtual std::vector<std::string> notices() const { return {}; }
};

}  // namespace oq::console
