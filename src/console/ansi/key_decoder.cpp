// The key decoder: escape sequences of the common terminals (xterm, VTE, tmux, screen, rxvt, the
// Linux console) in tables, UTF-8 or Latin-1 characters to code page 437.
#include "console/ansi/key_decoder.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace oq::console::ansi {
namespace {

using Outcome = DecodeStep::Outcome;

constexpr std::uint8_t kEscByte = 0x1B;
constexpr std::uint8_t kDelete = 0x7F;
constexpr std::uint8_t kLineFeed = 0x0A;
// Far longer than any key sequence a terminal sends: a longer run is noise, dropped as it comes.
constexpr std::size_t kMaxSequence = 256;
// Control strings (a terminal's answers) can be longer; past this they are noise too.
constexpr std::size_t kMaxControlString = 4096;
constexpr std::uint8_t kBell = 0x07;

constexpr Key kShiftTab = Key::scan(15);

// Sequences that end in a letter: ESC [ <letter> and ESC O <letter>, any parameters being
// modifiers (ESC [ 1 ; 5 A is Ctrl+Up, read here as Up).
struct LetterKey {
    char final;
    Key key;
};
constexpr LetterKey kCsiLetterKeys[] = {
    {'A', keys::up},
    {'B', keys::down},
    {'C', keys::right},
    {'D', keys::left},
    {'H', keys::home},
    {'F', keys::end},
    {'P', keys::function_key(1)},
    {'Q', keys::function_key(2)},
    {'R', keys::function_key(3)},
    {'S', keys::function_key(4)},
    {'Z', kShiftTab},
};

// SS3 sequences: the cursor keys in application mode, F1-F4, and the keypad in application mode,
// whose digits read as digits (NumLock on).
constexpr LetterKey kSs3Keys[] = {
    {'A', keys::up},
    {'B', keys::down},
    {'C', keys::right},
    {'D', keys::left},
    {'H', keys::home},
    {'F', keys::end},
    {'P', keys::function_key(1)},
    {'Q', keys::function_key(2)},
    {'R', keys::function_key(3)},
    {'S', keys::function_key(4)},
    {'p', Key::character('0')},
    {'q', Key::character('1')},
    {'r', Key::character('2')},
    {'s', Key::character('3')},
    {'t', Key::character('4')},
    {'u', Key::character('5')},
    {'v', Key::character('6')},
    {'w', Key::character('7')},
    {'x', Key::character('8')},
    {'y', Key::character('9')},
    {'M', keys::enter},
    {'j', Key::character('*')},
    {'k', Key::character('+')},
    {'l', Key::character(',')},
    {'m', Key::character('-')},
    {'n', Key::character('.')},
    {'o', Key::character('/')},
    {'X', Key::character('=')},
};

// ESC [ <number> ~ as xterm, VTE, rxvt, screen, tmux and the Linux console send them.
struct NumberKey {
    int number;
    Key key;
};
constexpr NumberKey kCsiTildeKeys[] = {
    {1, keys::home},
    {2, keys::insert},
    {3, keys::del},
    {4, keys::end},
    {5, keys::page_up},
    {6, keys::page_down},
    {7, keys::home},  // rxvt
    {8, keys::end},   // rxvt
    {11, keys::function_key(1)},
    {12, keys::function_key(2)},
    {13, keys::function_key(3)},
    {14, keys::function_key(4)},
    {15, keys::function_key(5)},
    {17, keys::function_key(6)},
    {18, keys::function_key(7)},
    {19, keys::function_key(8)},
    {20, keys::function_key(9)},
    {21, keys::function_key(10)},
    {23, keys::function_key(11)},
    {24, keys::function_key(12)},
};

// The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
constexpr LetterKey kLinuxConsoleKeys[] = {
    {'A', keys::function_key(1)}, {'B', keys::function_key(2)}, {'C', keys::function_key(3)},
    {'D', keys::function_key(4)}, {'E', keys::function_key(5)},
};

// Single control bytes that a PC keyboard reads differently.
struct ByteKey {
    std::uint8_t byte;
    Key key;
};
constexpr ByteKey kControlBytes[] = {
    {kDelete, Key::character(keys::kBackspace)},  // most terminals send DEL for Backspace
    {kLineFeed, keys::enter},                     // Enter with ICRNL-style terminals
};

template <typename Table, typename Match>
std::optional<Key> look_up(const Table& table, Match match) {
    const auto* found = std::find_if(std::begin(table), std::end(table), match);
    if (found == std::end(table)) return std::nullopt;
    return found->key;
}

DecodeStep key_step(std::size_t length, Key key) {
    return {Outcome::key, length, key};
}
DecodeStep swallow(std::size_t length) {
    return {Outcome::swallowed, length, {}};
}
DecodeStep need_more() {
    return {Outcome::need_more, 0, {}};
}

bool is_parameter(std::uint8_t b) {
    return b >= 0x30 && b <= 0x3F;
}
bool is_intermediate(std::uint8_t b) {
    return b >= 0x20 && b <= 0x2F;
}
bool is_final(std::uint8_t b) {
    return b >= 0x40 && b <= 0x7E;
}

// The first number of a parameter string such as "1;5", or -1 when it has none or starts with a
// private marker (<, =, >, ?), which only answers and mouse reports carry.
int first_parameter(std::span<const std::uint8_t> params) {
    int value = -1;
    for (std::uint8_t b : params) {
        if (b == ';') break;
        if (b < '0' || b > '9') return -1;
        value = std::min((value < 0 ? 0 : value) * 10 + (b - '0'), 100000);
    }
    return value;
}

// ESC [ or ESC O followed by parameters, intermediates and a final byte, starting at `start`.
// Gives the step for an incomplete or cut sequence, or else the position of the final byte.
struct SequenceEnd {
    std::optional<DecodeStep> early;
    std::size_t final_at = 0;
    bool unusual = false;  // intermediate bytes, or parameters after them: no key sends these
};

SequenceEnd find_sequence_end(std::span<const std::uint8_t> bytes, std::size_t start,
                              bool timed_out) {
    bool intermediate = false;
    bool unusual = false;
    for (std::size_t i = start; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        if (is_final(b)) return {std::nullopt, i, unusual};
        if (i >= kMaxSequence) return {swallow(i), 0, false};
        if (is_intermediate(b)) {
            intermediate = unusual = true;
        } else if (is_parameter(b)) {
            unusual = unusual || intermediate;
        } else {
            // A control byte, another Esc or a byte above ASCII cuts the sequence: drop what came
            // so far and let the byte start afresh.
            return {swallow(i), 0, false};
        }
    }
    return {timed_out ? swallow(bytes.size()) : need_more(), 0, false};
}

DecodeStep decode_csi(std::span<const std::uint8_t> bytes, bool timed_out) {
    if (bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() == 3) return timed_out ? swallow(3) : need_more();
        const std::uint8_t final = bytes[3];
        if (auto key = look_up(kLinuxConsoleKeys, [&](auto& e) { return e.final == final; })) {
            return key_step(4, *key);
        }
        return swallow(is_final(final) ? 4 : 3);
    }
    const SequenceEnd end = find_sequence_end(bytes, 2, timed_out);
    if (end.early) return *end.early;
    const std::size_t length = end.final_at + 1;
    if (end.unusual) return swallow(length);

    const auto params = bytes.subspan(2, end.final_at - 2);
    const std::uint8_t final = bytes[end.final_at];
    const bool plain_or_modified = params.empty() || first_parameter(params) == 1;
    std::optional<Key> key;
    if (final == '~') {
        const int number = first_parameter(params);
        key = look_up(kCsiTildeKeys, [&](auto& e) { return e.number == number; });
    } else if (plain_or_modified) {
        key = look_up(kCsiLetterKeys, [&](auto& e) { return e.final == final; });
    }
    return key ? key_step(length, *key) : swallow(length);
}

DecodeStep decode_ss3(std::span<const std::uint8_t> bytes, bool timed_out) {
    const SequenceEnd end = find_sequence_end(bytes, 2, timed_out);
    if (end.early) return *end.early;
    const std::size_t length = end.final_at + 1;
    if (end.unusual) return swallow(length);
    const std::uint8_t final = bytes[end.final_at];
    const auto key = look_up(kSs3Keys, [&](auto& e) { return e.final == final; });
    return key ? key_step(length, *key) : swallow(length);
}

// ESC ], ESC P, ESC _, ESC ^ and ESC X open the control strings terminals send as answers (OSC
// colour reports, DCS capability replies, APC, PM, SOS).
bool opens_control_string(std::uint8_t b) {
    return b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X';
}

// A control string runs to BEL or ESC \ and is dropped whole: its payload (colour values,
// capability names, digits) would otherwise read as keys. One still open at the timeout was Alt
// with a letter: Esc, and the rest reads on its own.
DecodeStep decode_control_string(std::span<const std::uint8_t> bytes, bool timed_out) {
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        if (i >= kMaxControlString) return swallow(i);
        if (bytes[i] == kBell) return swallow(i + 1);
        if (bytes[i] == kEscByte) {
            if (i + 1 == bytes.size()) break;  // the terminator's first half, perhaps
            // ESC \ ends it; any other escape cuts it, and starts afresh.
            return bytes[i + 1] == '\\' ? swallow(i + 2) : swallow(i);
        }
    }
    return timed_out ? key_step(1, keys::esc) : need_more();
}

DecodeStep decode_escape(std::span<const std::uint8_t> bytes, bool timed_out) {
    if (bytes.size() == 1) return timed_out ? key_step(1, keys::esc) : need_more();
    const std::uint8_t second = bytes[1];
    if (opens_control_string(second)) {
        if (bytes.size() == 2) return timed_out ? key_step(1, keys::esc) : need_more();
        return decode_control_string(bytes, timed_out);
    }
    if (second != '[' && second != 'O') {
        // Esc followed by anything else (Alt+key, or Esc typed just before another key): the Esc
        // key, and the rest reads on its own.
        return key_step(1, keys::esc);
    }
    // ESC [ or ESC O alone at the timeout is Alt+[ or Alt+O: Esc, then the character.
    if (bytes.size() == 2) return timed_out ? key_step(1, keys::esc) : need_more();
    return second == '[' ? decode_csi(bytes, timed_out) : decode_ss3(bytes, timed_out);
}

DecodeStep character_step(std::size_t length, char32_t code_point) {
    return key_step(length, Key::character(typed_character(code_point)));
}

DecodeStep decode_utf8(std::span<const std::uint8_t> bytes, bool timed_out) {
    const std::uint8_t lead = bytes[0];
    std::size_t length = 0;
    char32_t code_point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code_point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code_point = lead & 0x07;
    } else {
        return key_step(1, Key::character(kUnmappedCharacter));  // not a lead byte
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) {
            return timed_out ? key_step(i, Key::character(kUnmappedCharacter)) : need_more();
        }
        if ((bytes[i] & 0xC0) != 0x80) return key_step(i, Key::character(kUnmappedCharacter));
        code_point = (code_point << 6) | (bytes[i] & 0x3F);
    }
    // An overlong form (a line feed in three bytes, say), a surrogate or a code point beyond
    // Unicode is not UTF-8: it reads as a character the game does not have, never as the control
    // byte it dresses up.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code_point < kShortest[length] || (code_point >= 0xD800 && code_point <= 0xDFFF) ||
        code_point > 0x10FFFF) {
        return key_step(length, Key::character(kUnmappedCharacter));
    }
    return character_step(length, code_point);
}

}  // namespace

DecodeStep decode_key(std::span<const std::uint8_t> bytes, InputCharset charset, bool timed_out) {
    if (bytes.empty()) return need_more();
    const std::uint8_t first = bytes[0];
    if (first == kEscByte) return decode_escape(bytes, timed_out);
    if (auto key = look_up(kControlBytes, [&](auto& e) { return e.byte == first; })) {
        return key_step(1, *key);
    }
    if (first < 0x80) return key_step(1, Key::character(first));
    if (charset == InputCharset::latin1) return character_step(1, first);
    return decode_utf8(bytes, timed_out);
}

void KeyDecoder::feed(std::span<const std::uint8_t> bytes, Millis now) {
    if (bytes.empty()) return;
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    last_byte_at_ = now;
}

std::optional<Key> KeyDecoder::next(Millis now) {
    const bool timed_out = now - last_byte_at_ >= kSequenceTimeout;
    while (!pending_.empty()) {
        const DecodeStep step = decode_key(pending_, charset_, timed_out);
        if (step.outcome == Outcome::need_more) return std::nullopt;
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(step.length));
        if (step.outcome == Outcome::key) return step.key;
    }
    return std::nullopt;
}

std::optional<Millis> KeyDecoder::deadline() const {
    if (pending_.empty()) return std::nullopt;
    return last_byte_at_ + kSequenceTimeout;
}

}  // namespace oq::console::ansi
