// SDL2 audio for the speaker: no signal handlers, no log output, a small buffer, and a callback
// that follows the program's clock a fixed delay behind, so changes keep their spacing.
#include "console/audio/sdl_speaker.hpp"

#include <SDL.h>
#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <span>

namespace oq::console::audio {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kBufferFrames = 256;  // about 5 ms
// The callback renders the program's time this far in the past, so every change stamped before
// the samples it renders is already known: the sound keeps the program's timing to the sample.
constexpr double kRenderDelayMs = 12.0;
// Further than this from the wanted position, the synth's clock jumps instead of drifting back.
constexpr double kResyncMs = 15.0;
constexpr double kDriftCorrection = 0.05;

bool remote_session() {
    for (const char* name : {"SSH_CONNECTION", "SSH_TTY", "SSH_CLIENT"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

void discard_log(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

SdlSpeaker::SdlSpeaker(double (*now_ms)()) : now_ms_(now_ms) {}

SdlSpeaker::~SdlSpeaker() {
    close();
}

void SdlSpeaker::play(int freq_hz) {
    if (state_ == State::unopened) state_ = open() ? State::open : State::silent;
    if (state_ != State::open) return;
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        // The device went away (unplugged, server gone): the game goes on without sound.
        close();
        return;
    }
    SDL_LockAudioDevice(device_);
    synth_->schedule(now_ms_(), freq_hz);
    SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::pause() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

void SdlSpeaker::resume() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

bool SdlSpeaker::open() {
    if (remote_session()) return false;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "OrbitalQuiz");
    SDL_LogSetOutputFunction(discard_log, nullptr);

    // The threads SDL and the sound server start inherit a mask without our signals, so every
    // signal reaches the game's own thread.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    bool opened = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = kBufferFrames;
        want.callback = &SdlSpeaker::fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ != 0) {
            synth_.emplace(have.freq);
            synth_->set_clock(now_ms_() - kRenderDelayMs);
            SDL_PauseAudioDevice(device_, 0);
            opened = true;
        } else {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return opened;
}

void SdlSpeaker::close() {
    if (state_ == State::unopened) state_ = State::silent;
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
    state_ = State::silent;
}

void SdlSpeaker::fill(void* self, std::uint8_t* stream, int length) {
    auto& speaker = *static_cast<SdlSpeaker*>(self);
    SquareSynth& synth = *speaker.synth_;
    const double wanted = speaker.now_ms_() - kRenderDelayMs;
    const double drift = wanted - synth.clock_ms();
    if (std::abs(drift) > kResyncMs) {
        synth.set_clock(wanted);
    } else {
        synth.set_clock(synth.clock_ms() + kDriftCorrection * drift);
    }
    synth.render(std::span<float>(reinterpret_cast<float*>(stream),
                                  static_cast<std::size_t>(length) / sizeof(float)));
}

}  // namespace oq::console::audio
