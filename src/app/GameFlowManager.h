#pragma once

#include <optional>
#include <string>

namespace carline {

enum class ETRecordBreaking;

// The flow between the two scenes. For now: the level being played, loading
// the level scene, and the end of a won level (kept for the automation until
// the victory dialog exists).
class GameFlowManager {
  public:
    static constexpr const char* kGameScene = "Game";
    static constexpr const char* kHomeScene = "Home";

    // What the last won level reported.
    struct VictoryResult {
        int level = 0;
        int gold = 0;
        int key = 0;
        int score = 0;
        std::string gas;
        int grade = 0;
        ETRecordBreaking rBreaking{};
    };

    // The level the level scene builds.
    static inline int enterLevel = 1;
    static int EnterLevel() { return enterLevel; }

    // Plays the level after the highest passed one.
    static void LevelStart();
    // Loads the level scene for `level` (logs "Level:{0}").
    static void LoadGameScene(int level);
    static void LoadGameScene() { LoadGameScene(enterLevel); }
    static void LevelVictory(int gold, int key, int score, const std::string& gas, int grade,
                             ETRecordBreaking rBreaking);
    static void ReturnHome();

    static const std::optional<VictoryResult>& LastVictory() { return sLastVictory; }
    static int VictoryCount() { return sVictoryCount; }
    static void ResetForTests() {
        enterLevel = 1;
        sLastVictory.reset();
        sVictoryCount = 0;
    }

  private:
    static inline std::optional<VictoryResult> sLastVictory;
    static inline int sVictoryCount = 0;
};

}  // namespace carline
