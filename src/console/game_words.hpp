// The game's own words, device-neutral: what the current wait asks of the player (`Asked`) and
// what the game tells (`Told`), handed to every device beside the frames it draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace oq::console {

// ---- For a device author ----
//
// The screens hand over their words as they draw them, from the same constants, so a device can
// offer the game without reading its cells: a plain-text edition, a screen reader's live region,
// touch keys, a phone's choice buttons.
//
// - `Device::asked(a)` comes when the game is about to wait for a key, after it has thrown away
//   the keys typed too early: a key handed over while something is asked is the answer to that
//   wait. Once the game has taken its key the wait is over, and `asked` comes again with an
//   `Asked` of kind `nothing`. A wait that goes on after a key it refused (the answer prompt) is
//   asked again, so each `asked` of a kind other than `nothing` wants exactly one key.
//   While nothing is asked the game only looks for keys to throw away, or animates: a device that
//   reads keys from a person or a file should give it none then (poll_key_us answering "no key").
// - `Device::told(t)` comes once for each verdict, confirmation, end result and page, in the
//   order a player reads them, before the `asked` of the wait that follows them.
// - Texts are code page 437 bytes, as on the screen (the lowest rank has an é, the order page a
//   pound sign): convert them with cp437.hpp. They carry no padding: the spaces and the "< >"
//   that frame them on the screen are left off.
// - A key is handed over as the byte the game reads (`Key::character`): 'C', '1', 'Q', or Enter
//   (13) for "any key". Letters are taken in either case except where the key says otherwise.

// ---- Asked ----

enum class AskKind : std::uint8_t {
    nothing,            // no wait: between waits, in a pause, while a tone figure plays
    color_or_mono,      // the start-up question: C or M
    sound,              // the start-up question: Y or N
    go_on,              // the start-up question when a game was saved: Y (go on) or N
    any_key,            // the title, the instructions, after a verdict, after the end result
    answer_method,      // 1 (reveal the right answer after a miss) or 2 (do not)
    question,           // an answer 1 to 4, or Q to quit
    quit_confirmation,  // Y quits, anything else goes on with the question
    order_page,         // any key goes on, a lowercase q ends the program
};

// What a key that the wait does not name does.
enum class OtherKeys : std::uint8_t {
    go_on,       // it goes on as any key does (any_key, order_page)
    as_default,  // it counts as `default_key` (the start-up questions, the answer method, quit)
    refused,     // the game sounds its refusal and asks again (question)
};

// A key the wait names, and what it stands for ("Color", an answer's text, "Quit").
struct AskedKey {
    std::uint8_t key;  // as the game reads it; upper case unless only the lower case is taken
    std::string meaning;
    friend bool operator==(const AskedKey&, const AskedKey&) = default;
};

// The three numbers of the question screen's status line as they stand.
struct GameStatus {
    int question = 0;  // the turn, 1 to 100
    int correct = 0;
    int credits = 0;
    friend bool operator==(const GameStatus&, const GameStatus&) = default;
};

// The question on the screen: its status, its one or two lines (the last with its closing
// character, when it has one), and its choices, which are the first two or four of `keys`.
struct AskedQuestion {
    GameStatus status;
    // The status as the screen's header words it: "Question: 3  Correct: 2  Bonus Credits: 20".
    std::string status_line;
    std::vector<std::string> lines;
    friend bool operator==(const AskedQuestion&, const AskedQuestion&) = default;
};

struct Asked {
    AskKind kind = AskKind::nothing;
    std::string heading;         // what the wait is about, when the screen names it
    std::string prompt;          // the prompt as the screen puts it ("Do you want sound ON (Y/N)?")
    std::vector<AskedKey> keys;  // the keys it names, in the screen's order
    OtherKeys others = OtherKeys::go_on;
    std::uint8_t default_key = 0;  // with OtherKeys::as_default: the key every other key counts as
    AskedQuestion question;        // kind question only
    friend bool operator==(const Asked&, const Asked&) = default;
};

// ---- Told ----

// A page of prose: a title (may be empty) and its paragraphs in reading order. An address or a
// list entry is a paragraph of its own.
struct ToldPage {
    std::string title;
    std::vector<std::string> paragraphs;
    friend bool operator==(const ToldPage&, const ToldPage&) = default;
};

// The judgement of an answer: the verdict, then the bonus fact after a right answer, or the right
// answer after a wrong one when the player chose to see it; the status as it stands after it.
struct ToldVerdict {
    bool right = false;
    std::string verdict;          // "You got it right!"
    std::string bonus_fact;       // empty after a wrong answer
    std::string revealed_title;   // "THE CORRECT ANSWER", with revealed_answer; else empty
    std::string revealed_answer;  // empty when not revealed
    GameStatus status;
    friend bool operator==(const ToldVerdict&, const ToldVerdict&) = default;
};

// The end of a game: its headline, the points and the rank they earn, the line that says both,
// and the notice of a game played with the auto-answer key (empty otherwise).
struct ToldEnd {
    bool completed = false;  // all 100 questions put
    std::string headline;
    int points = 0;
    std::string rank;
    std::string rank_line;
    std::string notice;
    friend bool operator==(const ToldEnd&, const ToldEnd&) = default;
};

// A line the game says on its own: the answer method's confirmation, a notice at start-up.
struct ToldNotice {
    std::string text;
    friend bool operator==(const ToldNotice&, const ToldNotice&) = default;
};

using Told = std::variant<ToldPage, ToldVerdict, ToldEnd, ToldNotice>;

// A text as drawn, without the spaces that pad it on the screen.
inline std::string words_of(std::string_view drawn) {
    const auto first = drawn.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = drawn.find_last_not_of(' ');
    return std::string(drawn.substr(first, last - first + 1));
}

}  // namespace oq::console
