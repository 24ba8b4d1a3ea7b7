// The plain edition in a dumb terminal, as Emacs's shell or a screen reader's console runs it:
// the lines it prints are the ones the plain device prints for the same saved game, and those
// say what the game's own screen shows at each question.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/plain/plain_device.hpp"
#include "console/scripted/memory_save_store.hpp"
#include "engine/run_game.hpp"
#include "memory_ports.hpp"
#include "piped_game.hpp"
#include "pty/player_session.hpp"
#include "screens/question_layout.hpp"

namespace oq::testing {
namespace {

using console::Frame;
using console::plain::PlainDevice;
using console::plain::testing::MemoryPorts;

// The plain device keeping the screen the game draws, which it never shows.
class WatchedDevice final : public PlainDevice {
  public:
    using PlainDevice::PlainDevice;
    void present(const Frame& frame) override { shown = frame; }
    Frame shown;
};

// Ports that note, at every line read, what had been printed and what the screen held.
class RecordingPorts final : public MemoryPorts {
  public:
    using MemoryPorts::MemoryPorts;
    std::optional<console::Key> read_line_key() override {
        if (device != nullptr) reads.push_back({written, device->shown});
        return MemoryPorts::read_line_key();
    }
    struct Read {
        std::string printed;
        Frame screen;
    };
    const WatchedDevice* device = nullptr;
    std::vector<Read> reads;
};

const game::StartupAnswers kColourSilent{true, false, false};

// A row of the screen as text, without the blank cells around it.
std::string row_text(const Frame& frame, int y, int from = 2, int to = 79) {
    std::string cp437;
    for (int x = from; x <= to; ++x) {
        const std::uint8_t c = frame.at(x, y).ch;
        cp437 += console::is_blank_glyph(c) ? ' ' : static_cast<char>(c);
    }
    const auto first = cp437.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return console::cp437_to_utf8(cp437.substr(first, cp437.find_last_not_of(' ') - first + 1));
}

std::string screen_text(const Frame& frame) {
    std::string text;
    for (int y = 1; y <= console::kScreenHeight; ++y) text += row_text(frame, y, 1, 80) + "\n";
    return text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The question the printed lines end on, checked against the screen: its status against row 2,
// its text against rows 6 and 7 (a one-line question stands on row 7), each choice against its
// row.
void expect_question_as_on_screen(const RecordingPorts::Read& read) {
    const std::vector<std::string> printed = lines_of(read.printed);
    auto status = std::find_if(printed.rbegin(), printed.rend(),
                               [](const std::string& l) { return l.starts_with("Question "); });
    ASSERT_NE(status, printed.rend()) << read.printed;
    const auto at = status.base() - 1;
    int turn = 0, correct = 0, credits = 0;
    ASSERT_EQ(
        std::sscanf(at->c_str(), "Question %d. Correct %d. Credits %d.", &turn, &correct, &credits),
        3)
        << *at;
    const Frame& screen = read.screen;
    const auto number_at = [&](const game::StatusField& field) {
        // Three digits wide, from the number's column.
        const std::string digits =
            row_text(screen, game::kStatusRow, field.number_column, field.number_column + 2);
        int n = -1;
        std::from_chars(digits.data(), digits.data() + digits.size(), n);
        return n;
    };
    EXPECT_EQ(number_at(game::kTurnField), turn) << screen_text(screen);
    EXPECT_EQ(number_at(game::kCorrectField), correct);
    EXPECT_EQ(number_at(game::kCreditsField), credits);

    std::string text = row_text(screen, game::kQuestionRows[0]);
    if (const std::string second = row_text(screen, game::kQuestionRows[1]); !second.empty()) {
        text += (text.empty() ? "" : " ") + second;
    }
    EXPECT_EQ(*(at + 1), text);
    int choice = 0;
    for (auto line = at + 2; line != printed.end() && line->size() > 3 && (*line)[1] == ')';
         ++line, ++choice) {
        EXPECT_EQ(line->substr(3), row_text(screen, game::kAnswerRows[choice], game::kAnswerColumn))
            << *line;
    }
    EXPECT_GE(choice, 2);
}

TEST(DumbTerminal, PrintsTheLinesOfThePlainDeviceAndTheyTellWhatTheScreenShows) {
    // A game left after its first answer: its saved text holds the random order from there on,
    // so every run that goes on with it meets the same questions.
    console::MemorySaveStore saves;
    {
        MemoryPorts ports({"", "", "1", "", "k", ""});
        PlainDevice device(ports);
        ASSERT_EQ(game::run_game(device, kColourSilent, {}, &saves), 255);
    }
    ASSERT_TRUE(saves.saved);
    const std::string saved = *saves.saved;
    const std::vector<std::string> answers = {"y", "1", "",  "2", "", "1", "",
                                              "2", "",  "q", "y", "", ""};

    RecordingPorts ports({answers.begin(), answers.end()});
    WatchedDevice device(ports);
    ports.device = &device;
    EXPECT_EQ(game::run_game(device, kColourSilent, {}, &saves), 0);
    device.finish();
    int questions = 0;
    for (const RecordingPorts::Read& read : ports.reads) {
        if (!read.printed.ends_with("or Q to quit):\n")) continue;
        SCOPED_TRACE(read.printed.substr(read.printed.rfind("Question ")));
        expect_question_as_on_screen(read);
        ++questions;
    }
    EXPECT_EQ(questions, 5);

    // The real program, in a terminal that cannot move its cursor, going on with the same game.
    StateHome state;
    const auto folder = state.path() / "orbitalquiz";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    std::ofstream(folder / "saved-game", std::ios::binary) << saved;
    SessionOptions options;
    // Without the terminal's echo, the lines typed stay out of what is compared.
    options.argv = {"/bin/sh", "-c", "stty -echo && exec \"$0\" --color --no-sound",
                    ORBITALQUIZ_PATH};
    options.term = "dumb";
    options.env = {{"XDG_STATE_HOME", state.path().string()}};
    PlayerSession session(options);
    ASSERT_TRUE(session.wait_for_text("Go on with the game")) << session.output();
    std::string typed;
    for (const std::string& line : answers) typed += line + "\n";
    session.press(typed);
    const auto status = session.wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    std::string shown = session.output();
    std::erase(shown, '\r');
    EXPECT_EQ(shown,
              "orbitalquiz: plain text (TERM=dumb); the full screen needs a terminal like xterm\n" +
                  ports.written);
}

}  // namespace
}  // namespace oq::testing
