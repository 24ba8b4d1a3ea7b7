// libFuzzer target: the volume reader and checker over arbitrary bytes. They must never crash; a
// refused file always says why, at a line and column inside it; and a volume they accept plays a
// whole game on the scripted device with the game's invariants checked after every turn.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "checked_game.hpp"
#include "engine/volume_checker.hpp"

namespace {

using oq::reliability::StreamKey;

// Colour, no sound, past the title and the instructions, answers revealed, past the order page,
// then "1" and a key to go on for each of the 100 questions, and the closing screens.
std::vector<StreamKey> whole_game_keys() {
    std::vector<StreamKey> keys;
    const auto key = [&](char c) {
        keys.push_back({oq::console::Key::character(static_cast<std::uint8_t>(c)), false,
                        StreamKey::Arrival::after_wait, 300});
    };
    for (const char c : std::string_view("cn  1 ")) key(c);
    for (int turn = 0; turn < 100; ++turn) {
        key('1');
        key(' ');
    }
    key(' ');
    key(' ');
    return keys;
}

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "volume fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace oq::game;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckedVolume checked = check_volume(bytes);
    const int lines = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    for (const Diagnostic& d : checked.diagnostics) {
        if (d.line < 1 || d.line > lines || d.column < 1)
            finding("a problem placed outside the file");
    }
    if (!checked.volume) {
        if (count_of(checked.diagnostics, Severity::error) == 0)
            finding("refused without an error");
        return 0;
    }
    if (count_of(checked.diagnostics, Severity::error) != 0) finding("accepted with an error");
    StartupAnswers answers;
    answers.volume = std::make_shared<const Volume>(std::move(*checked.volume));
    static const std::vector<StreamKey> keys = whole_game_keys();
    try {
        oq::reliability::play_checked_game(1, keys, answers);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "volume fuzzer: %s\n", e.what());
        std::abort();
    }
    return 0;
}
