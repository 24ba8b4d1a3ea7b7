// The game killed with SIGKILL at random moments while it plays and saves, a few hundred times
// over, each time going on from what it left: the file left behind always loads, and is always
// one of the saves the game really wrote. The game runs on the scripted device in a child
// process, so a whole game takes milliseconds and the moments of the kills fall all over it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "console/files/file_save_store.hpp"
#include "engine/run_game.hpp"
#include "engine/saved_game.hpp"
#include "support/game_session.hpp"

namespace oq::console::files {
namespace {

namespace fs = std::filesystem;
using game::testing::Move;
using game::testing::PlayerDevice;

constexpr int kRuns = 300;
constexpr char kEntryEnd = '\x1e';

// The file store, with every text noted in a journal before it is stored: whatever the save
// holds after a kill must be in the journal.
class JournalledStore : public SaveStore {
  public:
    JournalledStore(const fs::path& folder, const fs::path& journal)
        : files_(folder), journal_(::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600)) {}
    ~JournalledStore() override { ::close(journal_); }

    std::optional<std::string> load() override { return files_.load(); }
    void store(std::string_view text) override {
        const std::string entry = std::string(text) + kEntryEnd;
        if (::write(journal_, entry.data(), entry.size()) != static_cast<ssize_t>(entry.size())) {
            ::_exit(3);
        }
        files_.store(text);
    }
    void remove() override { files_.remove(); }
    void set_aside(std::string_view problem) override { files_.set_aside(problem); }

  private:
    FileSaveStore files_;
    int journal_;
};

// One run of the game in this (child) process: goes on with the saved game, or starts a new one,
// and plays a mix of right and wrong answers to the end.
[[noreturn]] void play_in_child(const fs::path& folder, const fs::path& journal,
                                std::uint64_t seed) {
    JournalledStore store(folder, journal);
    const bool saved = fs::exists(folder / FileSaveStore::kSaveName);
    PlayerDevice dev(seed, [seed](int turn) {
        return (seed + static_cast<std::uint64_t>(turn)) % 4 == 0 ? Move::wrong : Move::right;
    });
    if (saved) {
        dev.keys().after_wait(20, 'y');
    } else {
        game::testing::script_opening(dev.keys(), {.mono = false, .sound = false, .reveal = true});
    }
    int code = 70;
    try {
        code = game::run_game(dev, {}, {}, &store);
    } catch (...) {
    }
    ::_exit(code);
}

// Counts the entries the game completes in the journal as it writes them: the kills are timed by
// the game's own progress, not by the clock, so they fall all over a game on any machine and
// under any load.
class JournalWatch {
  public:
    explicit JournalWatch(const fs::path& journal)
        : fd_(::open(journal.c_str(), O_RDONLY | O_CREAT, 0600)) {}
    ~JournalWatch() { ::close(fd_); }
    JournalWatch(const JournalWatch&) = delete;
    JournalWatch& operator=(const JournalWatch&) = delete;

    // The entries ended since the last call.
    int new_entries() {
        int ended = 0;
        char buffer[4096];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            ended += static_cast<int>(std::count(buffer, buffer + got, kEntryEnd));
        }
        return ended;
    }

  private:
    int fd_;
};

std::set<std::string> journal_entries(const fs::path& journal) {
    std::ifstream in(journal, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::set<std::string> entries;
    std::string entry;
    // A last entry without its end was cut by the kill, and never stored.
    while (std::getline(all, entry, kEntryEnd)) {
        if (all) entries.insert(entry);
    }
    return entries;
}

TEST(CrashSafety, AGameKilledAtRandomMomentsAlwaysLeavesASaveItReallyWrote) {
    char pattern[] = "/tmp/oq-crash-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const fs::path folder = root / "orbitalquiz", journal = root / "journal";
    std::mt19937_64 random(20260520);
    fs::create_directories(root);
    JournalWatch watch(journal);
    int saves_found = 0, games_finished = 0;
    for (int run = 0; run < kRuns && !HasFailure(); ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) play_in_child(folder, journal, random());
        // The kill comes a moment (up to 3 ms: the span of a few saves) after the game has
        // written a number of saves, none for a kill during the start-up: so most land in the
        // middle of play, some inside a save being written, and some after the game already
        // ended by itself, which a game going on from a save often does first.
        const int saves_before_kill = static_cast<int>(random() % 41);
        const auto moment = std::chrono::microseconds(random() % 3000);
        int status = 0;
        bool ended = false;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int saves = 0; saves < saves_before_kill;) {
            ended = ::waitpid(child, &status, WNOHANG) == child;
            if (ended) break;
            ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "run " << run << ": stuck";
            saves += watch.new_entries();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (!ended) {
            std::this_thread::sleep_for(moment);
            ::kill(child, SIGKILL);
            ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
        watch.new_entries();  // what the game wrote after the count, so the next run counts anew
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << run;
            ++games_finished;
        }

        FileSaveStore after(folder);
        ASSERT_TRUE(after.saving()) << "run " << run << ": the lock died with the game";
        const std::optional<std::string> text = after.load();
        ASSERT_TRUE(after.notes().empty()) << "run " << run << ": " << after.notes()[0];
        if (!text) continue;
        ++saves_found;
        const game::LoadedGame loaded = game::read_saved_game(*text);
        ASSERT_TRUE(loaded.game) << "run " << run << ": " << loaded.problem << "\n" << *text;
        ASSERT_TRUE(journal_entries(journal).contains(*text))
            << "run " << run << ": a save the game never wrote\n"
            << *text;
    }
    std::printf("%d runs: a save to go on with after %d, %d games played to their end\n", kRuns,
                saves_found, games_finished);
    EXPECT_GT(saves_found, kRuns / 2);
    fs::remove_all(root);
}

}  // namespace
}  // namespace oq::console::files
