// A speaker left silent while the program waits for a key without end rests: its audio device is
// closed and the thread that fed it ends, so a wait with sound on costs nothing.
#include <dirent.h>

#include <string>

#include "e2e_support.hpp"

namespace oq::testing {
namespace {

int threads_of(pid_t pid) {
    int count = 0;
    DIR* dir = ::opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (dir == nullptr) return 0;
    while (const dirent* entry = ::readdir(dir)) count += entry->d_name[0] != '.';
    ::closedir(dir);
    return count;
}

TEST(Speaker, RestsWhileTheProgramWaitsForAKeyWithoutEnd) {
    // SDL's dummy driver opens a device that plays, fed by a thread of its own; the scene plays
    // its tones, then waits for a key.
    auto game = start_probe("sound");
    ASSERT_TRUE(game->wait_for_text("sounded"));
    EXPECT_TRUE(game->wait_until([&] { return threads_of(game->pid()) == 1; }))
        << "the audio thread still runs";
    game->press("x");
    const auto status = game->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
}

}  // namespace
}  // namespace oq::testing
