// The key decoder on a table of byte sequences, on sequences split in time, and on noise.
#include "console/ansi/key_decoder.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using oq::console::Key;
using oq::console::Millis;
using oq::console::ansi::InputCharset;
using oq::console::ansi::KeyDecoder;
using oq::console::ansi::kSequenceTimeout;
namespace keys = oq::console::keys;

// Checks the key decoder by feeding it raw bytes with made-up times and comparing the keys that
// come out, so no test has to wait on a real clock. The table tests go through decode_all, which
// drains a fresh decoder and gives the keys as text; the timing tests call feed and next directly
// to choose the moment of each step. The spans made here only borrow the string's bytes, often
// those of a temporary that is gone after the statement.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Keys as the program reads them: "27+72" for Esc and a scan code, else the character code.
std::string describe(const std::vector<Key>& keys) {
    std::string out;
    for (const Key& k : keys) {
        if (!out.empty()) out += ' ';
        // The plus sign keeps an extended key apart from two keys in a row: Up is "27+72", while
        // Esc followed by H would be "27 72".
        out += (k.extended ? "27+" : "") + std::to_string(k.code);
    }
    return out;
}

// Everything `input` decodes to once it has all arrived and the sequence timeout has passed.
std::string decode_all(const std::string& input, InputCharset charset = InputCharset::utf8) {
    KeyDecoder decoder(charset);
    // The bytes arrive at time 0 and are read as if the whole timeout had passed, so an unfinished
    // sequence is settled at once instead of being held back for more input.
    decoder.feed(bytes_of(input), 0);
    std::vector<Key> keys;
    while (auto k = decoder.next(kSequenceTimeout)) keys.push_back(*k);
    // No key from next can also mean that bytes are still waiting, so running dry is checked
    // separately.
    EXPECT_TRUE(decoder.empty()) << "bytes left over";
    return describe(keys);
}

struct Case {
    const char* what;
    // A literal converts only up to its first zero byte, so a case holding one would need an
    // explicit length.
    std::string input;
    std::string expected;
};

TEST(KeyDecoder, ReadsTheKeysOfCommonTerminals) {
    // Many inputs end in a plain x, code 120: it shows that the decoder swallowed exactly the
    // sequence before it and then read on normally. An expected "0" is a key without a code page
    // 437 character, and an empty string means that no key comes out at all.
    const Case cases[] = {
        {"Up, normal cursor mode", "\x1b[A", "27+72"},
        {"Down, application cursor mode", "\x1bOB", "27+80"},
        {"Left with Ctrl", "\x1b[1;5D", "27+75"},
        {"Right", "\x1b[C", "27+77"},
        {"Home xterm", "\x1b[H", "27+71"},
        {"Home SS3", "\x1bOH", "27+71"},
        {"Home Linux console", "\x1b[1~", "27+71"},
        {"Home rxvt", "\x1b[7~", "27+71"},
        {"End xterm", "\x1b[F", "27+79"},
        {"End tmux", "\x1b[4~", "27+79"},
        {"PgUp", "\x1b[5~", "27+73"},
        {"PgDn", "\x1b[6~", "27+81"},
        {"Ins", "\x1b[2~", "27+82"},
        {"Del", "\x1b[3~", "27+83"},
        {"F1 xterm", "\x1bOP", "27+59"},
        {"F1 rxvt", "\x1b[11~", "27+59"},
        {"F1 Linux console", "\x1b[[A", "27+59"},
        {"F1 with Shift", "\x1b[1;2P", "27+59"},
        {"F4", "\x1bOS", "27+62"},
        {"F5", "\x1b[15~", "27+63"},
        {"F5 Linux console", "\x1b[[E", "27+63"},
        {"F6", "\x1b[17~", "27+64"},
        {"F10", "\x1b[21~", "27+68"},
        {"F11", "\x1b[23~", "27+133"},
        {"F12", "\x1b[24~", "27+134"},
        {"Shift-Tab", "\x1b[Z", "27+15"},
        {"keypad 0 application mode", "\x1bOp", "48"},
        {"keypad 9 application mode", "\x1bOy", "57"},
        {"keypad Enter application mode", "\x1bOM", "13"},
        {"keypad digits numeric mode", "123", "49 50 51"},
        {"Enter", "\r", "13"},
        {"Enter as line feed", "\n", "13"},
        {"Backspace as DEL", "\x7f", "8"},
        {"Backspace as ^H", "\b", "8"},
        {"Tab", "\t", "9"},
        {"lone Esc", "\x1b", "27"},
        {"Esc then a letter (Alt)", "\x1bx", "27 120"},
        {"Esc then an arrow", "\x1b\x1b[A", "27 27+72"},
        {"Esc and [ at the timeout", "\x1b[", "27 91"},
        {"several keys in one read", "ab\x1b[Bc", "97 98 27+80 99"},
        {"e acute", "\xc3\xa9", "130"},
        {"pound sign", "\xc2\xa3", "156"},
        {"full block", "\xe2\x96\x88", "219"},
        {"euro sign: not in code page 437", "\xe2\x82\xac", "0"},
        {"emoji: not in code page 437", "\xf0\x9f\x98\x80", "0"},
        {"stray continuation byte", "\x80x", "0 120"},
        {"overlong line feed", "\xe0\x80\x8a", "0"},
        {"overlong DEL", "\xf0\x80\x81\xbf", "0"},
        {"a surrogate", "\xed\xa0\x80", "0"},
        {"beyond Unicode", "\xf4\x90\x80\x80", "0"},
        {"cut UTF-8 character",
         "\xc3"
         "A",
         "0 65"},
        {"cut UTF-8 at the timeout", "\xe2\x96", "0"},
        {"unknown tilde sequence", "\x1b[99~x", "120"},
        {"terminal answer", "\x1b[?1;2cx", "120"},
        {"SGR mouse report", "\x1b[<0;3;4Mx", "120"},
        {"focus report", "\x1b[Ix", "120"},
        {"kitty key report", "\x1b[97;5ux", "120"},
        {"bracketed paste markers", "\x1b[200~hi\x1b[201~", "104 105"},
        {"unknown SS3", "\x1bOzx", "120"},
        {"sequence with an intermediate byte", "\x1b[2 qx", "120"},
        {"sequence cut by another", "\x1b[1\x1b[A", "27+72"},
        {"cut sequence at the timeout", "\x1b[1;", ""},
        {"Linux console sequence cut", "\x1b[[", ""},
        {"long parameters", "\x1b[" + std::string(40, '1') + "~x", "120"},
        {"OSC colour answer ended by ST", "\x1b]11;rgb:1111/2222/3333\x1b\\x", "120"},
        {"DCS capability answer ended by BEL", "\x1bP1+r636f6c6f7273=323536\x07x", "120"},
        {"control string cut by a key sequence", "\x1b]4;1;rgb\x1b[A", "27+72"},
        {"Alt+P: a control string never closed", "\x1bP1", "27 80 49"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the label tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.input), c.expected) << c.what;
}

TEST(KeyDecoder, ReadsLatin1WhenTheLocaleIsNotUtf8) {
    // In Latin-1 this single byte is the e acute that takes two bytes in the UTF-8 table; both
    // must give 130.
    EXPECT_EQ(decode_all("\xe9", InputCharset::latin1), "130");
    EXPECT_EQ(decode_all("\xa4", InputCharset::latin1), "0");  // currency sign: not in cp437
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeoutOnly) {
    KeyDecoder decoder(InputCharset::utf8);
    decoder.feed(bytes_of("\x1b"), 100);
    EXPECT_FALSE(decoder.next(100));
    // One tick before the deadline Esc must still be held, as it could be the start of an arrow
    // key. The deadline itself already counts as expired, so the same call one tick later returns
    // the key.
    EXPECT_FALSE(decoder.next(100 + kSequenceTimeout - 1));
    EXPECT_EQ(decoder.deadline(), 100 + kSequenceTimeout);
    EXPECT_EQ(decoder.next(100 + kSequenceTimeout), keys::esc);
    // With nothing pending there is no moment left to wait for.
    EXPECT_FALSE(decoder.deadline());
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
    const std::string whole = "\x1b[24~";
    // Five bytes give the cuts 1 to 4, from a lone Esc to everything but the closing tilde.
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        KeyDecoder decoder(InputCharset::utf8);
        decoder.feed(bytes_of(whole.substr(0, cut)), 0);
        // Asking too early must neither give a key nor lose the bytes held so far; the second feed
        // completes them.
        EXPECT_FALSE(decoder.next(20)) << "cut after " << cut;
        decoder.feed(bytes_of(whole.substr(cut)), 20);
        EXPECT_EQ(decoder.next(20), keys::function_key(12)) << "cut after " << cut;
        EXPECT_TRUE(decoder.empty());
    }
    // Each piece within the timeout of the one before, though the whole takes longer.
    KeyDecoder decoder(InputCharset::utf8);
    decoder.feed(bytes_of("\x1b"), 0);
    decoder.feed(bytes_of("["), 30);
    // The first byte is now 60 old but the last only 30, so this passes only if each feed starts
    // the timeout afresh.
    EXPECT_FALSE(decoder.next(60));
    decoder.feed(bytes_of("A"), 60);
    EXPECT_EQ(decoder.next(60), keys::up);
}

TEST(KeyDecoder, NoiseAlwaysDrainsAndNeverYieldsMoreKeysThanBytes) {
    // The fixed seed yields the same inputs on every run, so a failing round can be repeated.
    std::mt19937 rng(437);
    const std::string alphabet = "\x1b[O;1~AZ\x7f\xc3\xa9\xe2\x80\x96\r\n0pq";
    for (int round = 0; round < 2000; ++round) {
        std::string input;
        const int length = 1 + static_cast<int>(rng() % 24);
        for (int i = 0; i < length; ++i) {
            // About one byte in three is arbitrary; the others come from characters that open,
            // continue or end sequences, so that the noise often gets deep into the decoder before
            // it breaks off.
            input += (rng() % 3 == 0) ? static_cast<char>(rng() % 256)
                                      : alphabet[rng() % alphabet.size()];
        }
        KeyDecoder decoder(InputCharset::utf8);
        decoder.feed(bytes_of(input), 0);
        std::size_t count = 0;
        while (decoder.next(kSequenceTimeout)) ++count;
        // ASSERT ends the test at the first bad input instead of reporting up to 2000 of them.
        ASSERT_TRUE(decoder.empty()) << "stuck on noise of " << input.size() << " bytes";
        // Every key must use up at least one byte of its own; a higher count would mean that some
        // byte was read twice.
        ASSERT_LE(count, input.size());
    }
}

}  // namespace
