// A terminal's input bytes as keys: the key decoder over bytes and time, with Ctrl-C taken out as
// Ctrl-Break the moment it arrives. The terminal's part of the key input every device shares.
#pragma once

#include <cstdint>
#include <span>

#include "console/ansi/key_decoder.hpp"
#include "console/key_input.hpp"

namespace oq::console::ansi {

class ByteKeys final : public KeyInput::Pieces {
  public:
    explicit ByteKeys(InputCharset charset) : decoder_(charset) {}

    // Bytes the terminal sent, read at `now_us`. A Ctrl-C among them is a break in `input` at
    // once, ahead of the keys typed before it.
    void feed(std::span<const std::uint8_t> bytes, Micros now_us, KeyInput& input);

    std::optional<Key> next(Micros now_us) override;
    std::optional<Micros> completes_at_us() const override;

  private:
    KeyDecoder decoder_;
};

}  // namespace oq::console::ansi
