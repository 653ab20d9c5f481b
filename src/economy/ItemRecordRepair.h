#pragma once

#include <map>

#include "app/data/TStarChest.h"

namespace carline {

class StorageItem;
class StorageStarChest;

// Rebuilds an item record whose stored text could not be read from what the
// rest of the save still knows. Stars come only from won levels, one for
// each grade step a level's best grade reached, so the stars earned are the
// best grades added up and the stars owned are those less what the claimed
// star chests took. Coins, keys and boosters leave no trace elsewhere: they
// keep what did read, the starting gift is not given again, and the player
// is told they were reset.
class ItemRecordRepair {
  public:
    static constexpr const char* kLostText =
        "Your coins, keys and boosters could not be read and were reset.";

    struct Stars {
        int earned = 0;
        int owned = 0;
        // Every chest was claimed, so chest rounds after the first are not on
        // record: the owned stars are what the last round left, never enough
        // to open a chest that may have been opened already.
        bool roundsUnknown = false;
    };

    // The stars a save accounts for, given the stars its levels earned.
    static Stars CountStars(int earned, const std::map<int, TStarChest>& chests,
                            const StorageStarChest& claims);

    // Puts the rebuilt stars into `record`, saves it, logs what was rebuilt
    // and notes for the player what was lost.
    static void Repair(StorageItem& record);
};

}  // namespace carline
