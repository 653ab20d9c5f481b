#pragma once

#include <map>

#include "foundation/save/StorageMetaData.h"
#include "platform/json/JsonBind.h"

namespace carline {

// Which level chests (by level) have been claimed.
class StorageLevelChest : public StorageMetaData {
  public:
    static constexpr const char* kClassName = "StorageLevelChest";

    std::map<int, bool> levelChestAwardRecord;

    void SetLevelChestAward(int level);
    bool GetLevelChestAwardStatus(int level) const;
};

CL_JSON_FIELDS(StorageLevelChest, levelChestAwardRecord)

}  // namespace carline
