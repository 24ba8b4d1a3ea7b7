// The scripted device: virtual time, keys that arrive when a player would type them, failures
// that explain themselves.
#include "console/scripted/scripted_device.hpp"

#include <gtest/gtest.h>

#include "console_fixture.hpp"

namespace oq::console::testing {
namespace {

class ScriptedDeviceTest : public ::testing::Test, public ConsoleFixture {
  protected:
    void flush() {
        while (con.key_pressed()) con.read_key();
    }
    std::uint8_t wait_for_key() {
        while (!con.key_pressed()) {
        }
        return con.read_key();
    }
};

TEST_F(ScriptedDeviceTest, AFlushBeforeAPromptDoesNotSwallowTheNextKey) {
    device.keys().after_wait(200, 'a').after_wait(200, 'b');
    flush();
    con.delay(5000);  // a long pause between the flush and the next one
    flush();
    EXPECT_EQ(wait_for_key(), 'a');
    const Millis first = device.now();
    EXPECT_EQ(con.read_key(), 'b');  // a blocking read waits 200 ms for it
    EXPECT_EQ(device.now(), first + 200);
}

TEST_F(ScriptedDeviceTest, KeysAtAFixedTimeArriveDuringDelaysAndCanBeFlushed) {
    device.keys().at(100, 'x').at(2000, 'y');
    con.delay(500);
    flush();
    EXPECT_EQ(con.read_key(), 'y');
    EXPECT_EQ(device.now(), 2000);
}

TEST_F(ScriptedDeviceTest, BusyWaitingAdvancesTheClock) {
    device.keys().at(1000, 'k');
    int polls = 0;
    while (!con.key_pressed()) ++polls;
    EXPECT_EQ(device.now(), 1000);
    // With nothing drawn, the waits grow, so a second of waiting is far fewer than 1000 polls.
    EXPECT_LT(polls, 200);
    EXPECT_GT(polls, 10);
}

TEST_F(ScriptedDeviceTest, WaitingWithAnEmptyScriptFailsWithTheScreen) {
    con.write_text("Press any key");
    try {
        con.read_key();
        FAIL() << "read_key returned without a key";
    } catch (const ScriptExhausted& e) {
        EXPECT_NE(std::string(e.what()).find("Press any key"), std::string::npos) << e.what();
    }
}

TEST_F(ScriptedDeviceTest, ScreenIsWhatWasPresentedAtTheLastWait) {
    con.write_text("\x82t\xe9");             // code page 437 bytes
    EXPECT_EQ(device.text(1, 1, 3), "   ");  // not shown until the program waits
    con.delay(1);
    EXPECT_EQ(device.text(1, 1, 3), "\u00e9t\u0398");
    EXPECT_EQ(device.row(1).size(), std::string("\u00e9t\u0398").size() + 77);
}

}  // namespace
}  // namespace oq::console::testing
