/*
 * Checks that a minimal program runs and its text reaches the device.
 */
#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/scripted/scripted_device.hpp"

TEST(Smoke, builds) {
    oq::console::ScriptedDevice dev;
    oq::console::Console con(dev);
    EXPECT_EQ(con.run([&] { con.write_text("hi"); }), 0);
    // No wait precedes this, so run() itself must present the text.
    EXPECT_EQ(dev.text(1, 1, 2), "hi");
}
