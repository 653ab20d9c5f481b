#pragma once

#include <map>

#include "foundation/save/StorageMetaData.h"
#include "platform/json/JsonBind.h"

namespace carline {

// The star chest being filled and which star chests (by index) were claimed.
class StorageStarChest : public StorageMetaData {
  public:
    static constexpr const char* kClassName = "StorageStarChest";

    int CurrentChestId = 0;
    std::map<int, bool> StarChestAwardRecord;

    void SetChestId(int id);
    void SetStarChesAward(int index);
    bool GetStarChestAwardStatus(int index) const;
};

CL_JSON_FIELDS(StorageStarChest, CurrentChestId, StarChestAwardRecord)

}  // namespace carline
