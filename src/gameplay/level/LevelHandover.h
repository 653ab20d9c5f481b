#pragma once

#include <string>

#include "gameplay/level/ETRecordBreaking.h"

namespace carline {

// What the level asks of the scene flow above it: which level to build, and
// taking over once the level is won (settlement, then the next scene; the
// win's coins, keys and stars are already credited, `score` is the stars). The
// flow installs its handlers at start-up; without them the level builds
// level 1 and a win is only logged.
class LevelHandover {
  public:
    struct Handlers {
        int (*enterLevel)();
        void (*levelVictory)(int gold, int key, int score, const std::string& gas, int grade,
                             ETRecordBreaking rBreaking);
    };

    static void Install(Handlers handlers);

    static int EnterLevel();
    static void LevelVictory(int gold, int key, int score, const std::string& gas, int grade,
                             ETRecordBreaking rBreaking);
};

}  // namespace carline
