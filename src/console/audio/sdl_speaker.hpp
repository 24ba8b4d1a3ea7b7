// The PC speaker on SDL2's audio (audio only): opened on the first tone, silent for good when
// there is no device, the device fails, or the game runs over SSH (the host has no listener).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/audio/square_synth.hpp"

namespace oq::console::sdl {
struct SdlFunctions;
}

namespace oq::console::audio {

class SdlSpeaker {
  public:
    // `now_ms` is the program's clock, the one that stamps every change and times every delay.
    explicit SdlSpeaker(double (*now_ms)());
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // The speaker plays `freq_hz` (0: silence) from now on.
    void play(int freq_hz);

    // Holds the sound while the program is stopped (Ctrl-Z), and takes it up again.
    void pause();
    void resume();

    // Called while the program waits. An open audio device asks for samples every few
    // milliseconds even in silence; after a few seconds of silence it is closed, so a quiet game
    // costs no wake-ups, and the next tone opens it again.
    void rest_if_quiet();
    // How long, in ms, until an open and silent device may rest; nothing when there is none. A
    // wait that may last longer is cut there, so the device is closed even while the game waits
    // for a key without end.
    std::optional<double> ms_until_rest() const;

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

    double (*now_ms_)();
    const sdl::SdlFunctions* sdl_ = nullptr;  // loaded with the first tone
    bool audio_started_ = false;
    bool silent_for_good_ = false;
    std::uint32_t device_ = 0;
    std::optional<SquareSynth> synth_;  // guarded by SDL's audio device lock
    bool speaker_on_ = false;
    double last_change_ms_ = 0;
    std::string failure_;
};

}  // namespace oq::console::audio
