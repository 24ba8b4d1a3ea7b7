// The checked game: a scripted device that watches the closing screens, and the rules every turn
// must leave intact.
#include "checked_game.hpp"

#include <cstdlib>
#include <sstream>
#include <string_view>

#include "console/cp437.hpp"
#include "console/scripted/memory_save_store.hpp"
#include "console/scripted/scripted_device.hpp"
#include "engine/game_state.hpp"
#include "engine/run_game.hpp"
#include "engine/saving.hpp"

namespace oq::reliability {
namespace {

using console::Cell;
using console::Frame;
using console::kScreenWidth;

constexpr int kStartCredits = 20;
constexpr int kMaxCredits = 30;  // 20 plus one for each tenth of 100 right answers
constexpr int kBonusEvery = 10;
constexpr int kQuestions = 100;

constexpr std::uint8_t kTopLeft = 213, kTopRight = 184, kBottomLeft = 212, kBottomRight = 190;
constexpr std::uint8_t kHorizontal = 205;
// The frame's colours: green on blue, or black on grey in monochrome.
constexpr console::Attribute kFrameColour = 0x12;
constexpr console::Attribute kFrameMono = 0x70;

constexpr std::string_view kEndPrompt = "< Press any key to end game. >";
constexpr std::string_view kQuestionLabel = "Your question:";

std::string frame_text(const Frame& frame) {
    std::string out;
    for (int y = 1; y <= console::kScreenHeight; ++y) {
        for (int x = 1; x <= kScreenWidth; ++x) {
            console::append_utf8(out, console::cp437_to_unicode(frame.at(x, y).ch));
        }
        out += '\n';
    }
    return out;
}

std::string ascii_at(const Frame& frame, int x, int y, int len) {
    std::string out;
    for (int i = 0; i < len; ++i) out += static_cast<char>(frame.at(x + i, y).ch);
    return out;
}

// A scripted device that notes what the player saw of the play and of the end-of-game screen.
class WatchedDevice : public console::ScriptedDevice {
  public:
    using ScriptedDevice::ScriptedDevice;

    void present(const Frame& frame) override {
        ScriptedDevice::present(frame);
        if (!end_seen_ && ascii_at(frame, 26, 22, kEndPrompt.size()) == kEndPrompt) {
            end_seen_ = true;
            completed_ = ascii_at(frame, 1, 5, kScreenWidth).find("completed") != std::string::npos;
            credits_shown_ = std::atoi(ascii_at(frame, 77, 2, 3).c_str());
        }
        if (ascii_at(frame, 34, 5, kQuestionLabel.size()) == kQuestionLabel) play_seen_ = true;
    }

    bool end_seen_ = false;
    bool completed_ = false;
    int credits_shown_ = -1;
    bool play_seen_ = false;
};

// The rules of play, checked after every turn.
class TurnChecker {
  public:
    explicit TurnChecker(const console::MemorySaveStore& saves) : saves_(saves) {}

    void check(const game::Game& game) {
        ++turns_;
        const game::GameState& s = game.state;
        const int asked = s.questions_asked;
        const int right = s.correct_count;
        expect(asked == turns_, "questions_asked counts the turns");
        expect(asked >= 1 && asked <= kQuestions, "questions_asked is 1..100");
        expect(static_cast<int>(s.asked.count()) == asked,
               "questions_asked equals the number of questions in asked");
        expect(!s.asked.test(0), "question 0 is never asked");
        expect(s.current_question >= 1 && s.current_question <= kQuestions &&
                   s.asked.test(static_cast<std::size_t>(s.current_question)),
               "the question on screen is one of those asked");
        expect(right >= 0 && right <= asked, "correct_count is 0..questions_asked");
        expect(s.credits >= 1 && s.credits <= kMaxCredits, "credits are 1..30 when a turn begins");
        expect(s.credits == kStartCredits - (asked - right) + right / kBonusEvery,
               "credits are 20, less one per wrong answer, plus one per ten right ones");
        expect(!was_assisted_ || s.assisted, "assisted, once set, stays set");
        was_assisted_ = s.assisted;
        expect(game.windows.open_count() == 0, "no pop-up window is left open after a turn");
        check_frame(game, s.color_mode);
        check_status(game.con.frame(), s);
        check_save(game);
        if (!failures_.empty()) throw InvariantBroken(report(game.con.frame()));
    }

    int turns() const { return turns_; }

  private:
    void expect(bool holds, const char* rule) {
        if (!holds) failures_.push_back(rule);
    }

    // Rows 1 and 25 hold the frame's top and bottom lines in the frame colour: a write into the
    // bottom-right cell would have scrolled them away, a window left behind would cover them.
    void check_frame(const game::Game& game, bool colour) {
        const Frame& frame = game.con.frame();
        const console::Attribute attr = colour ? kFrameColour : kFrameMono;
        bool intact = true;
        for (int x = 1; x <= kScreenWidth; ++x) {
            const bool edge_left = x == 1, edge_right = x == kScreenWidth;
            const std::uint8_t top = edge_left ? kTopLeft : edge_right ? kTopRight : kHorizontal;
            const std::uint8_t bottom = edge_left    ? kBottomLeft
                                        : edge_right ? kBottomRight
                                                     : kHorizontal;
            intact = intact && frame.at(x, 1) == Cell{top, attr} &&
                     frame.at(x, console::kScreenHeight) == Cell{bottom, attr};
        }
        expect(intact, "rows 1 and 25 hold the frame");
    }

    // The status row shows the three numbers of the state.
    void check_status(const Frame& frame, const game::GameState& s) {
        auto shows = [&](int x, int value) {
            return std::atoi(ascii_at(frame, x, 2, 3).c_str()) == value;
        };
        expect(shows(39, s.questions_asked) && shows(55, s.correct_count) && shows(77, s.credits),
               "the status row shows the turn, the right answers and the credits");
    }

    // The game is saved as the turn left it, and read back the same; after the hundredth answer
    // the game is over and nothing is kept.
    void check_save(const game::Game& game) {
        if (game.state.questions_asked == kQuestions) {
            expect(!saves_.saved, "no save is kept once the last question is answered");
            return;
        }
        const auto loaded =
            saves_.saved ? game::read_saved_game(*saves_.saved) : game::LoadedGame{};
        expect(loaded.game && *loaded.game == game::snapshot(game, false),
               "the save holds the game as the turn left it");
    }

    std::string report(const Frame& frame) const {
        std::ostringstream out;
        out << "after turn " << turns_ << ":";
        for (const char* f : failures_) out << "\n  broken: " << f;
        out << "\nscreen:\n" << frame_text(frame);
        return out.str();
    }

    const console::MemorySaveStore& saves_;
    int turns_ = 0;
    bool was_assisted_ = false;
    std::vector<const char*> failures_;
};

void script(console::KeyScript& script, const StreamKey& k) {
    if (k.arrival == StreamKey::Arrival::with_previous) {
        // An absolute time already past: it arrives at the same moment as the key before it.
        if (k.is_break) {
            script.ctrl_break_at(0);
        } else {
            script.at(0, k.key);
        }
    } else if (k.is_break) {
        script.ctrl_break_after_wait(k.wait_ms);
    } else {
        script.after_wait(k.wait_ms, k.key);
    }
}

Ending classify(const WatchedDevice& dev, int exit_code) {
    if (exit_code == 255) return Ending::ctrl_break;
    if (!dev.end_seen_) return Ending::q_before_play;
    if (dev.completed_) return Ending::completed;
    return dev.credits_shown_ == 0 ? Ending::credits_exhausted : Ending::quit;
}

// How the game ended must agree with how it was played.
void check_ending(const WatchedDevice& dev, const GameOutcome& outcome, bool save_left) {
    std::vector<const char*> broken;
    if (outcome.exit_code != 0 && outcome.exit_code != 255) broken.push_back("exit code 0 or 255");
    // Only a game broken off with Ctrl-Break is kept to go on with.
    if (save_left && outcome.ending != Ending::ctrl_break)
        broken.push_back("an ended game is not kept");
    switch (outcome.ending) {
        case Ending::q_before_play:
            if (outcome.turns != 0 || dev.play_seen_) {
                broken.push_back("a normal end without an end-of-game screen is q before play");
            }
            break;
        case Ending::completed:
            if (outcome.turns != kQuestions) broken.push_back("a completed game has 100 turns");
            break;
        case Ending::credits_exhausted:
            // Twenty wrong answers at least; the last turn never returns.
            if (outcome.turns < kStartCredits - 1) broken.push_back("credits lost in 20 turns");
            break;
        case Ending::quit:
        case Ending::ctrl_break:
            break;
    }
    if (broken.empty()) return;
    std::ostringstream out;
    out << "at the end (" << ending_name(outcome.ending) << ", exit code " << outcome.exit_code
        << ", " << outcome.turns << " turns):";
    for (const char* b : broken) out << "\n  broken: " << b;
    out << "\nscreen:\n" << frame_text(dev.screen());
    throw InvariantBroken(out.str());
}

}  // namespace

const char* ending_name(Ending ending) {
    switch (ending) {
        case Ending::q_before_play:
            return "q before play";
        case Ending::completed:
            return "completed";
        case Ending::credits_exhausted:
            return "credits exhausted";
        case Ending::quit:
            return "quit";
        case Ending::ctrl_break:
            return "Ctrl-Break";
    }
    return "?";
}

GameOutcome play_checked_game(std::uint64_t seed, std::span<const StreamKey> keys,
                              const game::StartupAnswers& answers) {
    WatchedDevice dev(seed);
    for (const StreamKey& k : keys) script(dev.keys(), k);
    dev.keys().ctrl_break_after_wait(1000);

    console::MemorySaveStore saves;
    TurnChecker checker(saves);
    GameOutcome outcome;
    outcome.exit_code = game::run_game(
        dev, answers, [&](const game::Game& g) { checker.check(g); }, &saves);
    outcome.turns = checker.turns();
    outcome.ending = classify(dev, outcome.exit_code);
    check_ending(dev, outcome, saves.saved.has_value());
    return outcome;
}

}  // namespace oq::reliability
