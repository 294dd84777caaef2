#pragma once

// A small seeded generator (splitmix64) whose sequence is the same on every platform and
// standard library, so that a seed reproduces a simulated run exactly.

#include <cstdint>

namespace bms::sim {

class SimRandom {
public:
    explicit SimRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [low, high).
    double uniform(double low, double high) {
        const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
        return low + (high - low) * unit;
    }

private:
    std::uint64_t state_;
};

}  // namespace bms::sim
