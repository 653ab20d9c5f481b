#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Log;

// Stored type of a preference; the numbers are what the file keeps in its `type` column.
enum class PrefType : int { Int = 1, Float = 2, String = 3 };

using PrefValue = std::variant<int, float, std::string>;

// One stored preference, as listed by PreferenceStore::All().
struct PrefEntry {
    std::string key;
    PrefType type;
    PrefValue value;

    bool operator==(const PrefEntry&) const = default;
};

// How Open found the file, for the game to tell the player once.
struct PrefOpenReport {
    enum class Kind {
        Ok,        // the file is in use
        Replaced,  // the file was damaged or foreign: kept aside, a fresh file is in use
        ReadOnly,  // the file or its folder cannot be written: values read, changes not saved
        Unusable,  // no file could be used at all: running in memory
    };
    Kind kind = Kind::Ok;
    std::string detail;               // why, in words; empty when Ok
    std::filesystem::path keptAside;  // where the damaged file went (Replaced only)
    bool folderReadOnly = false;      // ReadOnly: the folder, not only the file, refuses writes
};

// Why changes are not reaching the file right now. They stay in memory and
// go out with the next save, or a retry, once the cause is gone.
struct PrefWriteReport {
    enum class Kind {
        Ok,        // every change is in the file
        Full,      // the device has no room for the file to grow
        Busy,      // another program holds the file locked
        ReadOnly,  // the file cannot be written
        Failed,    // any other failure of the device
    };
    Kind kind = Kind::Ok;
    std::string detail;  // SQLite's words for the last failure; empty when Ok
    int failures = 0;    // failed attempts since the last commit that landed
};

// Ways to open a store that tests and automation use to stand in for a
// device the machine running them is not.
struct PrefOpenOptions {
    // Open the file as a device that cannot write it would: read-only, and
    // when `folderReadOnly`, in a folder where nothing can be created.
    bool readOnly = false;
    bool folderReadOnly = false;
    // The device has only this many bytes free for the store's files.
    std::optional<int64_t> freeBytes;
};

// The game's key-value preference store: integers, floats and strings by key,
// kept in one SQLite file in the player's data folder. Every value is also
// held in memory, so a read never waits for the file. Every Set/Delete is a
// committed, fsynced transaction when it returns true, so a crash or kill
// loses at most the write in progress; a Transaction groups several writes
// into one. A commit the device refuses (full, locked by another program,
// read-only) never waits and never lands in part: its changes stay pending
// in memory, reads see them, and the next commit or RetryPending() writes
// them together with whatever came after, so the file only ever holds a
// state the game was in between two commits. WriteReport() tells why.
// A damaged or foreign file is renamed aside (never deleted) and a fresh file
// started, so play from then on is saved; when no file can be used (a
// read-only folder, a path that is a folder) the store runs in memory.
// IsPersistent() and OpenReport() tell which. Reading a key stored with
// another type gives the default.
class PreferenceStore {
  public:
    // Writes made while one is alive land together or not at all, in one
    // commit when the outermost one ends. Nested ones join the outer one.
    class Transaction {
      public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        PreferenceStore& mStore;
    };

    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file, Log& log,
                                                 const PrefOpenOptions& options = {});
    static std::unique_ptr<PreferenceStore> OpenInMemory(Log& log);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Each returns true once the value is durably stored; false (and a log line) on failure.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    std::vector<std::string> Keys() const;  // sorted by key
    std::vector<PrefEntry> All() const;     // sorted by key
    std::optional<PrefType> TypeOf(std::string_view key) const;

    // Writes the pending changes, without waiting on a lock; at most every
    // kRetryInterval, so a frame loop may call it every frame. True when
    // nothing is pending afterwards.
    bool RetryPending();
    static constexpr std::chrono::milliseconds kRetryInterval{250};
    size_t PendingWrites() const;
    PrefWriteReport WriteReport() const;

    bool IsPersistent() const { return mPersistent; }
    // Statements run against the database so far (reads, writes, commits):
    // a steady frame should add none.
    uint64_t Queries() const { return mQueries.load(std::memory_order_relaxed); }
    const PrefOpenReport& OpenReport() const { return mReport; }
    // The file in use; empty when running in memory.
    const std::filesystem::path& File() const { return mFile; }

    static const char* TypeName(PrefType type);
    // Value as text for dumps: ints in decimal, floats shortest round-trip, strings as stored.
    static std::string ValueText(const PrefValue& value);

  private:
    struct Statements;
    PreferenceStore(Log& log, sqlite3* db, std::filesystem::path file, bool persistent);

    // Null with `problem` set when the file cannot be used; `damaged` tells a
    // file that is broken or foreign from one that cannot be reached.
    static sqlite3* OpenDatabase(const std::filesystem::path& file, Log& log, const PrefOpenOptions& options,
                                 std::string& problem, bool& damaged);
    static std::unique_ptr<PreferenceStore> OpenUsable(const std::filesystem::path& file, Log& log,
                                                       const PrefOpenOptions& options, std::string& problem,
                                                       bool& damaged, bool& readOnly);
    static bool KeepAside(const std::filesystem::path& file, std::filesystem::path& aside, Log& log);
    void Begin();
    void End();
    static std::unique_ptr<PreferenceStore> MakeInMemory(Log& log);
    bool Prepare(std::string& problem);
    // Fills the in-memory copy from the file.
    bool LoadValues(std::string& problem);
    std::optional<PrefValue> Read(std::string_view key) const;
    bool Write(std::string_view key, const PrefValue& value);
    bool Remove(std::string_view key);
    // Commits every pending change in one transaction, unless a group is open.
    bool CommitLocked();
    bool ApplyPendingLocked();
    void NoteFailureLocked(int rc);

    Log& mLog;
    sqlite3* mDb = nullptr;
    std::filesystem::path mFile;
    bool mPersistent = false;
    std::unique_ptr<Statements> mStmts;
    PrefOpenReport mReport;
    int mTransactionDepth = 0;
    std::map<std::string, PrefValue, std::less<>> mValues;
    // Changes not in the file yet; an empty value deletes the key.
    std::map<std::string, std::optional<PrefValue>, std::less<>> mPending;
    bool mPendingClearAll = false;
    PrefWriteReport mWrite;
    std::chrono::steady_clock::time_point mLastAttempt{};
    // SQLite statements are reused, so calls from different threads must not interleave.
    mutable std::mutex mMutex;
    std::atomic<uint64_t> mQueries{0};
};

}  // namespace platform
