#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {
class GameObject;
}

namespace carline {

enum class ETRecordBreaking;

// The flow between the home screen and the level: starting a level (which
// costs one energy), the end of a won level with its three ways on, and the
// way back home. Every change of scene goes through the transition mask.
class GameFlowManager {
  public:
    static constexpr const char* kGameScene = "Game";
    static constexpr const char* kHomeScene = "Home";
    static constexpr const char* kMainMusic = "Bgm_main";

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

    // The three ways on after a won level.
    struct VictoryActions {
        std::function<void()> continueAction;
        std::function<void()> returnHomeAction;
        std::function<void()> againAction;
    };

    // The level being played or about to be played.
    static int EnterLevel() { return sEnterLevel; }
    static void SetEnterLevel(int level) { sEnterLevel = level; }

    // Spends one energy and loads the level after the highest passed one.
    static void LevelStart();
    // Spends one energy when there is enough; otherwise opens the energy
    // dialog, whose close runs `callback`, and returns false.
    static bool CanEnterGame(std::function<void()> callback);
    // True when a start would find its energy; spends none. Otherwise opens
    // the energy dialog over the current screen, whose purchase runs
    // `retry`, and returns false.
    static bool EnergyForStart(std::function<void()> retry);
    // Masks the screen, then loads the level scene (logs "Level:{0}").
    static void LoadGameScene();
    // For developers and the automation: loads the level scene for `level`
    // at once, without energy or mask.
    static void LoadGameScene(int level);
    static void LevelVictory(int gold, int key, int score, const std::string& gas, int grade,
                             ETRecordBreaking rBreaking, bool playAds = true);
    // Masks the screen, then loads the home scene.
    static void ReturnHome();
    static platform::GameObject* ShowPause();
    static void LevelResume() {}

    // The player record's first-run flag.
    static bool IsFirstEnterGame();
    static void PlayMainMusic();

    static const std::optional<VictoryResult>& LastVictory() { return sLastVictory; }
    static int VictoryCount() { return sVictoryCount; }
    // The continuations handed to the victory dialog by the last LevelVictory.
    static const VictoryActions& LastVictoryActions() { return sVictoryActions; }
    // The close action handed to the energy dialog by the last short start.
    static const std::function<void()>& EnergyDialogCloseAction() { return sEnergyCloseAction; }
    static void ResetForTests();

  private:
    static void EnsureScenes();

    static inline int sEnterLevel = 1;
    static inline std::optional<VictoryResult> sLastVictory;
    static inline int sVictoryCount = 0;
    static inline VictoryActions sVictoryActions;
    static inline std::function<void()> sEnergyCloseAction;
};

}  // namespace carline
