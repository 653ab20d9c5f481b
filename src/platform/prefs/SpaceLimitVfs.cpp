/*
 * Wraps SQLite's default file system in a second one that charges file growth against a single
 * byte counter, gFree. Install fills in and registers the wrapper, after which Open pairs each
 * SQLite handle with a real handle and routes its calls through kMethods. Write and Truncate
 * reserve growth with Take before touching the disk and answer SQLITE_FULL when refused; shrinking
 * and deleting add bytes back. The remaining calls mostly forward to the real file system. The
 * counter is shared by every file opened this way, so a database and its log draw on the same
 * budget.
 */
#include "platform/prefs/SpaceLimitVfs.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>

namespace platform {

namespace {

std::atomic<int64_t> gFree{0};
// Set once inside Install before registration, so it is in place by the time SQLite can call any
// function here.
sqlite3_vfs* gReal = nullptr;

// Our handle, with the real file system's handle right behind it.
struct LimitedFile {
    // Must stay the first member: SQLite only knows this address as a sqlite3_file, and Real casts
    // it back to LimitedFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<LimitedFile*>(f)->real;
}

// A size that cannot be read counts as 0, so Write then charges the full offset + amount as
// growth.
int64_t SizeOf(sqlite3_file* real) {
    sqlite3_int64 size = 0;
    return real->pMethods->xFileSize(real, &size) == SQLITE_OK ? size : 0;
}

// Takes `bytes` from the budget, or nothing when there is not that much left.
bool Take(int64_t bytes) {
    int64_t free = gFree.load();
    // A failed exchange reloads `free`, so the limit is tested again against the newest value and
    // two threads cannot both spend the same bytes. With 100 free, taking 60 leaves 40; another 60
    // is refused and the 40 stay. Taking 0 succeeds even on an empty budget.
    do {
        if (bytes > free) return false;
    } while (!gFree.compare_exchange_weak(free, free - bytes));
    return true;
}

int Close(sqlite3_file* f) {
    sqlite3_file* real = Real(f);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Real(f);
    // Only bytes past the current end cost anything. In a 4096-byte file, writing 4096 bytes at
    // offset 0 costs 0, while the same write at offset 6144 costs 10240 - 4096 = 6144, gap
    // included. Overwrites therefore still work when the budget is empty.
    const int64_t growth = std::max<int64_t>(0, offset + amount - SizeOf(real));
    if (!Take(growth)) return SQLITE_FULL;
    const int rc = real->pMethods->xWrite(real, data, amount, offset);
    if (rc != SQLITE_OK) gFree += growth;
    return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_file* real = Real(f);
    const int64_t before = SizeOf(real);
    if (size > before && !Take(size - before)) return SQLITE_FULL;
    const int rc = real->pMethods->xTruncate(real, size);
    if (rc == SQLITE_OK && size < before) gFree += before - size;
    return rc;
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    // Growing a file ahead of its writes would bypass the budget.
    if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE) return SQLITE_NOTFOUND;
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    // Reads through a memory map are fine; they do not grow anything.
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
}

// Entries are positional and must follow the order of sqlite3_io_methods; Lock and Unlock share a
// signature, so swapping them would still compile. The 3 tells SQLite that the table reaches as
// far as Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* mine = reinterpret_cast<LimitedFile*>(f);
    mine->base.pMethods = nullptr;
    // The real handle lives in the same block, just past ours, in the extra room Install asks for
    // through szOsFile; it is never freed separately.
    mine->real = reinterpret_cast<sqlite3_file*>(mine + 1);
    const int rc = gReal->xOpen(gReal, name, mine->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so ours mirrors the
    // real handle's state rather than `rc`.
    if (mine->real->pMethods) mine->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    struct stat st {};
    // The size has to be read before the delete, as the name is gone afterwards; a file that is
    // not there gives back 0.
    const int64_t size = ::stat(name, &st) == 0 ? int64_t(st.st_size) : 0;
    const int rc = gReal->xDelete(gReal, name, syncDir);
    if (rc == SQLITE_OK) gFree += size;
    return rc;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return gReal->xDlOpen(gReal, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    gReal->xDlError(gReal, size, out);
}
void (*DlSym(sqlite3_vfs*, void* lib, const char* symbol))(void) {
    return gReal->xDlSym(gReal, lib, symbol);
}
void DlClose(sqlite3_vfs*, void* lib) {
    gReal->xDlClose(gReal, lib);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return gReal->xRandomness(gReal, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return gReal->xSleep(gReal, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return gReal->xCurrentTime(gReal, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return gReal->xGetLastError ? gReal->xGetLastError(gReal, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
}

sqlite3_vfs gVfs{};

}  // namespace

bool SpaceLimitVfs::Install(int64_t freeBytes) {
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        gReal = sqlite3_vfs_find(nullptr);
        // CurrentTimeInt64 forwards to a member that exists only from version 2 on. Returning here
        // still uses up the once_flag, so later calls keep answering false.
        if (!gReal || gReal->iVersion < 2) return;
        gVfs.iVersion = 2;
        gVfs.szOsFile = int(sizeof(LimitedFile)) + gReal->szOsFile;
        gVfs.mxPathname = gReal->mxPathname;
        gVfs.zName = kName;
        gVfs.xOpen = Open;
        gVfs.xDelete = Delete;
        gVfs.xAccess = Access;
        gVfs.xFullPathname = FullPathname;
        gVfs.xDlOpen = DlOpen;
        gVfs.xDlError = DlError;
        gVfs.xDlSym = DlSym;
        gVfs.xDlClose = DlClose;
        gVfs.xRandomness = Randomness;
        gVfs.xSleep = Sleep;
        gVfs.xCurrentTime = CurrentTime;
        gVfs.xGetLastError = GetLastError;
        gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
        installed = sqlite3_vfs_register(&gVfs, 0) == SQLITE_OK;
    });
    // Runs on every call, so installing again resets the budget without registering twice.
    SetFree(freeBytes);
    return installed;
}

void SpaceLimitVfs::SetFree(int64_t freeBytes) {
    gFree = std::max<int64_t>(0, freeBytes);
}

int64_t SpaceLimitVfs::Free() {
    return gFree.load();
}

}  // namespace platform
