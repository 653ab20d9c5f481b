#pragma once

namespace carline {

// The player's progress. Interim: the highest passed level lives under its
// own preference key until the player record exists.
class PlayerHelper {
  public:
    static constexpr const char* kMaxPassLevelKey = "Interim.PlayerMaxPassLevel";

    static void SetMaxPassLevel(int level);
    static int GetMaxPassLevel();
    static int GetNextLevel() { return GetMaxPassLevel() + 1; }
};

}  // namespace carline
