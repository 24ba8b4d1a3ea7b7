// The console's waiting rules on the scripted device's virtual clock: for each situation, when the
// changed screen is shown and how long the program waits; deadlines that keep chained pauses to
// their length when sleeps oversleep; the answer to a key shown before its click; the blink.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/scripted/scripted_device.hpp"

namespace oq::console::testing {
namespace {

constexpr CursorShape kNoCursor{0x20, 0};

// The scripted device, noting the moment of every frame and whether the speaker or a frame came
// first. Its sleeps can be made to overrun by a fixed time, as sleeps on a loaded machine do.
class TimedDevice : public ScriptedDevice {
  public:
    void present(const Frame& frame) override {
        frame_times.push_back(now());
        events.push_back("frame " + std::string(1, static_cast<char>(frame.at(30, 10).ch)));
        ScriptedDevice::present(frame);
    }
    void speaker_at(int freq_hz, Micros meant_us) override {
        events.push_back("speaker " + std::to_string(freq_hz));
        meant_ms.push_back(meant_us / 1000);
        ScriptedDevice::speaker_at(freq_hz, meant_us);
    }
    void sleep_us(Micros duration_us) override {
        ScriptedDevice::sleep_us(duration_us + oversleep_ms * 1000);
    }

    std::vector<Millis> frame_times;
    std::vector<std::string> events;
    std::vector<Millis> meant_ms;  // the moments speaker changes were meant for
    Millis oversleep_ms = 0;
};

void draw(Console& con, char c) {
    con.goto_xy(30, 10);
    con.write_char(static_cast<std::uint8_t>(c));
}

// Two empty key tests make a polling loop; then A shows at once and its 5 ms pause is waited for,
// while B's pause ends before B's frame is due.
void two_short_pauses_in_a_polling_loop(Console& con) {
    con.key_pressed();
    con.key_pressed();
    draw(con, 'A');
    con.delay(5);
    draw(con, 'B');
    con.delay(5);
}

struct Situation {
    const char* name;
    // Runs once a key has reached the program at 100 ms; the screen as it started was shown at 0.
    std::function<void(Console&)> run;
    std::vector<Millis> frames;  // the moments of the frames shown from then on
    Millis ends_at;
};

TEST(Pacing, EachSituationShowsTheScreenAndWaitsAsItsRuleSays) {
    const Situation situations[] = {
        {"key read: the changed screen at once, then it waits for the key",
         [](Console& con) {
             draw(con, 'A');
             con.read_key();
         },
         {100},
         300},
        {"first key test after a key: the answer at once, and it only looks",
         [](Console& con) {
             draw(con, 'A');
             con.key_pressed();
         },
         {100},
         101},
        {"key test in a loop that draws without pausing: it waits until the next frame is due "
         "(B still answers the key: the program has not waited since)",
         [](Console& con) {
             for (char c : std::string("ABC")) {
                 draw(con, c);
                 con.key_pressed();
             }
         },
         {100, 101, 117},
         117},
        {"key test in a loop that pauses: it only looks; a frame not yet due is shown at its "
         "due moment in a pause that lasts longer than a frame after it",
         [](Console& con) {
             draw(con, 'A');
             con.delay(15);
             draw(con, 'B');
             con.key_pressed();  // 16 ms after the last frame: held
             con.delay(40);
         },
         {100, 116},
         156},
        {"... and when a short pause ends, rather than waking up for it",
         [](Console& con) {
             draw(con, 'A');
             con.delay(15);
             draw(con, 'B');
             con.key_pressed();
             con.delay(15);
         },
         {100, 131},
         131},
        {"key test in a loop that draws nothing: it waits 0 (only looks), 1, 2, 4, 8 ms",
         [](Console& con) {
             for (int i = 0; i < 5; ++i) con.key_pressed();
         },
         {},
         100 + 1 + 1 + 2 + 4 + 8},
        {"pause inside a polling loop: the key ends it",
         [](Console& con) {
             con.key_pressed();
             con.key_pressed();
             con.delay(500);
         },
         {},
         300},
        {"... a pause there that ends before a frame is due runs on: the next wait covers it",
         [](Console& con) { two_short_pauses_in_a_polling_loop(con); },
         {102},
         107},
        {"... and a speaker change after it waits for its deadline",
         [](Console& con) {
             two_short_pauses_in_a_polling_loop(con);
             con.tone(500);
         },
         {102},
         112},
        {"plain delay: the changed screen at once, and the key does not end it",
         [](Console& con) {
             draw(con, 'A');
             con.delay(500);
         },
         {100},
         600},
    };
    for (const Situation& s : situations) {
        TimedDevice device;
        Console con(device);
        con.set_cursor_shape(kNoCursor);
        device.keys().at(100, 'x').at(300, 'y');
        con.read_key();
        ASSERT_EQ(device.frame_times, std::vector<Millis>{0}) << s.name;
        device.frame_times.clear();
        s.run(con);
        EXPECT_EQ(device.frame_times, s.frames) << s.name;
        EXPECT_EQ(device.now(), s.ends_at) << s.name;
    }
}

struct Chain {
    const char* name;
    Millis oversleep_ms;
    std::function<void(Console&)> run;
    Millis lasts_ms;  // from the first speaker change (or the start) to the end
};

// Every sleep here overruns: chained pauses count from the previous deadline, so only the last
// overrun shows in the whole; after drawing, a key test or a long stall they count from now.
TEST(Pacing, ChainedPausesKeepTheirLengthWhenSleepsOverrun) {
    const Chain chains[] = {
        {"a tone figure: eleven steps of 5 to 15 ms", 1,
         [](Console& con) {
             for (int k = 5; k <= 15; ++k) {
                 con.tone(k * k * k / 3);
                 con.delay(k);
             }
             con.silence();
         },
         110 + 1},
        {"the click and its rest", 1,
         [](Console& con) {
             con.tone(350);
             con.delay(40);
             con.silence();
             con.delay(50);
         },
         90 + 1},
        {"drawing between two pauses", 1,
         [](Console& con) {
             con.delay(10);
             draw(con, 'A');
             con.delay(10);
         },
         2 * (10 + 1)},
        {"a key test between two pauses", 1,
         [](Console& con) {
             con.delay(10);
             con.key_pressed();
             con.delay(10);
         },
         2 * (10 + 1) + 1},
        {"a stall far beyond the deadline", 150,
         [](Console& con) {
             con.delay(10);
             con.delay(10);
         },
         2 * (10 + 150)},
    };
    for (const Chain& c : chains) {
        TimedDevice device;
        Console con(device);
        con.delay(0);  // the screen as it starts
        device.oversleep_ms = c.oversleep_ms;
        const Millis start = device.now();
        c.run(con);
        EXPECT_EQ(device.now() - start, c.lasts_ms) << c.name;
    }
}

// A device that schedules its sound ahead (the browser's) learns when each change was meant: the
// running total of the figure's pauses, however late each sleep woke.
TEST(Pacing, SpeakerChangesInAFigureAreMeantForTheirDeadlines) {
    TimedDevice device;
    Console con(device);
    con.delay(0);
    device.oversleep_ms = 3;
    const Millis start = device.now();
    for (int k : {5, 6, 7}) {
        con.tone(1000 + k);
        con.delay(k);
    }
    con.silence();
    for (Millis& t : device.meant_ms) t -= start;
    EXPECT_EQ(device.meant_ms, (std::vector<Millis>{0, 5, 11, 18}));
    // A change long after the figure, once the program has drawn, is meant for when it is made.
    draw(con, 'B');
    con.delay(200);
    device.oversleep_ms = 0;
    draw(con, 'C');
    con.tone(500);
    EXPECT_EQ(device.meant_ms.back(), device.now());
}

TEST(Pacing, TheAnswerToAKeyIsShownBeforeItsClick) {
    TimedDevice device;
    Console con(device);
    con.set_cursor_shape(kNoCursor);
    device.keys().at(200, '1');
    // The answer prompt: a glyph every 15 ms until the key; then its echo and the click.
    do {
        con.delay(15);
        draw(con, '#');
    } while (!con.key_pressed());
    con.read_key();
    EXPECT_FALSE(con.key_pressed());  // typed-ahead keys are thrown away
    device.events.clear();
    draw(con, '1');
    con.tone(350);
    EXPECT_EQ(device.events, (std::vector<std::string>{"frame 1", "speaker 350"}));
    EXPECT_LE(device.frame_times.back() - 200, 2) << "the frame rate does not hold the echo back";
}

// The bell is the console's own tone and pause: the text before it is on screen when it sounds,
// and a frame drawn after it waits out its 100 ms like any other.
TEST(Pacing, TheBellSoundsAfterItsTextIsShownAndLastsItsPause) {
    TimedDevice device;
    Console con(device);
    con.set_cursor_shape(kNoCursor);
    device.keys().at(200, '1');
    con.read_key();
    device.events.clear();
    draw(con, 'A');
    con.write_char(7);
    draw(con, 'B');
    con.delay(50);
    EXPECT_EQ(device.events,
              (std::vector<std::string>{"frame A", "speaker 800", "speaker 0", "frame B"}));
    EXPECT_EQ(device.frame_times, (std::vector<Millis>{0, 200, 300}));
}

// The scripted device drawing the blink's halves, noting each frame's moment and half, and how
// often a wait woke.
class BlinkingDevice : public ScriptedDevice {
  public:
    void present(const Frame& frame) override {
        frames.push_back(std::to_string(now()) + (frame.blink_shown ? " glyphs" : " -") +
                         (frame.cursor_shown ? " cursor" : " -"));
        ScriptedDevice::present(frame);
    }
    void sleep_us(Micros duration_us) override {
        ++sleeps;
        ScriptedDevice::sleep_us(duration_us);
    }
    std::vector<std::string> frames;
    int sleeps = 0;
};

struct BlinkCase {
    const char* name;
    Device::BlinkDrawn drawn;
    Cell cell;  // at the top left
    CursorShape cursor;
    std::vector<std::string> frames;  // during a pause of 500 ms from 0
};

// At 70 display frames a second, the glyphs' halves last 16 of them (228.6 ms) and the cursor's 8
// (114.3 ms); the frames are noted in the whole ms each turn falls in.
TEST(Pacing, TheBlinkTurnsAtTheVgaRatesAndNothingElseWakes) {
    const CursorShape underline{6, 7}, none{0x20, 0};
    const Cell blinking{'*', 0x8F}, plain{' ', 0x07};
    const BlinkCase cases[] = {
        {"blinking glyphs",
         {},
         blinking,
         none,
         {"0 glyphs cursor", "228 - cursor", "457 glyphs cursor"}},
        {"a cursor",
         {},
         plain,
         underline,
         {"0 glyphs cursor", "114 glyphs -", "228 glyphs cursor", "342 glyphs -",
          "457 glyphs cursor"}},
        {"both, on one clock",
         {},
         blinking,
         underline,
         {"0 glyphs cursor", "114 glyphs -", "228 - cursor", "342 - -", "457 glyphs cursor"}},
        {"a cursor the device blinks itself",
         {.glyphs = true, .cursor = false},
         plain,
         underline,
         {"0 glyphs cursor"}},
        {"blinking glyphs on a device that draws no blink",
         {false, false},
         blinking,
         none,
         {"0 glyphs cursor"}},
        {"nothing blinks: the cursor is hidden", {}, plain, none, {"0 glyphs cursor"}},
        {"blank cells that blink look the same in both halves",
         {},
         {' ', 0x8F},
         none,
         {"0 glyphs cursor"}},
        {"so does a glyph that blinks in its background's colour",
         {},
         {'*', 0x91},
         none,
         {"0 glyphs cursor"}},
    };
    for (const BlinkCase& c : cases) {
        BlinkingDevice device;
        device.draw_blink(c.drawn);
        Console con(device);
        con.set_cursor_shape(c.cursor);
        con.put_cell(1, 1, c.cell);
        con.delay(500);
        EXPECT_EQ(device.frames, c.frames) << c.name;
        EXPECT_EQ(device.sleeps, static_cast<int>(c.frames.size())) << c.name << ": wake-ups";
        EXPECT_EQ(device.now(), 500) << c.name;
    }
}

// Nothing turns the blink once the program has ended: its last picture shows what it wrote.
TEST(Pacing, TheLastPictureShowsTheBlinkingGlyphs) {
    BlinkingDevice device;
    device.draw_blink({});
    Console con(device);
    const int code = con.run([&] {
        con.set_cursor_shape({0x20, 0});
        con.put_cell(1, 1, Cell{'*', 0x8F});
        con.delay(300);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(device.frames,
              (std::vector<std::string>{"0 glyphs cursor", "228 - cursor", "300 glyphs cursor"}));
}

}  // namespace
}  // namespace oq::console::testing
