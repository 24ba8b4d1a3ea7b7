// The key input every device shares, on a keyboard with a virtual clock: keys from bytes and from
// decoded events, Ctrl-C as Ctrl-Break wherever it comes from, and how long each key wait waits.
#include "console/ansi/key_input.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using oq::console::Key;
using oq::console::kWaitForever;
using oq::console::Millis;
using oq::console::ansi::InputCharset;
using oq::console::ansi::KeyInput;
namespace keys = oq::console::keys;

constexpr Key kCtrlCKey = Key::character(3);

// Bytes from a terminal, or a key a page or window decoded, at a moment.
struct Arrival {
    Millis at;
    std::string bytes;
    Key key{};  // when `bytes` is empty
};

// A keyboard on a virtual clock: each wait moves the clock to the next arrival or to its end.
class ScriptedPort : public KeyInput::Port {
  public:
    ScriptedPort(KeyInput& input, std::vector<Arrival> arrivals)
        : input_(input), arrivals_(arrivals.begin(), arrivals.end()) {}

    Millis input_now() override { return now; }
    void wait_for_input(Millis timeout) override {
        const bool arrives = !arrivals_.empty() &&
                             (timeout == kWaitForever || arrivals_.front().at <= now + timeout);
        if (!arrives) {
            ASSERT_NE(timeout, kWaitForever) << "waits for ever with nothing left to arrive";
            now += timeout;
            return;
        }
        const Arrival a = arrivals_.front();
        arrivals_.pop_front();
        now = std::max(now, a.at);
        if (a.bytes.empty()) {
            input_.feed(a.key);
        } else {
            input_.feed({reinterpret_cast<const std::uint8_t*>(a.bytes.data()), a.bytes.size()},
                        now);
        }
    }

    Millis now = 0;

  private:
    KeyInput& input_;
    std::deque<Arrival> arrivals_;
};

struct Case {
    const char* name;
    std::vector<Arrival> arrivals;
    std::vector<Millis> polls;  // the wait of each poll, one after the other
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
        KeyInput input(InputCharset::utf8);
        ScriptedPort port(input, c.arrivals);
        std::string got;
        for (const Millis wait : c.polls) {
            const auto key = input.poll(wait, port);
            if (!got.empty()) got += ' ';
            got += describe(key, input) + "@" + std::to_string(port.now);
        }
        EXPECT_EQ(got, c.got) << c.name;
    }
}

}  // namespace
