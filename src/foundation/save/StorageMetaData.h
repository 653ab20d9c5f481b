#pragma once

#include <functional>
#include <string>

namespace carline {

// Base of the player's stored records. StorageManager gives the live record
// its save action; every mutating operation of a record ends with Save(),
// which writes the whole record back. The action is never serialised.
class StorageMetaData {
  public:
    virtual ~StorageMetaData() = default;

    // False when the record has no save action or the write failed (logged).
    bool Save() const { return fnSave ? fnSave() : false; }

    // Called once the stored text has been read: brings counts that no
    // operation could have produced (negative, or beyond what the game
    // counts with) back into range, so a damaged or edited text cannot
    // overflow later arithmetic. Returns what it changed, for the log;
    // empty when nothing was out of range. The fix is saved with the next change.
    virtual std::string ClampCounts() { return {}; }

    std::function<bool()> fnSave;
};

}  // namespace carline
