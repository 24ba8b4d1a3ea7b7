// Turns the bytes a terminal sends for keystrokes into PC keys: a pure function over bytes and
// time, and a small buffer that feeds it as reads arrive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "console/device.hpp"
#include "console/screen_types.hpp"

namespace oq::console::ansi {

// How the terminal encodes characters beyond ASCII.
enum class InputCharset { utf8, latin1 };

// How long the rest of an escape sequence may take to arrive. A lone Esc reads as Esc after this;
// a sequence split across two reads (common over SSH) arrives well within it.
inline constexpr Millis kSequenceTimeout = 35;

struct DecodeStep {
    enum class Outcome {
        key,        // `key` decoded from the first `length` bytes
        swallowed,  // the first `length` bytes are an unknown or broken sequence: drop them
        need_more,  // the bytes so far begin a sequence that is not complete yet
    };
    Outcome outcome = Outcome::need_more;
    std::size_t length = 0;
    Key key{};
};

// Decodes the keystroke at the front of `bytes` (not empty). `timed_out` says that nothing more
// will arrive for it, so an incomplete sequence resolves now: a lone Esc becomes the Esc key, a
// cut-off sequence is swallowed, a cut-off UTF-8 character becomes kUnmappedCharacter.
DecodeStep decode_key(std::span<const std::uint8_t> bytes, InputCharset charset, bool timed_out);

// Collects the bytes read from the terminal and hands out whole keys.
class KeyDecoder {
  public:
    explicit KeyDecoder(InputCharset charset) : charset_(charset) {}

    void feed(std::span<const std::uint8_t> bytes, Millis now);

    // The next whole key, if there is one by `now`.
    std::optional<Key> next(Millis now);

    // When an incomplete sequence that is waiting for more bytes resolves by itself.
    std::optional<Millis> deadline() const;

    bool empty() const { return pending_.empty(); }

  private:
    InputCharset charset_;
    std::vector<std::uint8_t> pending_;
    Millis last_byte_at_ = 0;
};

}  // namespace oq::console::ansi
