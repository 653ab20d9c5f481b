#pragma once

#include <cstdint>

namespace platform {

// A SQLite file system that hands every call to the machine's own but lets
// the files it opens grow by no more than a byte budget, as a device with
// that much free space would: a write past it fails as "database or disk is
// full". Deleting or shrinking a file gives its bytes back. This lets tests
// and automation run the store on a "disk" of any size without root or a
// real small filesystem. The shared-memory index beside a write-ahead log is
// mapped, not written, and is not counted.
class SpaceLimitVfs {
  public:
    static constexpr const char* kName = "carline-space-limit";

    // Registers the file system once (not as the default) and sets the free
    // space; false when SQLite refused to register it.
    static bool Install(int64_t freeBytes);
    static void SetFree(int64_t freeBytes);
    static int64_t Free();
};

}  // namespace platform
