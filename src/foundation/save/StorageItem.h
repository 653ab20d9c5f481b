#pragma once

#include <map>

#include "foundation/save/StorageMetaData.h"
#include "platform/json/JsonBind.h"

namespace carline {

// Owned count per item id (an ItemID value). Counts never go below 0.
class StorageItem : public StorageMetaData {
  public:
    static constexpr const char* kClassName = "StorageItem";

    std::map<int, int> dicOwnItems;

    void AddItem(int id, int count);
    void SubItem(int id, int count);
    // Adds a 0 entry for an unknown id; that entry is saved with the next change.
    int GetItem(int id);

    std::string ClampCounts() override;
};

CL_JSON_FIELDS(StorageItem, dicOwnItems)

}  // namespace carline
