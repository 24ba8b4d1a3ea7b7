// SDL2 audio for the speaker: no signal handlers, no log output, a small buffer, and a callback
// that follows the program's clock a fixed delay behind, so changes keep their spacing.
#include "console/audio/sdl_speaker.hpp"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "console/audio/program_clock.hpp"
#include "console/sdl/sdl_library.hpp"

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
// Silence for this long (far longer than a stretched burst takes to play out) closes the device.
constexpr Micros kRestAfterSilenceUs = 3'000'000;

// The program's clock as the synth counts it.
double now_ms() {
    return static_cast<double>(program_clock_us()) / static_cast<double>(kMicrosPerMs);
}

// The variable that shows the game runs in an SSH session, or nullptr.
const char* remote_session() {
    for (const char* name : {"SSH_CONNECTION", "SSH_TTY", "SSH_CLIENT"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return name;
    }
    return nullptr;
}

void discard_log(void*, int, SDL_LogPriority, const char*) {}

// Holds every signal back from the calling thread while SDL starts threads, so those threads
// inherit a mask without our signals and every signal reaches the game's own thread.
class AllSignalsHeld {
  public:
    AllSignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &previous_);
    }
    ~AllSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

  private:
    sigset_t previous_;
};

}  // namespace

SdlSpeaker::~SdlSpeaker() {
    close();
}

void SdlSpeaker::play(int freq_hz) {
    if (silent_for_good_) return;
    if (device_ != 0 && sdl_->get_audio_device_status(device_) == SDL_AUDIO_STOPPED) {
        // The device went away (unplugged, server gone): the game goes on without sound. SDL's
        // error text would be an older one here: the audio thread keeps its own.
        fail("the audio device stopped working");
        close();
        return;
    }
    if (device_ == 0) {
        if (freq_hz == 0) return;  // silence needs no device
        if (!open_device()) {
            close();
            return;
        }
    }
    const Micros now = program_clock_us();
    sdl_->lock_audio_device(device_);
    synth_->schedule(static_cast<double>(now) / static_cast<double>(kMicrosPerMs), freq_hz);
    sdl_->unlock_audio_device(device_);
    speaker_on_ = freq_hz != 0;
    last_change_us_ = now;
}

Micros SdlSpeaker::before_wait(Micros timeout_us) {
    if (device_ == 0 || speaker_on_) return timeout_us;
    const Micros rest_at = last_change_us_ + kRestAfterSilenceUs;
    const Micros now = program_clock_us();
    if (now >= rest_at) {
        close_device();
        return timeout_us;
    }
    return timeout_us == kWaitForever ? rest_at - now : std::min(timeout_us, rest_at - now);
}

void SdlSpeaker::pause() {
    if (device_ != 0) sdl_->pause_audio_device(device_, 1);
}

void SdlSpeaker::resume() {
    if (device_ != 0) sdl_->pause_audio_device(device_, 0);
}

bool SdlSpeaker::start_audio() {
    if (audio_started_) return true;
    if (const char* variable = remote_session()) {
        fail(std::string("the game runs over SSH (") + variable +
             " is set), so its sound would play on the computer it runs on, not on yours");
        return false;
    }
    // Signals held from here: the libraries SDL brings along may start threads as they load.
    const AllSignalsHeld held;
    sdl_ = sdl::sdl_functions();
    if (sdl_ == nullptr) {
        fail(sdl::sdl_load_failure());
        return false;
    }
    sdl_->set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl_->set_hint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "OrbitalQuiz");
    sdl_->log_set_output_function(discard_log, nullptr);
    audio_started_ = sdl_->init_subsystem(SDL_INIT_AUDIO) == 0;
    if (!audio_started_) fail("no audio driver could start" + sdl::sdl_says(*sdl_));
    return audio_started_;
}

bool SdlSpeaker::open_device() {
    if (!start_audio()) return false;
    const AllSignalsHeld held;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = &SdlSpeaker::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = sdl_->open_audio_device(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        fail("no audio device could be opened" + sdl::sdl_says(*sdl_));
        return false;
    }
    synth_.emplace(have.freq);
    synth_->set_clock(now_ms() - kRenderDelayMs);
    sdl_->pause_audio_device(device_, 0);
    return true;
}

void SdlSpeaker::close_device() {
    if (device_ == 0) return;
    sdl_->close_audio_device(device_);
    device_ = 0;
    synth_.reset();
}

void SdlSpeaker::close() {
    close_device();
    if (audio_started_) {
        sdl_->quit_subsystem(SDL_INIT_AUDIO);
        // The window may still be open on the same library: SDL ends with the last of them.
        if (sdl_->was_init(0) == 0) sdl_->quit();
        audio_started_ = false;
    }
    silent_for_good_ = true;
}

// The first failure is the one that explains the silence; closing afterwards adds nothing.
void SdlSpeaker::fail(std::string why) {
    if (failure_.empty()) failure_ = std::move(why);
}

void SdlSpeaker::fill(void* self, std::uint8_t* stream, int length) {
    auto& speaker = *static_cast<SdlSpeaker*>(self);
    SquareSynth& synth = *speaker.synth_;
    const double wanted = now_ms() - kRenderDelayMs;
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
