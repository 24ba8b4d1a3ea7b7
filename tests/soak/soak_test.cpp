// The soak: thousands of seeded random games on the scripted device under the sanitizers, every
// turn checked against the game's rules, every ending reached. Split into shards so CTest can run
// them side by side; OQ_SOAK_GAMES sets the games per shard for a longer run.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <exception>
#include <string>

#include "checked_game.hpp"
#include "console/scripted/scripted_device.hpp"
#include "random_player.hpp"

namespace oq::reliability {
namespace {

constexpr int kShards = 4;
constexpr int kGamesPerShard = 750;
// The first few failures say enough; the rest of a broken shard would only repeat them.
constexpr int kMaxReportedFailures = 3;

int games_per_shard() {
    const char* wanted = std::getenv("OQ_SOAK_GAMES");
    const int n = wanted != nullptr ? std::atoi(wanted) : 0;
    return n > 0 ? n : kGamesPerShard;
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomGamesKeepEveryRuleAndReachEveryEnding) {
    const int games = games_per_shard();
    const std::uint64_t first_seed = static_cast<std::uint64_t>(GetParam()) * 1'000'000;
    std::array<int, kEndingCount> endings{};
    long turns = 0;
    int failures = 0;
    for (int i = 0; i < games && failures < kMaxReportedFailures; ++i) {
        const std::uint64_t seed = first_seed + static_cast<std::uint64_t>(i);
        try {
            const GameOutcome outcome = play_checked_game(seed, random_player_keys(seed));
            ++endings[static_cast<std::size_t>(outcome.ending)];
            turns += outcome.turns;
        } catch (const std::exception& e) {
            ++failures;
            ADD_FAILURE() << "game seed " << seed << ": " << e.what();
        }
    }
    std::string summary = std::to_string(games) + " games, " + std::to_string(turns) + " turns:";
    for (int e = 0; e < kEndingCount; ++e) {
        summary += std::string(" ") + ending_name(static_cast<Ending>(e)) + " " +
                   std::to_string(endings[static_cast<std::size_t>(e)]) + ";";
    }
    std::printf("%s\n", summary.c_str());
    for (int e = 0; e < kEndingCount; ++e) {
        EXPECT_GT(endings[static_cast<std::size_t>(e)], 0)
            << "no game ended by " << ending_name(static_cast<Ending>(e)) << " (" << summary << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, Soak, ::testing::Range(0, kShards));

}  // namespace
}  // namespace oq::reliability
