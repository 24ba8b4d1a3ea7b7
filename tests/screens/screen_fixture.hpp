// Runs single screens on a game built over a scripted device that keeps every frame it was shown,
// so a test can look at the screen as it was at any virtual moment.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/scripted/scripted_device.hpp"
#include "console/windows.hpp"
#include "engine/game_state.hpp"

namespace oq::game::screen_testing {

using console::Frame;
using console::Millis;

// The scripted device, plus a copy of every frame presented and when.
class RecordingDevice : public console::ScriptedDevice {
  public:
    using ScriptedDevice::ScriptedDevice;

    struct Shot {
        Millis at;
        Frame frame;
    };

    void present(const Frame& frame) override {
        shots_.push_back({now(), frame});
        ScriptedDevice::present(frame);
    }

    const std::vector<Shot>& shots() const { return shots_; }
    // The picture on display at virtual time `t`: the last frame presented at or before it.
    const Frame& frame_at(Millis t) const;

  private:
    std::vector<Shot> shots_;
};

// `len` cells of a frame from (x, y) as UTF-8.
std::string frame_text(const Frame& frame, int x, int y, int len);
// A whole frame as 25 lines of UTF-8, for failure messages.
std::string frame_picture(const Frame& frame);

// A game on its own recording device, with the start values of a new game.
struct Session {
    // Runs `screen` inside the console, so that end_program works, and gives the exit code.
    int run(const std::function<void()>& screen) { return con.run(screen); }

    void use_display(bool color_mode, bool sound_on) {
        game.state.color_mode = color_mode;
        game.state.sound_on = sound_on;
    }

    RecordingDevice dev;
    console::Console con{dev};
    console::WindowKit windows{con};
    Game game{con, windows, {}, {}};
};

class ScreenTest : public ::testing::Test, protected Session {};

}  // namespace oq::game::screen_testing
