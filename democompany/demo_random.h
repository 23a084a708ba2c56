#pragma once
// The demo company's source of variety: SplitMix64, whose sequence for a seed is fixed by its
// definition (unlike the standard distributions, which differ between libraries), so the same
// seed gives the same company on every machine.

#include <cstdint>
#include <string>
#include <vector>

namespace tesela::demo {

class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from `low` to `high`, both included.
    int between(int low, int high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>(next() % span);
    }
    // Whole pesos from `low` to `high`, rounded to `step`.
    double pesos(int low, int high, int step = 1) {
        return static_cast<double>(between(low / step, high / step)) * step;
    }
    template <typename T> const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(next() % items.size())];
    }
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    std::uint64_t state_;
};

} // namespace tesela::demo
