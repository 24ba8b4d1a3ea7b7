// The on-screen keys, from what the game asks.
#include "console/web/touch_keys.hpp"

#include "console/cp437.hpp"

namespace oq::console::web {
namespace {

bool is_digit(std::uint8_t key) {
    return key >= '1' && key <= '9';
}

// What a choice is about: the question's lines as one, or the heading of the wait.
std::string subject_of(const Asked& asked) {
    if (asked.kind != AskKind::question) return cp437_to_utf8(asked.heading);
    std::string subject;
    for (const std::string& line : asked.question.lines) {
        if (!subject.empty()) subject += ' ';
        subject += cp437_to_utf8(line);
    }
    return subject;
}

}  // namespace

TouchKeys touch_keys_for(const Asked& asked) {
    TouchKeys touch;
    if (asked.kind == AskKind::nothing) return touch;
    if (asked.others == OtherKeys::go_on) touch.keys += kContinueKey;
    std::string texts;
    for (const AskedKey& key : asked.keys) {
        touch.keys += static_cast<char>(key.key);
        if (is_digit(key.key)) texts += '\n' + cp437_to_utf8(key.meaning);
    }
    if (!texts.empty()) touch.choices = subject_of(asked) + texts;
    return touch;
}

}  // namespace oq::console::web
