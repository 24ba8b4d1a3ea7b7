// The web device's side of the page: small JavaScript functions compiled into the module.
#include "console/web/page_bridge.hpp"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, oq_write_screen, (const char* bytes, int length), {
    OQ.writeScreen(UTF8ToString(bytes, length));
});

EM_ASYNC_JS(void, oq_wait_for_input, (double timeout_ms), {
    await OQ.waitForInput(timeout_ms);
});

EM_JS(int, oq_take_input, (std::uint8_t* out, int capacity), {
    const bytes = OQ.takeInput(capacity);
    HEAPU8.set(bytes, out);
    return bytes.length;
});

EM_JS(void, oq_speaker, (double at_ms, int freq_hz), {
    OQ.speaker(at_ms, freq_hz);
});

EM_JS(void, oq_describe_speaker, (double amplitude, double low_pass_hz, double dc_block_hz), {
    OQ.describeSpeaker(amplitude, low_pass_hz, dc_block_hz);
});

EM_JS(void, oq_sound_chosen, (int on), {
    OQ.soundChosen(on !== 0);
});

EM_JS(void, oq_set_border, (int rgb), {
    OQ.setBorder(rgb);
});

EM_JS(void, oq_set_touch_keys, (const char* keys, int length), {
    OQ.setTouchKeys(UTF8ToString(keys, length));
});

EM_ASYNC_JS(void, oq_wait_for_new_game, (int exit_code), {
    await OQ.gameEnded(exit_code);
});
// clang-format on

}  // namespace

namespace oq::console::web::page {

void write_screen(std::string_view bytes) {
    if (!bytes.empty()) oq_write_screen(bytes.data(), static_cast<int>(bytes.size()));
}

void wait_for_input(double timeout_ms) {
    oq_wait_for_input(timeout_ms);
}

std::size_t take_input(std::span<std::uint8_t> out) {
    return static_cast<std::size_t>(oq_take_input(out.data(), static_cast<int>(out.size())));
}

void sleep_ms(double ms) {
    emscripten_sleep(static_cast<unsigned>(ms));
}

double now_ms() {
    return emscripten_get_now();
}

void speaker(double at_ms, int freq_hz) {
    oq_speaker(at_ms, freq_hz);
}

void describe_speaker(double amplitude, double low_pass_hz, double dc_block_hz) {
    oq_describe_speaker(amplitude, low_pass_hz, dc_block_hz);
}

void sound_chosen(bool on) {
    oq_sound_chosen(on ? 1 : 0);
}

void set_border(int rgb) {
    oq_set_border(rgb);
}

void set_touch_keys(std::string_view keys) {
    oq_set_touch_keys(keys.data(), static_cast<int>(keys.size()));
}

void wait_for_new_game(int exit_code) {
    oq_wait_for_new_game(exit_code);
}

}  // namespace oq::console::web::page
