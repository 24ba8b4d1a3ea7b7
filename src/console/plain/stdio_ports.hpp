// The plain edition's ports on the real world: lines from standard input, text to standard
// output, the PC speaker through SDL2 audio, and the signals a player can send (Ctrl-C, Ctrl-Z).
#pragma once

#include <signal.h>

#include "console/ansi/key_decoder.hpp"
#include "console/audio/sdl_speaker.hpp"
#include "console/plain/line_keys.hpp"
#include "console/plain/plain_ports.hpp"

namespace oq::console::plain {

class StdioPorts final : public PlainPorts {
  public:
    // Reads the locale's character set, and watches for signals until destroyed. Throws
    // std::runtime_error when the signals cannot be watched.
    StdioPorts();
    ~StdioPorts() override;
    StdioPorts(const StdioPorts&) = delete;
    StdioPorts& operator=(const StdioPorts&) = delete;

    std::optional<Key> read_line_key() override;
    bool input_ended() const override { return ended_; }
    bool take_break() override;
    bool take_resumed() override;
    bool write(std::string_view text) override;
    OutputCharset charset() const override { return output_charset_; }
    void speaker(int freq_hz) override { speaker_.play(freq_hz); }
    void pause(Micros duration_us) override;
    std::uint64_t time_of_day_seed() override;

    // Why the speaker stayed silent although the game played sound; else empty.
    const std::string& sound_failure() const { return speaker_.failure(); }

  private:
    void handle_signals();
    void read_input(Micros timeout_us);

    ansi::InputCharset input_charset_;
    OutputCharset output_charset_;
    audio::SdlSpeaker speaker_;
    LineCollector lines_;
    bool ended_ = false;
    bool break_pending_ = false;
    bool resumed_ = false;
    struct sigaction player_sigpipe_ {};
    int saved_stderr_ = -1;
};

}  // namespace oq::console::plain
