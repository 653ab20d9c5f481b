#pragma once

namespace carline {

class StoragePlayer;

// The player's progress over the player record: the highest passed level
// and, from it, the next level to play.
class PlayerHelper {
  public:
    // The live player record.
    static StoragePlayer& Data();

    // Saves the level and announces RefreshLevel. Levels are held to
    // LevelNumber's range here and when read.
    static void SetMaxPassLevel(int level);
    static void SetMaxPassLevelNoEvent(int level);
    static int GetMaxPassLevel();
    static int GetNextLevel() { return GetMaxPassLevel() + 1; }

  private:
    // Where development builds kept the level before the player record.
};

}  // namespace carline
