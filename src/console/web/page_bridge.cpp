// The web device's side of the page: small JavaScript functions compiled into the module.
#include "console/web/page_bridge.hpp"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, oq_draw_screen, (const std::uint32_t* picture, int bytes, const std::int32_t* rects,
                            int count), {
    OQ.drawScreen(new Uint8ClampedArray(HEAPU8.buffer, picture, bytes),
                  HEAP32.subarray(rects >> 2, (rects >> 2) + count));
});

// The length goes along because the text comes from a string_view, which need not end in a zero
// byte. It counts UTF-8 bytes, not characters.
EM_JS(void, oq_set_screen_text, (const char* text, int length), {
    OQ.setScreenText(UTF8ToString(text, length));
});

EM_JS(void, oq_announce, (const char* text, int length), {
    OQ.announce(UTF8ToString(text, length));
});

EM_JS(void, oq_set_told, (const char* text, int length), {
    OQ.setTold(UTF8ToString(text, length));
});

// Suspends the C++ caller until the page's promise settles while the browser's event loop keeps
// running, so key events can arrive during what looks like a blocking call.
EM_ASYNC_JS(void, oq_wait_for_input, (double timeout_ms), {
    await OQ.waitForInput(timeout_ms);
});

// `capacity` and the result count 32-bit values, not keys. `out` is a byte address, and the shift
// by 2 turns it into an index of HEAP32: address 4096 is element 1024.
EM_JS(int, oq_take_keys, (std::int32_t* out, int capacity), {
    if (!OQ.keysWaiting()) return 0;
    const keys = OQ.takeKeys(capacity);
    HEAP32.set(keys, out >> 2);
    return keys.length;
});

EM_JS(void, oq_speaker, (double at_ms, int freq_hz), {
    OQ.speaker(at_ms, freq_hz);
});

EM_JS(void, oq_describe_screen, (int width, int height), {
    OQ.describeScreen(width, height);
});

EM_JS(void, oq_describe_speaker, (double amplitude, double low_pass_hz, double dc_block_hz), {
    OQ.describeSpeaker(amplitude, low_pass_hz, dc_block_hz);
});

EM_JS(void, oq_sound_chosen, (int on), {
    OQ.soundChosen(on !== 0);
});

EM_JS(void, oq_describe_key, (const char* name, int length, int kind, int value), {
    OQ.describeKey(UTF8ToString(name, length), kind, value);
});

EM_JS(void, oq_set_border, (int rgb), {
    OQ.setBorder(rgb);
});

EM_JS(void, oq_set_touch_keys, (const char* keys, int length, const char* choices,
                               int choices_length), {
    OQ.setTouchKeys(UTF8ToString(keys, length), UTF8ToString(choices, choices_length));
});

EM_ASYNC_JS(void, oq_wait_for_new_game, (int exit_code), {
    await OQ.gameEnded(exit_code);
});

// The saved game: web/saved-game.js, the global OQ_SAVES.
EM_ASYNC_JS(int, oq_claim_saved_game, (), {
    return (await OQ_SAVES.claim()) ? 1 : 0;
});

// Answers at once, unlike the claim. LocalStorageStore::load() asks this first, so a visit without
// a saved game does not wait for the claim.
EM_JS(int, oq_has_saved_game, (), {
    return OQ_SAVES.has() ? 1 : 0;
});

// The text is kept on the page's side between the two calls: its size first, to make room.
EM_JS(int, oq_load_saved_game, (), {
    const text = OQ_SAVES.load();
    if (text === null) return -1;
    OQ_SAVES.loaded = new TextEncoder().encode(text);
    return OQ_SAVES.loaded.length;
});

// Call once after each oq_load_saved_game that did not return -1, with room at `out` for the size
// it gave; the kept bytes are dropped here, so a second call would find null.
EM_JS(void, oq_take_saved_game, (char* out), {
    HEAPU8.set(OQ_SAVES.loaded, out);
    OQ_SAVES.loaded = null;
});

// A 0 makes LocalStorageStore stop saving for the rest of its life.
EM_JS(int, oq_store_saved_game, (const char* text, int length), {
    return OQ_SAVES.store(UTF8ToString(text, length)) ? 1 : 0;
});

EM_JS(void, oq_remove_saved_game, (), {
    OQ_SAVES.remove();
});

EM_JS(int, oq_set_saved_game_aside, (const char* problem, int length), {
    return OQ_SAVES.setAside(UTF8ToString(problem, length)) ? 1 : 0;
});

// The volume: web/volume.js, the global OQ_VOLUME. Its name and text are kept on the page's side
// between the calls, as the saved game's are.
EM_ASYNC_JS(int, oq_chosen_volume, (), {
    const volume = await OQ_VOLUME.ready;
    if (!volume) return -1;
    OQ_VOLUME.taken = [new TextEncoder().encode(volume.name), new TextEncoder().encode(volume.text)];
    return OQ_VOLUME.taken[1].length;
});

// Valid only between an oq_chosen_volume that did not return -1 and oq_take_chosen_volume, which
// clears what is read here.
EM_JS(int, oq_chosen_volume_name_size, (), {
    return OQ_VOLUME.taken[0].length;
});

// Copies both texts without a terminator, so each buffer needs exactly the size reported for it.
EM_JS(void, oq_take_chosen_volume, (char* name, char* text), {
    HEAPU8.set(OQ_VOLUME.taken[0], name);
    HEAPU8.set(OQ_VOLUME.taken[1], text);
    OQ_VOLUME.taken = null;
});

// The save id goes to the saved game's side and the other two texts to the volume's.
EM_JS(void, oq_volume_played, (const char* id, int id_length, const char* name, int name_length,
                               const char* guide, int guide_length), {
    OQ_SAVES.forVolume(UTF8ToString(id, id_length));
    OQ_VOLUME.played(UTF8ToString(name, name_length), UTF8ToString(guide, guide_length));
});

EM_JS(void, oq_volume_refused, (const char* errors, int length), {
    OQ_VOLUME.refused(UTF8ToString(errors, length));
});
// clang-format on

}  // namespace

namespace oq::console::web::page {

void draw_screen(std::span<const std::uint32_t> picture, std::span<const std::int32_t> rects) {
    // CanvasView::show() calls this for every frame, even one that changed nothing; such a frame
    // stops here without crossing to the page.
    if (rects.empty()) return;
    // The page receives views of the module's memory, not copies, so both spans must stay alive
    // and unchanged while it reads them. The picture is measured in bytes, four a pixel, and the
    // rectangles in numbers, four each: 3 rectangles give a count of 12.
    oq_draw_screen(picture.data(), static_cast<int>(picture.size_bytes()), rects.data(),
                   static_cast<int>(rects.size()));
}

void set_screen_text(std::string_view text) {
    oq_set_screen_text(text.data(), static_cast<int>(text.size()));
}

void announce(std::string_view text) {
    oq_announce(text.data(), static_cast<int>(text.size()));
}

void set_told(std::string_view text) {
    oq_set_told(text.data(), static_cast<int>(text.size()));
}

void wait_for_input(double timeout_ms) {
    oq_wait_for_input(timeout_ms);
}

// Two values a key: its kind and its value.
std::size_t take_keys(std::span<PageKey> out) {
    // The page writes plain 32-bit numbers straight over the PageKey array; a PageKey of another
    // size would shift every key after the first.
    static_assert(sizeof(PageKey) == 2 * sizeof(std::int32_t));
    // Room for 8 keys is offered as 16 values; if the page returns 6 values, 3 keys were written
    // and the rest of `out` is untouched.
    const int values =
        oq_take_keys(reinterpret_cast<std::int32_t*>(out.data()), static_cast<int>(out.size() * 2));
    return static_cast<std::size_t>(values / 2);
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

// The kind crosses as its bare number, so renumbering KeyKind changes what the page is told.
void describe_key(std::string_view dom_name, KeyKind kind, int value) {
    oq_describe_key(dom_name.data(), static_cast<int>(dom_name.size()), static_cast<int>(kind),
                    value);
}

void describe_screen(int width, int height) {
    oq_describe_screen(width, height);
}

void describe_speaker(double amplitude, double low_pass_hz, double dc_block_hz) {
    oq_describe_speaker(amplitude, low_pass_hz, dc_block_hz);
}

void sound_chosen(bool on) {
    oq_sound_chosen(on ? 1 : 0);
}

// `rgb` is packed as 0xRRGGBB by CanvasView: brown, {170, 85, 0}, arrives as 0xAA5500.
void set_border(int rgb) {
    oq_set_border(rgb);
}

void set_touch_keys(std::string_view keys, std::string_view choices) {
    oq_set_touch_keys(keys.data(), static_cast<int>(keys.size()), choices.data(),
                      static_cast<int>(choices.size()));
}

// Returns only once the page's gameEnded() promise has settled; until then the caller stays
// suspended.
void wait_for_new_game(int exit_code) {
    oq_wait_for_new_game(exit_code);
}

// May suspend the caller while the page settles the claim, which is why LocalStorageStore
// remembers the answer instead of asking again.
bool claim_saved_game() {
    return oq_claim_saved_game() != 0;
}

bool has_saved_game() {
    return oq_has_saved_game() != 0;
}

// Two steps, since the string must have its full size before the page can write into it. A size of
// -1 means there is no game; 0 is a saved but empty text and gives an empty string, not nullopt.
std::optional<std::string> load_saved_game() {
    const int size = oq_load_saved_game();
    if (size < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    oq_take_saved_game(text.data());
    return text;
}

bool store_saved_game(std::string_view text) {
    return oq_store_saved_game(text.data(), static_cast<int>(text.size())) != 0;
}

void remove_saved_game() {
    oq_remove_saved_game();
}

bool set_saved_game_aside(std::string_view problem) {
    return oq_set_saved_game_aside(problem.data(), static_cast<int>(problem.size())) != 0;
}

// Waits for the page's volume to be ready, and gives nullopt when there is none. The first call
// returns the text's size and the second the name's; both strings must be sized before the take,
// which fills them and ends the exchange.
std::optional<PageVolume> chosen_volume() {
    const int size = oq_chosen_volume();
    if (size < 0) return std::nullopt;
    PageVolume volume{std::string(static_cast<std::size_t>(oq_chosen_volume_name_size()), '\0'),
                      std::string(static_cast<std::size_t>(size), '\0')};
    oq_take_chosen_volume(volume.name.data(), volume.text.data());
    return volume;
}

void volume_played(std::string_view save_id, std::string_view name, std::string_view guide) {
    oq_volume_played(save_id.data(), static_cast<int>(save_id.size()), name.data(),
                     static_cast<int>(name.size()), guide.data(), static_cast<int>(guide.size()));
}

void volume_refused(std::string_view errors) {
    oq_volume_refused(errors.data(), static_cast<int>(errors.size()));
}

}  // namespace oq::console::web::page
