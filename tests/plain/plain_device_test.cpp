// The plain device's waits: a line is read only for a wait, never for a look; pauses pass on
// the game's clock unless a tone needs them; the end of input is a break, a closed output the
// end of the game.
#include "console/plain/plain_device.hpp"

#include <gtest/gtest.h>

#include "console/plain/pause_rule.hpp"
#include "memory_ports.hpp"

namespace oq::console::plain {
namespace {

using testing::MemoryPorts;

TEST(PlainDevice, ALookNeverReadsALineButAWaitForAKeyDoes) {
    MemoryPorts ports({"2"});
    PlainDevice device(ports);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(device.poll_key_us(0));
    EXPECT_EQ(ports.lines_read, 0);
    EXPECT_EQ(device.poll_key_us(kWaitForever), Key::character('2'));
    EXPECT_EQ(ports.lines_read, 1);
}

TEST(PlainDevice, TheEndOfInputIsABreakOnce) {
    MemoryPorts ports;
    PlainDevice device(ports);
    EXPECT_FALSE(device.poll_key_us(kWaitForever));
    EXPECT_TRUE(device.take_break());
    EXPECT_FALSE(device.take_break());
    EXPECT_TRUE(device.input_ended());
}

TEST(PlainDevice, PausesPassOnTheGamesClockUnlessATonePlays) {
    MemoryPorts ports;
    PlainDevice device(ports);
    device.sleep_us(1'500'000);  // a page held before its prompt
    EXPECT_EQ(device.now_us(), 1'500'000);
    EXPECT_EQ(ports.paused_us, 0);

    device.speaker_at(350, device.now_us());
    device.sleep_us(40'000);  // a click sounds for its length
    device.speaker_at(0, device.now_us());
    device.sleep_us(3'500'000);  // and rests a moment; the rest of the pause is not waited for
    EXPECT_EQ(ports.paused_us, 40'000 + PauseRule::kToneRest);
    EXPECT_EQ(device.now_us(), 1'500'000 + 40'000 + 3'500'000);
    EXPECT_EQ(ports.tones, (std::vector<int>{350, 0}));
}

TEST(PlainDevice, AClosedOutputEndsTheGameAtItsNextWait) {
    MemoryPorts ports({"1"});
    ports.output_closed = true;
    struct Speaking : PlainDevice {
        using PlainDevice::PlainDevice;
        void line(std::string_view text) { say(text); }
    } device(ports);
    device.line("Question 1");
    try {
        device.poll_key_us(kWaitForever);
        FAIL() << "the game went on without a reader";
    } catch (const DeviceClosed& closed) {
        EXPECT_EQ(closed.exit_code, kLostOutputExitCode);
    }
    EXPECT_TRUE(device.output_lost());
    EXPECT_EQ(ports.lines_read, 0);
}

TEST(PlainDevice, AQuestionAskedAgainRepeatsOnlyItsPromptUntilSomethingIsTold) {
    MemoryPorts ports;
    PlainDevice device(ports);
    Asked question;
    question.kind = AskKind::question;
    question.keys = {{'1', "Yes"}, {'2', "No"}, {'Q', "Quit"}};
    question.question.status = {1, 0, 20};
    question.question.lines = {"Is the Kettle on the lowest deck?"};
    const std::string whole =
        "Question 1. Correct 0. Credits 20.\nIs the Kettle on the lowest deck?\n1) Yes\n2) No\n"
        "Your answer (1 or 2, or Q to quit):\n";
    device.asked(question);
    device.asked(Asked{});
    device.asked(question);  // a key refused
    device.told(ToldNotice{"Noted."});
    device.asked(question);
    device.finish();
    EXPECT_EQ(ports.written, whole + "Your answer (1 or 2, or Q to quit):\nNoted.\n" + whole);
}

TEST(PlainDevice, BackFromCtrlZTheWaitsPromptComesAgain) {
    MemoryPorts ports({"2"});
    ports.resume_at_read = 0;
    PlainDevice device(ports);
    Asked any_key;
    any_key.kind = AskKind::any_key;
    any_key.prompt = "Press any key.";
    device.asked(any_key);
    EXPECT_EQ(device.poll_key_us(kWaitForever), Key::character('2'));
    EXPECT_EQ(ports.written, "Press any key. [Enter]\nPress any key. [Enter]\n");
}

TEST(PauseRule, WaitsWhileATone) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, Micros>> speaker;  // changes: frequency at a moment
        Micros now, length, waited;
    };
    const Case cases[] = {
        {"nothing ever sounded", {}, 0, 500, 0},
        {"silence with sound off starts no rest", {{0, 0}}, 10, 500, 0},
        {"a tone sounds", {{400, 0}}, 10, 99'000, 99'000},
        {"the rest after a tone", {{400, 0}, {0, 50'000}}, 80'000, 1'000'000, 70'000},
        {"long after a tone", {{400, 0}, {0, 50'000}}, 900'000, 1'000, 0},
    };
    for (const Case& c : cases) {
        PauseRule rule;
        for (const auto& [freq, at] : c.speaker) rule.speaker_changed(freq, at);
        EXPECT_EQ(rule.waited_part(c.now, c.length), c.waited) << c.name;
    }
}

}  // namespace
}  // namespace oq::console::plain
