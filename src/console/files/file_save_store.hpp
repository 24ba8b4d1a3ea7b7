// The saved game as a file in a folder of its own, for the editions that run on the desktop
// (terminal and window): written crash-safely, locked against a second game, a bad one moved
// aside. Never throws: a problem makes the game play unsaved and leaves a line for the player.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/save_store.hpp"

namespace oq::console::files {

// The game's folder for saved state: $XDG_STATE_HOME/orbitalquiz, or $HOME/.local/state/
// orbitalquiz when XDG_STATE_HOME is unset or not absolute; nothing when neither is usable.
std::optional<std::filesystem::path> state_folder();

class FileSaveStore : public SaveStore {
  public:
    static constexpr const char* kSaveName = "saved-game";
    // Saves that could not be used are kept as saved-game.bad, saved-game.bad-2, ... up to
    // this many; the next one takes the place of the oldest.
    static constexpr const char* kBadName = "saved-game.bad";
    static constexpr int kBadKept = 10;
    static constexpr const char* kNewName = "saved-game.new";
    static constexpr const char* kLockName = "lock";

    // Keeps the save in `folder` (nothing: saving is impossible, and the line says why), creating
    // missing folders readable by their owner only, and takes the folder's lock.
    explicit FileSaveStore(std::optional<std::filesystem::path> folder);
    ~FileSaveStore() override;
    FileSaveStore(const FileSaveStore&) = delete;
    FileSaveStore& operator=(const FileSaveStore&) = delete;

    std::optional<std::string> load() override;
    void store(std::string_view text) override;
    void remove() override;
    void set_aside(std::string_view problem) override;

    // False when this run plays unsaved (another game holds the lock, or the folder is unusable).
    bool saving() const { return folder_fd_ >= 0; }
    // What the player should read after the game, one line each, without the program's name.
    const std::vector<std::string>& notes() const { return notes_; }
    std::vector<std::string> notices() const override { return notices_; }

    // The name of the `n`th kept bad save (1: saved-game.bad, 2: saved-game.bad-2, ...).
    static std::string bad_name(int n);

  private:
    // This run plays unsaved: `why` after the game, `notice` in the start-up dialog.
    void give_up(const std::string& why, const std::string& notice);
    void sync_folder();
    // A name for the next bad save: the first of the kept names that is free, else that of the
    // oldest (last written longest ago), which the new one replaces.
    struct BadName {
        std::string name;
        bool replaces_oldest;
    };
    BadName bad_name_for_next();

    std::filesystem::path folder_;
    int folder_fd_ = -1;
    int lock_fd_ = -1;
    bool store_failed_ = false;
    std::vector<std::string> notes_;
    std::vector<std::string> notices_;
};

}  // namespace oq::console::files
