/*
 * Indexes the level rows by ID; a later row replaces an earlier duplicate.
 */
#include "app/ConfigManager.h"

namespace carline {

std::map<int, TLevelData> ConfigManager::LoadLevelData() {
    std::map<int, TLevelData> table;
    for (auto& row : LoadRows<TLevelData>("LevelData"))
        table[row.ID] = row;
    return table;
}

}  // namespace carline
