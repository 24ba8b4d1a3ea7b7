// libFuzzer target: whole games on the scripted device from an arbitrary key stream, with the
// game's invariants checked after every turn and at the end. The input format is in
// key_stream.hpp.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "checked_game.hpp"
#include "console/scripted/scripted_device.hpp"
#include "key_stream.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace oq::reliability;
    const FuzzedGame game = parse_fuzzed_game({data, size});
    try {
        const GameOutcome outcome = play_checked_game(game.seed, game.keys);
        // OQ_FUZZ_SHOW=1 tells how a replayed input ends.
        if (std::getenv("OQ_FUZZ_SHOW") != nullptr) {
            std::fprintf(stderr, "game fuzzer: %s after %d turns, exit code %d\n",
                         ending_name(outcome.ending), outcome.turns, outcome.exit_code);
        }
    } catch (const std::exception& e) {
        // A broken rule, or a game that still waits after the closing Ctrl-Break: a finding.
        std::fprintf(stderr, "game fuzzer: %s\n", e.what());
        std::abort();
    }
    return 0;
}
