// How the console model serves the game's polling loops: how many empty key tests a wait on the
// keyboard amounts to, how often a loop that draws gets a frame, and that the answer to a key is
// presented before any wait for the next frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "console/console.hpp"
#include "console/scripted/scripted_device.hpp"

namespace oq::console::testing {
namespace {

// The scripted device, noting the virtual moment of every frame presented and counting the
// waits that would wake a real device.
class TimedDevice : public ScriptedDevice {
  public:
    void present(const Frame& frame) override {
        frame_times.push_back(now());
        ScriptedDevice::present(frame);
    }
    std::optional<Key> poll_key_us(Micros wait_us) override {
        if (wait_us != 0) ++waits;
        return ScriptedDevice::poll_key_us(wait_us);
    }
    void sleep_us(Micros duration_us) override {
        if (duration_us > 0) ++waits;
        ScriptedDevice::sleep_us(duration_us);
    }
    std::vector<Millis> frame_times;
    int waits = 0;
};

constexpr CursorShape kNoCursor{0x20, 0};

struct LoopRun {
    int empty_tests = 0;
    Millis ended_at = 0;
    int frames = 0;
    int waits = 0;
};

enum class Loop { stirring, redrawing, pausing };

const char* name(Loop loop) {
    switch (loop) {
        case Loop::stirring:
            return "stirring";
        case Loop::redrawing:
            return "redrawing";
        case Loop::pausing:
            return "pausing";
    }
    return "?";
}

// The game's three kinds of polling loop, until a key arrives at `key_at`: one that draws
// nothing (the start-up questions stir the random source), one that redraws at every test (the
// flashing line), one that pauses 15 ms and draws a glyph (the answer prompt).
LoopRun run_loop(Loop loop, Millis key_at) {
    TimedDevice device;
    Console con(device);
    device.keys().at(key_at, 'k');
    con.set_cursor_shape(kNoCursor);  // as on the game's screens that animate
    con.delay(0);                     // the screen as it starts is shown; the loop begins at time 0
    LoopRun run;
    std::uint8_t colour = 1;
    for (;;) {
        if (loop == Loop::redrawing) con.put_cell(1, 1, Cell{'#', colour++});
        if (loop == Loop::pausing) {
            con.goto_xy(30, 10);
            con.delay(15);
            con.write_char(static_cast<std::uint8_t>(220 + colour++ % 4));
        }
        if (con.key_pressed()) break;
        ++run.empty_tests;
    }
    run.ended_at = device.now();
    run.frames = device.frames_presented();
    run.waits = device.waits;
    EXPECT_EQ(con.read_key(), 'k');
    return run;
}

struct LoopCase {
    Loop loop;
    Millis key_at;
    int empty_tests;
    Millis ended_at;
    int frames;
};

// The counts and moments are those of a loop whose empty key tests wait 1, 2, 4 and 8 ms and then
// 16 ms each when it draws nothing, and from the second test on until the next frame is due when
// it draws without a pause (60 frames a second, 16.7 ms apart; the scripted device counts at
// least 1 ms for a test that only looks): the game's random stirring and its pace depend on them,
// however the model waits in fact. A loop that pauses 15 ms keeps its own pace, and its frames
// go out at most 60 times a second, at the end of a pause once due: every other pause, and the
// pause between two frames runs on, so the device wakes only for the frames.
TEST(PollingLoop, EmptyKeyTestsGrowWithTheTimeWaitedAndFramesKeepTheirPace) {
    const LoopCase cases[] = {
        {Loop::stirring, 0, 0, 0, 1},        {Loop::stirring, 5, 3, 5, 1},
        {Loop::stirring, 16, 4, 16, 1},      {Loop::stirring, 17, 5, 17, 1},
        {Loop::stirring, 40, 6, 40, 1},      {Loop::stirring, 100, 10, 100, 1},
        {Loop::stirring, 1000, 66, 1000, 1}, {Loop::stirring, 1040, 68, 1040, 1},
        {Loop::stirring, 1041, 69, 1041, 1}, {Loop::stirring, 5000, 316, 5000, 1},
        {Loop::redrawing, 0, 0, 0, 1},       {Loop::redrawing, 5, 1, 5, 1},
        {Loop::redrawing, 100, 6, 100, 6},   {Loop::redrawing, 1000, 60, 1000, 60},
        {Loop::pausing, 0, 0, 15, 1},        {Loop::pausing, 5, 0, 15, 1},
        {Loop::pausing, 100, 7, 100, 4},     {Loop::pausing, 1000, 65, 1000, 33},
    };
    for (const LoopCase& c : cases) {
        const LoopRun run = run_loop(c.loop, c.key_at);
        EXPECT_EQ(run.empty_tests, c.empty_tests) << name(c.loop) << ", key at " << c.key_at;
        EXPECT_EQ(run.ended_at, c.ended_at) << name(c.loop) << ", key at " << c.key_at;
        EXPECT_EQ(run.frames, c.frames) << name(c.loop) << ", key at " << c.key_at;
        if (c.loop == Loop::pausing && c.key_at >= 100) {
            EXPECT_LE(run.waits, run.frames + 1) << "key at " << c.key_at;
        }
    }
}

TEST(PollingLoop, TheFirstFrameAndTheAnswerToAKeyGoOutAtOnce) {
    TimedDevice device;
    Console con(device);
    con.set_cursor_shape(kNoCursor);
    device.keys().at(90, '1');
    con.write_text("Which answer do you choose:");
    EXPECT_FALSE(con.key_pressed());
    ASSERT_EQ(device.frame_times.size(), 1u);
    EXPECT_EQ(device.frame_times[0], 0);

    // The answer prompt's loop: the key arrives during a pause, a few ms after a frame.
    do {
        con.goto_xy(30, 10);
        con.delay(15);
        con.write_char(220);
    } while (!con.key_pressed());
    EXPECT_EQ(con.read_key(), '1');
    con.goto_xy(30, 10);
    con.write_char('1');
    const Millis answered_at = device.now();
    const Millis last_frame = device.frame_times.back();
    EXPECT_LT(answered_at - last_frame, 16) << "the key came within a frame's time";
    EXPECT_FALSE(con.key_pressed());  // the game throws away keys typed ahead
    EXPECT_EQ(device.frame_times.back(), answered_at);
    EXPECT_EQ(device.now(), answered_at + 1) << "that key test only looked";
    EXPECT_EQ(device.screen().cells[9 * kScreenWidth + 29].ch, '1');
}

}  // namespace
}  // namespace oq::console::testing
