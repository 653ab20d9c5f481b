#pragma once

#include <functional>

namespace carline {

// Base of the player's stored records. StorageManager gives the live record
// its save action; every mutating operation of a record ends with Save(),
// which writes the whole record back. The action is never serialised.
class StorageMetaData {
  public:
    virtual ~StorageMetaData() = default;

    // False when the record has no save action or the write failed (logged).
    bool Save() const { return fnSave ? fnSave() : false; }

    std::function<bool()> fnSave;
};

}  // namespace carline
