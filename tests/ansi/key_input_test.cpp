// The key input every device shares, on a keyboard with a virtual clock: keys from a terminal's
// bytes, from named keys and from typed characters, Ctrl-C as Ctrl-Break wherever it comes from,
// and how long each key wait waits.
#include "console/key_input.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/ansi/byte_keys.hpp"

namespace {

using oq::console::Key;
using oq::console::KeyInput;
using oq::console::kMicrosPerMs;
using oq::console::kWaitForever;
using oq::console::Micros;
using oq::console::Millis;
using oq::console::ansi::ByteKeys;
using oq::console::ansi::InputCharset;
namespace keys = oq::console::keys;

constexpr Key kCtrlCKey = Key::character(3);

// Bytes from a terminal, a key a page or window named, or a character it was typed, at a moment.
struct Arrival {
    Millis at;
    std::string bytes;
    Key key{};           // when `bytes` is empty and `typed` is 0
    char32_t typed = 0;  // a typed character, when not 0
};

// A keyboard on a virtual clock: each wait moves the clock to the next arrival or to its end.
class ScriptedPort : public KeyInput::Port {
  public:
    ScriptedPort(ByteKeys& bytes, KeyInput& input, std::vector<Arrival> arrivals)
        : bytes_(bytes), input_(input), arrivals_(arrivals.begin(), arrivals.end()) {}

    Micros input_now_us() override { return now_us; }
    void wait_for_input(Micros timeout) override {
        const bool arrives =
            !arrivals_.empty() &&
            (timeout == kWaitForever || arrivals_.front().at * kMicrosPerMs <= now_us + timeout);
        if (!arrives) {
            ASSERT_NE(timeout, kWaitForever) << "waits for ever with nothing left to arrive";
            now_us += timeout;
            return;
        }
        const Arrival a = arrivals_.front();
        arrivals_.pop_front();
        now_us = std::max(now_us, a.at * kMicrosPerMs);
        if (!a.bytes.empty()) {
            bytes_.feed({reinterpret_cast<const std::uint8_t*>(a.bytes.data()), a.bytes.size()},
                        now_us, input_);
        } else if (a.typed != 0) {
            input_.feed(a.typed);
        } else {
            input_.feed(a.key);
        }
    }

    Micros now_us = 0;

  private:
    ByteKeys& bytes_;
    KeyInput& input_;
    std::deque<Arrival> arrivals_;
};

struct Case {
    const char* name;
    std::vector<Arrival> arrivals;
    std::vector<Millis> polls;  // the wait of each poll in ms, one after the other
    std::string got;            // each poll's key ("27+72" for a scan code), "-" for none, or
                                // "break"; and when it returned
};

std::string describe(const std::optional<Key>& key, KeyInput& input) {
    if (!key) return input.take_break() ? "break" : "-";
    return (key->extended ? "27+" : "") + std::to_string(key->code);
}

TEST(KeyInput, HandsOutKeysAndBreaksAndWaitsAsLongAsItShould) {
    const Case cases[] = {
        {"an escape sequence split across two reads is one key",
         {{0, "\x1b["}, {10, "A"}},
         {kWaitForever},
         "27+72@10"},
        {"a lone Esc reads as Esc once the rest of a sequence is overdue",
         {{0, "\x1b"}},
         {kWaitForever},
         "27@35"},
        {"Ctrl-C among typed keys is a break at once; the keys typed before and after it stay",
         {{0,
           "a\x03"
           "b"}},
         {kWaitForever, 0, 0, 0},
         "break@0 97@0 98@0 -@0"},
        {"Ctrl-C decoded by a page or window is a break too",
         {{0, "", Key::character('a')}, {5, "", kCtrlCKey}},
         {kWaitForever, kWaitForever},
         "97@0 break@5"},
        {"typed characters read as their code page 437 character, or as none the code page lacks",
         {{0, "", {}, U'\u00e9'}, {0, "", {}, U'\u20ac'}, {0, "", {}, U'\u0003'}},
         {kWaitForever, kWaitForever, 0},
         "130@0 0@0 break@0"},
        {"decoded keys come out as fed",
         {{0, "", keys::up}, {0, "", Key::character('x')}, {0, "", keys::function_key(1)}},
         {kWaitForever, kWaitForever, kWaitForever},
         "27+72@0 120@0 27+59@0"},
        {"a zero wait still looks once, and takes what has arrived",
         {{0, "z"}, {5, "y"}},
         {0, 0},
         "122@0 -@0"},
        {"a limited wait ends at its deadline, and a later key waits for the next",
         {{500, "k"}},
         {100, kWaitForever},
         "-@100 107@500"},
    };
    for (const Case& c : cases) {
        ByteKeys bytes(InputCharset::utf8);
        KeyInput input(bytes);
        ScriptedPort port(bytes, input, c.arrivals);
        std::string got;
        for (const Millis wait : c.polls) {
            const auto key = input.poll(wait == kWaitForever ? wait : wait * kMicrosPerMs, port);
            if (!got.empty()) got += ' ';
            got += describe(key, input) + "@" + std::to_string(port.now_us / kMicrosPerMs);
        }
        EXPECT_EQ(got, c.got) << c.name;
    }
}

}  // namespace
