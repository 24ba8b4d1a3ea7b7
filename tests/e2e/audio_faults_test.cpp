// The speaker's faults with the real game, sound on: no audio driver, no sound card, a device that
// fails while playing (SDL's disk driver writing into /dev/full, whose every write fails), and a
// session over SSH. The game must go on silently to its normal end, with nothing from the audio
// layers on screen; once the terminal is back, a message of at most 80 columns says why there was
// no sound.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "game_in_pty.hpp"

namespace oq::testing {
namespace {

struct AudioFault {
    const char* name;
    std::vector<std::pair<std::string, std::string>> env;
    const char* why;  // in the line that explains the silence
};

void PrintTo(const AudioFault& fault, std::ostream* out) {
    *out << fault.name;
}

const AudioFault kAudioFaults[] = {
    {"NoAudioDriver",
     {{"SDL_AUDIODRIVER", "no-such-driver"}},
     "no audio driver could start (SDL: Audio target 'no-such-driver' not available)"},
    {"NoSoundCard",
     {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", "/nonexistent/alsa.conf"}},
     "no audio device could be opened (SDL: ALSA: "},
    {"DeviceFailsWhilePlaying",
     {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/full"}},
     "the audio device stopped working"},
    {"OverSsh", {{"SSH_CONNECTION", "10.0.0.1 5 10.0.0.2 22"}}, "over SSH (SSH_CONNECTION is set)"},
};

constexpr std::string_view kSilenceExplained =
    "orbitalquiz: sound was on but could not be played: ";

// Two turns with their tone figures (a right answer, then a wrong one), then quit and leave.
void play_two_turns_and_leave(PlayerSession& game) {
    ASSERT_TRUE(play_to_first_question(game, /*sound=*/true)) << game.screen().screen_text();
    ASSERT_TRUE(advance(game, kQuestionLabel, "K", kContinuePrompt)) << game.screen().screen_text();
    ASSERT_TRUE(advance(game, kContinuePrompt, " ", "Question:   2"));
    ASSERT_TRUE(game.wait_until([&] { return game.text(6, 12, 1) != " "; }));
    // Answers 1 and 2 are both on screen, so one of them is wrong.
    ASSERT_TRUE(advance(game, kQuestionLabel, "1", kContinuePrompt));
    if (!game.screen().contains("Wrong")) {
        ASSERT_TRUE(advance(game, kContinuePrompt, " ", "Question:   3"));
        ASSERT_TRUE(game.wait_until([&] { return game.text(6, 12, 1) != " "; }));
        ASSERT_TRUE(advance(game, kQuestionLabel, "2", kContinuePrompt));
    }
    ASSERT_TRUE(advance(game, kContinuePrompt, " ", kQuestionLabel));
    game.read_output(300ms);
    ASSERT_TRUE(advance(game, kQuestionLabel, "Q", kQuitQuestion));
    ASSERT_TRUE(advance(game, kQuitQuestion, "y", kEndPrompt));
    ASSERT_TRUE(advance(game, kEndPrompt, " ", kOrderPrompt));
    game.read_output(200ms);
    game.press(" ");
}

// `why`: the explanation expected once the terminal is back, or nullptr when sound played.
void expect_quiet_normal_end(PlayerSession& game, const char* why) {
    const auto status = game.wait_exit();
    ASSERT_TRUE(status) << game.screen().screen_text();
    EXPECT_EQ(status->code, 0);
    const std::string& output = game.output();
    const auto explained = output.find(kSilenceExplained);
    const std::string game_output = output.substr(0, explained);
    for (const char* noise : {"ALSA", "CRITICAL", "SDL", "audio"}) {
        EXPECT_EQ(game_output.find(noise), std::string::npos) << noise << " reached the screen";
    }
    if (why == nullptr) {
        EXPECT_EQ(explained, std::string::npos) << output.substr(explained);
        return;
    }
    ASSERT_NE(explained, std::string::npos) << "the silence was not explained";
    // The last words written, after the game's screen was left: lines of at most 80 columns,
    // broken between words into indented lines.
    const std::string text = output.substr(explained);
    EXPECT_TRUE(text.ends_with("\r\n")) << text;
    std::string joined;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = text.substr(start, end - start);
        EXPECT_LE(line.size(), 80u) << line;
        if (start > 0) {
            EXPECT_TRUE(line.starts_with("  ") && line[2] != ' ') << line;
            joined += ' ';
            joined += line.substr(2);
        } else {
            joined = line;
        }
    }
    EXPECT_NE(joined.find(why), std::string::npos) << text;
    EXPECT_FALSE(game.screen().alternate_screen());
}

class AudioFaultTest : public ::testing::TestWithParam<AudioFault> {};

TEST_P(AudioFaultTest, TheGameGoesOnSilently) {
    auto game = start_game(Look{.env = GetParam().env});
    play_two_turns_and_leave(*game);
    expect_quiet_normal_end(*game, GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(Reliability, AudioFaultTest, ::testing::ValuesIn(kAudioFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The same route with a device that works: the sound reaches it, so the failing device above
// really was opened and written to.
TEST(AudioFaults, TheDiskDeviceThatFailsAboveRecordsSoundWhenItCanWrite) {
    const std::filesystem::path recording = std::filesystem::temp_directory_path() /
                                            ("orbitalquiz-sound-" + std::to_string(::getpid()));
    auto game = start_game(
        Look{.env = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", recording.string()}}});
    play_two_turns_and_leave(*game);
    expect_quiet_normal_end(*game, nullptr);
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(recording, error), 0u) << "no sound was written";
    std::filesystem::remove(recording, error);
}

}  // namespace
}  // namespace oq::testing
