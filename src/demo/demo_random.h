#pragma once
// A small fixed-sequence generator: the demo must come out byte for byte the
// same on every machine, which the standard distributions do not promise.
#include <cstdint>

namespace demo {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}

    uint64_t next() { // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number from lo to hi, both included.
    int range(int lo, int hi) { return hi <= lo ? lo : lo + int(next() % uint64_t(hi - lo + 1)); }
    // True with probability percent / 100.
    bool chance(int percent) { return int(next() % 100) < percent; }

private:
    uint64_t state_;
};

} // namespace demo
