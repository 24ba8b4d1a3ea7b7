// The game killed with SIGKILL at random moments while it plays and saves, a few hundred times
// over, each time going on from what it left: the file left behind always loads, and is always
// one of the saves the game really wrote. The game runs on the scripted device in a child
// process, so a whole game takes milliseconds and the moments of the kills fall all over it: they
// are drawn over the first 60 % of one whole game measured on this machine first, under whatever
// load it carries, so a fast machine does not see most games end before their kill (a game that
// goes on from a save has less left to play, and often ends before it).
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

// The wall time of one whole game played in a child to its end, in a folder of its own.
std::chrono::microseconds one_whole_game(const fs::path& root, std::uint64_t seed) {
    const fs::path folder = root / "timing", journal = root / "timing-journal";
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) play_in_child(folder, journal, seed);
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    fs::remove_all(folder);
    fs::remove(journal);
    return std::chrono::duration_cast<std::chrono::microseconds>(took);
}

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
    // The slowest of three games, so one that was lucky with the scheduler does not cut the span.
    std::chrono::microseconds game_length{0};
    for (int i = 0; i < 3; ++i) game_length = std::max(game_length, one_whole_game(root, random()));
    const std::uint64_t span_us = static_cast<std::uint64_t>(game_length.count()) * 6 / 10 + 1;
    int saves_found = 0, games_finished = 0;
    for (int run = 0; run < kRuns && !HasFailure(); ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) play_in_child(folder, journal, random());
        // Most kills land in the middle of play; some after the game already ended by itself.
        const auto delay = std::chrono::microseconds(random() % span_us);
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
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
    std::printf(
        "%d runs killed within %llu us (a whole game: %lld us): a save to go on with after "
        "%d, %d games played to their end\n",
        kRuns, static_cast<unsigned long long>(span_us),
        static_cast<long long>(game_length.count()), saves_found, games_finished);
    EXPECT_GT(saves_found, kRuns / 2);
    fs::remove_all(root);
}

}  // namespace
}  // namespace oq::console::files
