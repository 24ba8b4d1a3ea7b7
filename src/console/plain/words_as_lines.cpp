// The game's words laid out as lines, one kind of wait or message at a time.
#include "console/plain/words_as_lines.hpp"

#include <string_view>
#include <variant>

#include "console/screen_types.hpp"

namespace oq::console::plain {
namespace {

// A key as the player types it at the start of a line.
std::string key_name(std::uint8_t key) {
    if (key == keys::kEnter) return "Enter";
    if (key == keys::kEsc) return "Esc";
    return std::string(1, static_cast<char>(key));
}

std::string status_line(const GameStatus& status) {
    return "Question " + std::to_string(status.question) + ". Correct " +
           std::to_string(status.correct) + ". Credits " + std::to_string(status.credits) + ".";
}

// The keys of a question's choices, as one phrase: "1 or 2", "1 to 4".
std::string choice_range(const std::vector<AskedKey>& choices) {
    if (choices.empty()) return {};
    const std::string first = key_name(choices.front().key);
    const std::string last = key_name(choices.back().key);
    if (choices.size() == 1) return first;
    return first + (choices.size() == 2 ? " or " : " to ") + last;
}

const AskedKey* find_key(const Asked& asked, std::uint8_t key) {
    for (const AskedKey& k : asked.keys) {
        if (k.key == key) return &k;
    }
    return nullptr;
}

// "Q to quit": a key and what it does, its meaning said in the middle of a sentence.
std::string key_does(const AskedKey& k) {
    std::string meaning = k.meaning;
    if (!meaning.empty() && meaning[0] >= 'A' && meaning[0] <= 'Z') meaning[0] += 'a' - 'A';
    return key_name(k.key) + " to " + meaning;
}

bool is_choice(const AskedKey& k) {
    return k.key >= '1' && k.key <= '9';
}

// The question: status, its lines as one sentence, each choice numbered, and the prompt.
void question_lines(const Asked& asked, std::vector<std::string>& out) {
    out.push_back(status_line(asked.question.status));
    std::string text;
    for (const std::string& line : asked.question.lines) {
        if (!text.empty()) text += ' ';
        text += line;
    }
    out.push_back(text);
    std::vector<AskedKey> choices;
    for (const AskedKey& k : asked.keys) {
        if (!is_choice(k)) continue;
        choices.push_back(k);
        out.push_back(key_name(k.key) + ") " + k.meaning);
    }
    std::string prompt = "Your answer (" + choice_range(choices);
    for (const AskedKey& k : asked.keys) {
        if (!is_choice(k)) prompt += ", or " + key_does(k);
    }
    out.push_back(prompt + "):");
}

// Whether the wait's keys are listed a line each, as its screen lists them.
bool lists_choices(const Asked& asked) {
    return asked.kind == AskKind::answer_method;
}

// Any other wait: its heading, its numbered choices where the screen lists them, and its prompt
// with what Enter (or any other key) does, and the keys that do something else.
void wait_lines(const Asked& asked, std::vector<std::string>& out) {
    if (!asked.heading.empty()) out.push_back(asked.heading);
    if (lists_choices(asked)) {
        for (const AskedKey& k : asked.keys) out.push_back(key_name(k.key) + ") " + k.meaning);
    }
    std::string hint;
    switch (asked.others) {
        case OtherKeys::go_on:
            hint = "Enter";
            for (const AskedKey& k : asked.keys) hint += ", or " + key_does(k);
            break;
        case OtherKeys::as_default:
        case OtherKeys::refused:
            // Named by its key where the choices are listed above, else by what it means.
            if (const AskedKey* fallback = find_key(asked, asked.default_key)) {
                hint = "Enter: " +
                       (lists_choices(asked) ? key_name(fallback->key) : fallback->meaning);
            }
            break;
    }
    std::string prompt = asked.prompt;
    if (!hint.empty()) prompt += (prompt.empty() ? "[" : " [") + hint + "]";
    out.push_back(prompt);
}

struct ToldLines {
    std::vector<std::string>& out;

    void operator()(const ToldPage& page) const {
        // A page stands apart from what came before it.
        out.emplace_back();
        if (!page.title.empty()) out.push_back(page.title);
        for (const std::string& paragraph : page.paragraphs) out.push_back(paragraph);
    }
    void operator()(const ToldVerdict& verdict) const {
        out.push_back(verdict.verdict);
        if (!verdict.bonus_fact.empty()) out.push_back(verdict.bonus_fact);
        if (!verdict.revealed_answer.empty()) {
            out.push_back(verdict.revealed_title + ": " + verdict.revealed_answer);
        }
        out.push_back("Correct " + std::to_string(verdict.status.correct) + ". Credits " +
                      std::to_string(verdict.status.credits) + ".");
    }
    void operator()(const ToldEnd& end) const {
        out.emplace_back();
        out.push_back(end.headline);
        out.push_back(end.rank_line);
        if (!end.notice.empty()) out.push_back(end.notice);
    }
    void operator()(const ToldNotice& notice) const { out.push_back(notice.text); }
};

}  // namespace

std::vector<std::string> asked_lines(const Asked& asked) {
    std::vector<std::string> out;
    switch (asked.kind) {
        case AskKind::nothing:
            break;
        case AskKind::question:
            question_lines(asked, out);
            break;
        default:
            wait_lines(asked, out);
            break;
    }
    return out;
}

std::vector<std::string> told_lines(const Told& told) {
    std::vector<std::string> out;
    std::visit(ToldLines{out}, told);
    return out;
}

}  // namespace oq::console::plain
