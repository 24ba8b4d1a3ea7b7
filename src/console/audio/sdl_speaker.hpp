// The PC speaker on SDL2's audio (audio only): opened on the first tone, silent for good when
// there is no device, the device fails, or the game runs over SSH (the host has no listener).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/audio/square_synth.hpp"
#include "console/device.hpp"

namespace oq::console::sdl {
struct SdlFunctions;
}

namespace oq::console::audio {

class SdlSpeaker {
  public:
    // Every change is stamped on the program's clock (program_clock_us), which times every wait
    // of the devices too.
    SdlSpeaker() = default;
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // The speaker plays `freq_hz` (0: silence) from now on.
    void play(int freq_hz);

    // Holds the sound while the program is stopped (Ctrl-Z), and takes it up again.
    void pause();
    void resume();

    // Called before the program waits up to `timeout_us` (kWaitForever: no limit). An open audio
    // device asks for samples every few milliseconds even in silence; after a few seconds of
    // silence it is closed here, so a quiet game costs no wake-ups, and the next tone opens it
    // again. Returns the wait cut to the moment an open and silent device may rest, so it is
    // closed even while the game waits for a key without end.
    Micros before_wait(Micros timeout_us);

    // Closes audio for good; later tones are silent.
    void close();

    bool is_open() const { return device_ != 0; }

    // Why a tone could not be played, in one line for the player; empty while nothing failed.
    const std::string& failure() const { return failure_; }

  private:
    bool start_audio();
    bool open_device();
    void close_device();
    static void fill(void* self, std::uint8_t* stream, int length);
    void fail(std::string why);

    const sdl::SdlFunctions* sdl_ = nullptr;  // loaded with the first tone
    bool audio_started_ = false;
    bool silent_for_good_ = false;
    std::uint32_t device_ = 0;
    std::optional<SquareSynth> synth_;  // guarded by SDL's audio device lock
    bool speaker_on_ = false;
    Micros last_change_us_ = 0;
    std::string failure_;
};

}  // namespace oq::console::audio
