// libFuzzer target: the key decoder on any bytes, arriving in any pieces with any pauses between.
//
// Input: byte 0 picks the charset (bit 0: Latin-1); then pieces, each a length byte (1..64
// bytes follow), a pause byte (ms before the piece arrives) and the piece's bytes.
//
// Checked: decode_key never reads past its input, always consumes at least one byte when it
// decides, and decides whenever the sequence timed out; the decoder hands out only keys a PC
// keyboard has; every byte is consumed once the last sequence has timed out; and the pieces decode
// exactly as if each burst (pieces closer together than the sequence timeout) had arrived in one
// read, so a sequence split across reads is still one key.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "console/ansi/key_decoder.hpp"

namespace {

using oq::console::Key;
using oq::console::Millis;
using namespace oq::console::ansi;
using Outcome = DecodeStep::Outcome;

constexpr std::size_t kMaxPiece = 64;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "key decoder fuzzer: %s\n", what);
    std::abort();
}

void require(bool holds, const char* what) {
    if (!holds) fail(what);
}

// The scan codes of keys without a character: cursor keys, Home, End, PgUp, PgDn, Ins, Del,
// F1-F12, and Shift-Tab.
bool documented_scan(std::uint8_t scan) {
    constexpr std::uint8_t kScans[] = {72, 80, 75, 77, 71, 79, 73, 81, 82, 83, 133, 134, 15};
    return (scan >= 59 && scan <= 68) ||
           std::find(std::begin(kScans), std::end(kScans), scan) != std::end(kScans);
}

void check_key(Key key) {
    if (key.extended) {
        require(documented_scan(key.code), "a scan code no key has");
    } else {
        // Line feed reads as Enter and DEL as Backspace: neither comes out as itself.
        require(key.code != 0x0A && key.code != 0x7F, "a raw line feed or DEL as a key");
    }
}

// Decodes one burst the way a single read of all its bytes would be: whole keys first, then the
// rest once nothing more arrives.
void decode_burst(std::span<const std::uint8_t> burst, InputCharset charset,
                  std::vector<Key>& keys) {
    std::size_t at = 0;
    bool timed_out = false;
    while (at < burst.size()) {
        const auto rest = burst.subspan(at);
        const DecodeStep step = decode_key(rest, charset, timed_out);
        if (step.outcome == Outcome::need_more) {
            require(!timed_out, "need_more after the timeout");
            require(step.length == 0, "need_more consumed bytes");
            timed_out = true;
            continue;
        }
        require(step.length >= 1 && step.length <= rest.size(), "a step outside its input");
        if (step.outcome == Outcome::key) keys.push_back(step.key);
        at += step.length;
    }
}

struct Piece {
    Millis pause;
    std::span<const std::uint8_t> bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const InputCharset charset = (data[0] & 1) != 0 ? InputCharset::latin1 : InputCharset::utf8;

    std::vector<Piece> pieces;
    for (std::size_t at = 1; at + 2 < size;) {
        const std::size_t length = std::min<std::size_t>(data[at] % kMaxPiece + 1, size - at - 2);
        pieces.push_back({data[at + 1], {data + at + 2, length}});
        at += 2 + length;
    }

    // As the terminal device uses it: each piece is fed when it arrives, keys are taken at once,
    // and a sequence still waiting resolves at its deadline if the next piece is later.
    KeyDecoder decoder(charset);
    std::vector<Key> got;
    auto drain = [&](Millis now) {
        while (auto key = decoder.next(now)) got.push_back(*key);
    };
    Millis now = 0;
    for (const Piece& piece : pieces) {
        now += piece.pause;
        if (auto deadline = decoder.deadline(); deadline && *deadline <= now) drain(*deadline);
        decoder.feed(piece.bytes, now);
        drain(now);
    }
    if (auto deadline = decoder.deadline()) drain(*deadline);
    require(decoder.empty(), "bytes left over after the timeout");
    for (Key key : got) check_key(key);

    // The same bytes, one read per burst.
    std::vector<Key> expected;
    std::vector<std::uint8_t> burst;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0 && pieces[i].pause >= kSequenceTimeout) {
            decode_burst(burst, charset, expected);
            burst.clear();
        }
        burst.insert(burst.end(), pieces[i].bytes.begin(), pieces[i].bytes.end());
    }
    decode_burst(burst, charset, expected);
    require(got == expected, "pieces decode differently from one read of the same burst");
    return 0;
}
