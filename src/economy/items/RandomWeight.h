#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace carline {

// Weighted shuffle of chest rewards: every entry scores its weight plus a
// roll in [0, total weight) and the list is sorted by score, highest first.
// Heavier entries tend to come first, yet any entry can.
class RandomWeight {
  public:
    struct RandomItem {
        int initWeight = 0;
        int curWeight = 0;
        int minValue = 0;
        int maxValue = 0;

        bool InValue(int value) const { return minValue <= value && value <= maxValue; }
    };

    // A uniform integer in [0, total) from the engine's random source (0 for total 0).
    static int RollSeed(int total);

    template <class Item>
    static std::vector<Item> GetRandomList(const std::vector<Item>& list) {
        std::vector<Item> copy = list;
        int64_t total = 0;
        for (Item& item : copy) {
            item.curWeight = 0;
            total += std::max(item.initWeight, 0);
        }
        const int bound = int(std::min<int64_t>(total, INT32_MAX));
        std::mt19937 rng(uint32_t(RollSeed(bound)));
        for (Item& item : copy) {
            const int roll = bound > 0 ? std::uniform_int_distribution<int>(0, bound - 1)(rng) : 0;
            item.curWeight = int(std::min<int64_t>(int64_t(item.initWeight) + roll, INT32_MAX));
        }
        std::stable_sort(copy.begin(), copy.end(),
                         [](const Item& a, const Item& b) { return a.curWeight > b.curWeight; });
        return copy;
    }
};

}  // namespace carline
