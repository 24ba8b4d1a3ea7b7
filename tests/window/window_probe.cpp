// oq_window_probe: one frame of the game shown on the real window device, so a test can compare
// the window's pixels with the renderer's: `oq_window_probe <scene> [4:3]`. It stays until the
// window is closed.
#include <cstdio>
#include <string>

#include "console/window/window_device.hpp"
#include "window_scenes.hpp"

int main(int argc, char** argv) {
    using namespace oq::console;
    const auto frame = argc >= 2 ? oq::testing::scene_frame(argv[1]) : std::nullopt;
    if (!frame) {
        std::fprintf(stderr, "usage: oq_window_probe title|question|order_mono [4:3]\n");
        return 2;
    }
    const bool four_by_three = argc >= 3 && std::string(argv[2]) == "4:3";
    try {
        auto device = window::WindowDevice::open(four_by_three ? window::Aspect::four_by_three
                                                               : window::Aspect::square);
        device->present(*frame);
        while (!device->close_requested()) device->poll_key_us(kWaitForever);
    } catch (const window::WindowUnavailable& why) {
        std::fprintf(stderr, "oq_window_probe: %s\n", why.what());
        return 1;
    }
    return 0;
}
