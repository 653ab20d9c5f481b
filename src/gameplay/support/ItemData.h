#pragma once

namespace carline {

// One cell of the level browser: a won level with its records, the next
// level to play, or a locked one.
struct ItemData {
    static constexpr int kWon = 1;
    static constexpr int kNext = 2;
    static constexpr int kLocked = 3;

    int index = 0;
    int level = 0;
    int grade = 0;
    float gas = 0.f;
    int type = kLocked;
};

}  // namespace carline
