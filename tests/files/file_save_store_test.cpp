// The saved-game file: folders made private, a save replaced whole, a second game kept out by the
// lock, a bad save moved aside, and every problem a line for the player instead of a failure.
#include "console/files/file_save_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace oq::console::files {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, so saves, locks and bad saves left by one test
// cannot change the names or notes another one expects.
class FileSaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/oq-save-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and is copied to root_ only afterwards. A failed ASSERT here also keeps the test body
        // from running.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

// Reads past the store, straight from the disk. A missing file gives an empty string, which
// matches none of the texts expected here.
std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The mask drops the file type bits, so a regular file with mode 0100600 gives 0600. If stat
// fails, the zeroed struct gives 0, which equals neither mode the tests ask for.
mode_t mode_of(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST_F(FileSaveStoreTest, MakesPrivateFoldersAndReplacesTheSaveWhole) {
    // Neither level exists yet, so the store has to create the parent as well, and both are
    // checked for 0700.
    const fs::path folder = root_ / "state" / "orbitalquiz";
    FileSaveStore store(folder);
    ASSERT_TRUE(store.saving());
    EXPECT_EQ(mode_of(root_ / "state"), 0700u);
    EXPECT_EQ(mode_of(folder), 0700u);
    // Having no save is an ordinary state: load gives an empty optional, and the check of notes at
    // the end shows that no problem was recorded for it.
    EXPECT_FALSE(store.load());

    store.store("first\n");
    store.store("second\n");
    EXPECT_EQ(store.load(), "second\n");
    EXPECT_EQ(mode_of(folder / "saved-game"), 0600u);
    EXPECT_FALSE(fs::exists(folder / "saved-game.new")) << "no temporary file is left behind";

    store.remove();
    EXPECT_FALSE(fs::exists(folder / "saved-game"));
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(store.notes().empty());
}

TEST_F(FileSaveStoreTest, ASecondGameAtOnceLeavesTheSaveAloneAndSaysSo) {
    // Held by pointer so that the first game can be ended in mid-test with reset while its folder
    // stays. Both stores live in one process, so the lock must hold between two instances and not
    // just between two processes.
    auto first = std::make_unique<FileSaveStore>(root_);
    first->store("the first game's\n");
    {
        FileSaveStore second(root_);
        EXPECT_FALSE(second.saving());
        EXPECT_FALSE(second.load()) << "the first game's save is not offered to the second";
        second.store("the second game's\n");
        second.remove();
        second.set_aside("whatever");
        // The comparison is with the whole list: the refused store, remove and set_aside above add
        // no lines of their own.
        EXPECT_EQ(second.notes(),
                  std::vector<std::string>{"another game is running; this game was not saved"});
        EXPECT_EQ(second.notices(),
                  std::vector<std::string>{"Another game is running: this one will not be saved."});
    }
    EXPECT_EQ(first->load(), "the first game's\n");
    first.reset();
    // The first game ended: the next one saves again.
    FileSaveStore next(root_);
    EXPECT_TRUE(next.saving());
    EXPECT_EQ(next.load(), "the first game's\n");
}

TEST_F(FileSaveStoreTest, ABadSaveIsMovedAsideWithOneLine) {
    FileSaveStore store(root_);
    store.store("not really a game\n");
    store.set_aside("not a saved game");
    EXPECT_FALSE(fs::exists(root_ / "saved-game"));
    EXPECT_EQ(read_file(root_ / "saved-game.bad"), "not really a game\n");
    // The note gives the full path of the moved file, the notice below only its name; both carry
    // the reason passed to set_aside in parentheses.
    EXPECT_EQ(store.notes(), std::vector<std::string>{
                                 "the saved game could not be used (not a saved game); it was "
                                 "moved to " +
                                 (root_ / "saved-game.bad").string() + " and a new game started"});
    EXPECT_EQ(store.notices(), std::vector<std::string>{
                                   "Your saved game could not be read (not a saved game); it is "
                                   "kept as saved-game.bad. A new game starts."});
    // The game goes on saving in the usual place.
    store.store("a new game\n");
    EXPECT_EQ(store.load(), "a new game\n");
}

// Each bad save is kept under a name of its own, up to ten; the eleventh takes the place of the
// oldest, whatever its number, and says so.
TEST_F(FileSaveStoreTest, TenBadSavesAreKeptAndTheEleventhRemovesTheOldest) {
    // Every pass opens a new store, so the next free name has to be found from the files in the
    // folder, not from a counter in memory. The store goes out of scope at the end of the pass,
    // which frees the lock for the next one.
    for (int n = 1; n <= FileSaveStore::kBadKept; ++n) {
        FileSaveStore store(root_);
        store.store("bad game " + std::to_string(n) + "\n");
        store.set_aside("cut short");
        // The first bad save has no number: n = 1 gives saved-game.bad, n = 2 gives
        // saved-game.bad-2, and n = 10 gives saved-game.bad-10.
        const std::string name = n == 1 ? "saved-game.bad" : "saved-game.bad-" + std::to_string(n);
        ASSERT_EQ(read_file(root_ / name), "bad game " + std::to_string(n) + "\n");
        EXPECT_EQ(store.notices().size(), 1u);
    }
    // The third is the oldest game of them all.
    const fs::path third = root_ / "saved-game.bad-3";
    // Access and modification time, both set to one second after the 1970 epoch. That makes number
    // 3 older than the files written a moment ago, so a choice by number or by order of creation
    // would pick the wrong one.
    const timespec long_ago[2] = {{1, 0}, {1, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, third.c_str(), long_ago, 0), 0);

    FileSaveStore store(root_);
    store.store("bad game 11\n");
    store.set_aside("cut short");
    EXPECT_EQ(read_file(third), "bad game 11\n");
    EXPECT_EQ(read_file(root_ / "saved-game.bad"), "bad game 1\n");
    EXPECT_EQ(read_file(root_ / "saved-game.bad-10"), "bad game 10\n");
    // The order counts: first where the new bad save went, then what was removed for it. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(store.notices(),
              (std::vector<std::string>{
                  "Your saved game could not be read (cut short); it is kept as saved-game.bad-3. "
                  "A new game starts.",
                  "Only 10 unreadable saved games are kept: the oldest, kept as saved-game.bad-3, "
                  "was removed to make room."}));
    // Must be fatal, since the next check reads the second element.
    ASSERT_EQ(store.notes().size(), 2u);
    EXPECT_EQ(store.notes()[1],
              "only 10 saved games that could not be used are kept: the oldest, " + third.string() +
                  ", was removed");
}

TEST_F(FileSaveStoreTest, AFolderThatCannotBeMadePlaysUnsavedWithOneLine) {
    // A plain file in the parent's place makes creating the folder fail even for root, which
    // permission bits would not.
    std::ofstream(root_ / "a-file") << "in the way\n";
    FileSaveStore store(root_ / "a-file" / "orbitalquiz");
    EXPECT_FALSE(store.saving());
    store.store("x\n");
    store.store("y\n");
    ASSERT_EQ(store.notes().size(), 1u);
    EXPECT_EQ(store.notes()[0], "the game was not saved: cannot create " +
                                    (root_ / "a-file").string() + "/orbitalquiz: Not a directory");
    EXPECT_EQ(store.notices(), std::vector<std::string>{
                                   "Your game will not be saved: " + (root_ / "a-file").string() +
                                   "/orbitalquiz cannot be created (Not a "
                                   "directory)."});

    // The same value state_folder gives when the environment names no usable folder.
    FileSaveStore nowhere(std::nullopt);
    EXPECT_FALSE(nowhere.saving());
    EXPECT_EQ(nowhere.notes().at(0),
              "the game was not saved: neither XDG_STATE_HOME nor HOME is set");
}

TEST_F(FileSaveStoreTest, AWriteThatFailsIsToldOnceAndTheOldSaveStays) {
    FileSaveStore store(root_);
    store.store("the last good save\n");
    // A folder where the temporary file should go: the write fails whoever runs the test.
    fs::create_directory(root_ / "saved-game.new");
    store.store("lost\n");
    store.store("lost again\n");
    EXPECT_EQ(store.load(), "the last good save\n");
    // Two failed writes, one line: the second failure is not told again.
    ASSERT_EQ(store.notes().size(), 1u);
    EXPECT_TRUE(store.notes()[0].starts_with("the game could not be saved in " + root_.string()))
        << store.notes()[0];
}

struct FolderCase {
    const char* xdg_state_home;  // nullptr: unset
    const char* home;
    std::optional<fs::path> expected;
};

// An absolute XDG_STATE_HOME wins; unset, empty or relative, it gives way to .local/state under
// HOME. Without an absolute HOME either, there is no folder at all.
TEST(StateFolder, FollowsTheBaseDirectoryRules) {
    const FolderCase cases[] = {
        {"/x/state", "/home/p", fs::path("/x/state/orbitalquiz")},
        {nullptr, "/home/p", fs::path("/home/p/.local/state/orbitalquiz")},
        {"", "/home/p", fs::path("/home/p/.local/state/orbitalquiz")},
        {"relative/state", "/home/p", fs::path("/home/p/.local/state/orbitalquiz")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative-home", std::nullopt},
    };
    // Copied into strings before the loop, because setenv and unsetenv may invalidate the pointers
    // getenv returned.
    const std::string saved_xdg =
        std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const FolderCase& c : cases) {
        // A null value has to unset the variable, as setenv needs a real string. The final 1
        // overwrites what the case before left behind.
        auto set = [](const char* name, const char* value) {
            value ? ::setenv(name, value, 1) : ::unsetenv(name);
        };
        set("XDG_STATE_HOME", c.xdg_state_home);
        set("HOME", c.home);
        // Not an ASSERT: that would return at the first mismatch and leave the changed environment
        // to later tests.
        EXPECT_EQ(state_folder(), c.expected)
            << "XDG_STATE_HOME=" << (c.xdg_state_home ? c.xdg_state_home : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
    ::setenv("HOME", saved_home.c_str(), 1);
    // The last case leaves the variable unset, so there is something to put back only if it had a
    // value.
    if (!saved_xdg.empty()) ::setenv("XDG_STATE_HOME", saved_xdg.c_str(), 1);
}

}  // namespace
}  // namespace oq::console::files
