#pragma once
// The seedable random source every part of the game draws from. The runtime seeds it, so a
// headless run with the same seed draws the same numbers.

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
  public:
    static void Seed(uint64_t seed);
    /// Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// Uniform float in [min, max] (closed range).
    static float Range(float min, float max);
    /// Uniform float in [0, 1].
    static float Value();
    /// True with probability 1/2.
    static bool CoinFlip();
    template <class T>
    static const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
    }
    static std::mt19937_64& Engine();
};

} // namespace engine
