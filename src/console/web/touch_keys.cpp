// The prompts that tell the on-screen keys apart, most specific first.
#include "console/web/touch_keys.hpp"

#include <array>
#include <string_view>

#include "console/web/announcements.hpp"
#include "screens/question_layout.hpp"

namespace oq::console::web {
namespace {

struct PromptKeys {
    std::string_view prompt;  // text somewhere on the screen
    std::string_view keys;
};

constexpr std::string_view kAnswerKeys = "1234Q";

// A question in a window (quit, answer method) shows over the question screen's legend, and the
// "press any key" line after an answer shows beside it: those come before the legend.
constexpr std::array<PromptKeys, 5> kPrompts{{
    {"(C/M)?", "CM"},
    {"(Y/N)?", "YN"},
    {"Please press 1 or 2?", "12"},
    {"< Press any key", " "},
    {"Press 1, 2, 3 or 4 to pick your answer.", kAnswerKeys},
}};

}  // namespace

std::string touch_keys_for(std::string_view screen_text) {
    for (const PromptKeys& p : kPrompts) {
        if (screen_text.find(p.prompt) != std::string_view::npos) return std::string(p.keys);
    }
    return std::string(1, kContinueKey);
}

std::string choice_texts_for(const Frame& frame, const std::string& keys) {
    if (keys != kAnswerKeys) return {};
    // Inside the frame's side bars, which spoken_row() would skip anyway.
    constexpr int kFirst = 2;
    constexpr int kLast = kScreenWidth - 1;
    std::string question;
    for (const int y : game::kQuestionRows) {
        const std::string line = spoken_row(frame, y, kFirst, kLast);
        if (line.empty()) continue;
        if (!question.empty()) question += ' ';
        question += line;
    }
    std::string texts = question;
    for (const int y : game::kAnswerRows) {
        texts += '\n';
        texts += spoken_row(frame, y, game::kAnswerColumn, kLast);
    }
    return texts;
}

}  // namespace oq::console::web
