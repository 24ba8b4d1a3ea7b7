// The device players use: the console's 80x25 screen on a real terminal described by terminfo,
// keys read from the terminal's input, and the PC speaker through SDL2 audio.
#pragma once

#include <termios.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/ansi/byte_keys.hpp"
#include "console/audio/sdl_speaker.hpp"
#include "console/device.hpp"
#include "console/key_input.hpp"
#include "console/terminal/terminal_screen.hpp"

namespace oq::console::terminal {

// Standard input or output is not a terminal the game can use; what() says why in one line.
class TerminalUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The exit code when the terminal goes away under the game (end of input, an I/O error).
inline constexpr int kLostTerminalExitCode = 1;

class TerminalDevice final : public Device, private KeyInput::Port {
  public:
    // Takes over the terminal on standard input and output. Throws TerminalUnavailable before
    // touching anything when they are not a terminal terminfo can drive.
    static std::unique_ptr<TerminalDevice> open();

    // Gives the terminal back as the player had it.
    ~TerminalDevice() override;
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    void present(const Frame& frame) override;
    // The glyphs' blink is drawn from the frames; the terminal blinks its own cursor.
    BlinkDrawn blink_drawn() const override { return {.glyphs = true, .cursor = false}; }
    std::optional<Key> poll_key_us(Micros wait_us) override;
    bool take_break() override;
    Micros now_us() override;
    void sleep_us(Micros duration_us) override;
    std::uint64_t time_of_day_seed() override;
    void speaker_at(int freq_hz, Micros meant_us) override;

    // The program ended by its own end (its last screen, q on the order page, Ctrl-C): when the
    // terminal is given back, the screen as last shown is printed on the player's screen, so it
    // stays above the shell's prompt. Ignored once the terminal is lost.
    void keep_last_screen() { keep_last_screen_ = true; }

    // Why the device stopped serving, for standard error once the terminal is back; else empty.
    const std::string& end_reason() const { return end_reason_; }
    // Why the speaker stayed silent although the game played sound; else empty.
    const std::string& sound_failure() const { return speaker_.failure(); }

  private:
    TerminalDevice();

    void take_over();
    void ask_for_25_rows();
    void handle_signals();
    void suspend();
    void follow_terminal_size();
    void redraw();
    void send_frame();
    // ---- the input's port: its clock, and poll() on the terminal and the signals ----
    Micros input_now_us() override;
    void wait_for_input(Micros timeout_us) override;
    void wait_on_terminal(Micros timeout_us);
    [[noreturn]] void lose_terminal(const char* why);

    bool utf8_;
    termios player_mode_{};
    termios game_mode_{};
    int saved_stderr_ = -1;
    std::unique_ptr<TerminalScreen> screen_;
    std::string leave_sequence_;
    std::string shrink_request_;
    int grown_rows_ = 0, grown_cols_ = 0;

    ansi::ByteKeys bytes_;
    KeyInput input_{bytes_};
    audio::SdlSpeaker speaker_;
    std::optional<Frame> last_frame_;
    bool break_taken_ = false;
    bool lost_ = false;
    bool keep_last_screen_ = false;
    std::string end_reason_;
};

}  // namespace oq::console::terminal
