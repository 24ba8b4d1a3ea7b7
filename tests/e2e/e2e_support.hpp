// Starting the programs under test in a pseudo-terminal, and looks a test checks often.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pty/player_session.hpp"

namespace oq::testing {

struct Look {
    int rows = 25, cols = 80;
    std::string term = "xterm-256color";
    std::string locale = "C.UTF-8";
    std::vector<std::pair<std::string, std::string>> env = {};
};

inline std::unique_ptr<PlayerSession> start_program(std::string path, const std::string& arg,
                                                    const Look& look = {}) {
    SessionOptions options;
    options.argv = {std::move(path)};
    if (!arg.empty()) options.argv.push_back(arg);
    options.rows = look.rows;
    options.cols = look.cols;
    options.term = look.term;
    options.locale = look.locale;
    options.env = look.env;
    return std::make_unique<PlayerSession>(options);
}

// The device probe showing one of its scenes.
inline std::unique_ptr<PlayerSession> start_probe(const std::string& scene, const Look& look = {}) {
    return start_program(PROBE_PATH, scene, look);
}

// A colour as a player sees it is near the VGA one: the terminal shows the nearest it has.
inline bool looks_like(Rgb shown, Rgb vga) {
    auto near = [](int a, int b) { return a - b <= 24 && b - a <= 24; };
    return near(shown.r, vga.r) && near(shown.g, vga.g) && near(shown.b, vga.b);
}

inline const Rgb kVga[16] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                             {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                             {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                             {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

// The terminal as the player had it: our screen left, the cursor showing.
inline void expect_terminal_restored(const PlayerSession& session) {
    EXPECT_FALSE(session.screen().alternate_screen()) << "still on the game's screen";
    EXPECT_TRUE(session.screen().cursor_visible()) << "cursor left hidden";
}

}  // namespace oq::testing
