// libFuzzer target: the saved-game reader over arbitrary bytes. It must never crash, and what it
// accepts must be exactly what the writer writes for that game, so nothing is half read.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/saved_game.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace oq::game;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LoadedGame loaded = read_saved_game(text);
    if (!loaded.game) {
        if (loaded.problem.empty()) {
            std::fprintf(stderr, "save loader: refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    if (write_saved_game(*loaded.game) != text) {
        std::fprintf(stderr, "save loader: accepted a text the writer would not write\n");
        std::abort();
    }
    return 0;
}
