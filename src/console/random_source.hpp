// The program's random numbers: one fixed generator (PCG32) and our own mapping to 0..n-1, so a
// seed gives the same sequence with every compiler and standard library.
#pragma once

#include <cstdint>

namespace oq::console {

class RandomSource {
  public:
    void seed(std::uint64_t seed) {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }

    // The whole state of the generator: a saved game carries it, so a resumed game draws the
    // numbers the interrupted one would have drawn. Every value is a valid state.
    std::uint64_t state() const { return state_; }
    void restore_state(std::uint64_t state) { state_ = state; }

    // A uniform number in 0..n-1; 0 when n < 1. Rejection keeps it exactly uniform.
    int below(int n) {
        if (n < 1) return 0;
        const auto range = static_cast<std::uint32_t>(n);
        const std::uint32_t threshold = (0u - range) % range;
        for (;;) {
            const std::uint32_t r = next();
            if (r >= threshold) return static_cast<int>(r % range);
        }
    }

  private:
    std::uint32_t next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
    }

    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
    std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace oq::console
