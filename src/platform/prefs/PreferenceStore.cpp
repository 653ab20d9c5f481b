/*
 * Keeps typed preferences in memory and saves them to one SQLite table. Reads are answered from
 * mValues, which LoadValues fills once Prepare has compiled the statements. A write changes
 * mValues, queues the same change in mPending and tries to commit the whole queue in one
 * transaction, unless a Begin is still open. When the commit fails the queue stays, and a later
 * write, End, RetryPending or the destructor tries again. mMutex guards this shared state, and
 * methods ending in Locked expect the caller to hold it.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Resets a reused statement whatever way the call leaves, so no bound pointer
// outlives the caller's string_view and the next call starts clean.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* stmt) : mStmt(stmt) {}
    ~StatementUse() {
        sqlite3_reset(mStmt);
        sqlite3_clear_bindings(mStmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* mStmt;
};

// sqlite3_bind_text binds NULL for a null pointer, which an empty string_view may carry.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// The length comes from SQLite, not from a terminator, so text with embedded zero bytes survives.
// NULL gives an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return bytes ? std::string(bytes, size_t(size)) : std::string();
}

// The stored type column decides how the value is read. An unknown type, or an Int row outside the
// range of int such as 3000000000, gives nullopt, and LoadValues then skips that row.
std::optional<PrefValue> ColumnValue(sqlite3_stmt* stmt, int typeColumn, int valueColumn) {
    // Built in place: moving a temporary variant into the optional trips a false
    // maybe-uninitialized warning in GCC 12 under the sanitizers.
    std::optional<PrefValue> out;
    switch (static_cast<PrefType>(sqlite3_column_int(stmt, typeColumn))) {
        case PrefType::Int: {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                out.emplace(std::in_place_type<int>, int(v));
            break;
        }
        case PrefType::Float:
            // SQLite stores NaN as NULL.
            out.emplace(std::in_place_type<float>, sqlite3_column_type(stmt, valueColumn) == SQLITE_NULL
                                                       ? std::numeric_limits<float>::quiet_NaN()
                                                       : float(sqlite3_column_double(stmt, valueColumn)));
            break;
        case PrefType::String:
            out.emplace(std::in_place_type<std::string>, ColumnText(stmt, valueColumn));
            break;
    }
    return out;
}

// PrefValue's alternatives are declared in PrefType's order.
PrefType TypeOfValue(const PrefValue& value) {
    // Index 0 becomes type 1. This number is written to the type column, so reordering the
    // alternatives would change the meaning of rows already saved.
    return static_cast<PrefType>(int(value.index()) + 1);
}

}  // namespace

// Owns the prepared statements. Finalizing a null pointer does nothing, so a set that Prepare
// filled only partly is still released correctly.
struct PreferenceStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* all = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {get, put, remove, removeAll, all})
            sqlite3_finalize(s);
    }
};

// Takes over the connection, which the destructor closes. The trace callback holds this raw
// pointer, so the store must stay at one address while the connection is open.
PreferenceStore::PreferenceStore(Log& log, sqlite3* db, std::filesystem::path file, bool persistent)
    : mLog(log), mDb(db), mFile(std::move(file)), mPersistent(persistent), mStmts(new Statements) {
    // Every statement the database starts is counted, whoever runs it.
    sqlite3_trace_v2(
        mDb, SQLITE_TRACE_STMT,
        [](unsigned, void* self, void*, void*) {
            // Relaxed order is enough for a plain counter that publishes no other data.
            static_cast<PreferenceStore*>(self)->mQueries.fetch_add(1, std::memory_order_relaxed);
            return 0;
        },
        this);
}

PreferenceStore::~PreferenceStore() {
    {
        // A last try for what the device refused; on failure it is lost as in a kill.
        std::lock_guard lock(mMutex);
        // CommitLocked does nothing while the depth is above zero, so a Begin without its End
        // would otherwise keep the last changes from being tried.
        mTransactionDepth = 0;
        if (mStmts && mStmts->put) CommitLocked();
    }
    // Statements must be finalized before the close; sqlite3_close_v2 would otherwise keep the
    // connection alive until they are.
    mStmts.reset();
    sqlite3_close_v2(mDb);
}

// Must succeed before any value is loaded or saved. On failure, problem receives the step that
// failed and SQLite's message.
bool PreferenceStore::Prepare(std::string& problem) {
    const auto fail = [&](const char* what) {
        problem = fmt::format("{}: {}", what, sqlite3_errmsg(mDb));
        return false;
    };
    // FULL makes a commit in WAL mode durable against power loss, not only against a crash.
    if (sqlite3_exec(mDb, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot set synchronous mode");
    // A read-only database cannot create the table, so it must already have one or the prepares
    // below fail. The value column has no declared type, so SQLite keeps integers, reals and text
    // as they were bound.
    if (sqlite3_db_readonly(mDb, "main") != 1 &&
        sqlite3_exec(
            mDb,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
            nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot create the table");

    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&mStmts->get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&mStmts->put,
         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&mStmts->remove, "DELETE FROM prefs WHERE key = ?1"},
        {&mStmts->removeAll, "DELETE FROM prefs"},
        {&mStmts->all, "SELECT key, type, value FROM prefs ORDER BY key"},
    };
    // Preparing checks the SQL against the real schema, so a table lacking one of these columns is
    // rejected here and not at the first read.
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(mDb, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK)
            return fail("the file does not hold a preference table");
    }
    return true;
}

// Replaces mValues with the table's rows and does not merge mPending, so it belongs before the
// first write. After false, mValues may hold only the rows read before the error.
bool PreferenceStore::LoadValues(std::string& problem) {
    std::lock_guard lock(mMutex);
    sqlite3_stmt* stmt = mStmts->all;
    StatementUse use(stmt);
    mValues.clear();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (auto value = ColumnValue(stmt, 1, 2))
            mValues.insert_or_assign(ColumnText(stmt, 0), std::move(*value));
    }
    // The loop also ends on an error; only SQLITE_DONE means that every row was seen.
    if (rc == SQLITE_DONE) return true;
    problem = fmt::format("the file cannot be read ({})", sqlite3_errmsg(mDb));
    return false;
}

void PreferenceStore::Begin() {
    std::lock_guard lock(mMutex);
    ++mTransactionDepth;
}

void PreferenceStore::End() {
    std::lock_guard lock(mMutex);
    // Only the outermost End commits: after two Begins, the first End lowers the depth from 2 to 1
    // and returns, and the second reaches 0 and saves.
    if (--mTransactionDepth > 0) return;
    CommitLocked();
}

bool PreferenceStore::RetryPending() {
    std::lock_guard lock(mMutex);
    if (mPending.empty() && !mPendingClearAll) return true;
    // Every commit attempt sets mLastAttempt, so a write that has just failed also postpones this
    // retry.
    if (mTransactionDepth > 0 || std::chrono::steady_clock::now() - mLastAttempt < kRetryInterval)
        return false;
    return CommitLocked();
}

size_t PreferenceStore::PendingWrites() const {
    std::lock_guard lock(mMutex);
    // A pending clear counts as one change however many rows it deletes: DeleteAll followed by two
    // new keys gives 3 while unsaved.
    return mPending.size() + (mPendingClearAll ? 1 : 0);
}

PrefWriteReport PreferenceStore::WriteReport() const {
    std::lock_guard lock(mMutex);
    return mWrite;
}

// True means that nothing failed, not that the data is on disk: inside a Begin it returns true
// with the changes still queued.
bool PreferenceStore::CommitLocked() {
    if (mTransactionDepth > 0 || (mPending.empty() && !mPendingClearAll)) return true;
    mLastAttempt = std::chrono::steady_clock::now();
    // IMMEDIATE takes the write lock up front, so another writer shows up as busy here, before any
    // change is applied.
    if (const int rc = sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        NoteFailureLocked(rc);
        return false;
    }
    if (!ApplyPendingLocked()) return false;
    if (const int rc = sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        NoteFailureLocked(rc);
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        // Autocommit is off exactly while one is open.
        if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // The queue is emptied only after COMMIT succeeded, so every earlier exit keeps all changes
    // for the next attempt.
    mPending.clear();
    mPendingClearAll = false;
    if (mWrite.kind != PrefWriteReport::Kind::Ok)
        mLog.Infof("preferences: changes reach '{}' again after {} failed attempts", mFile.string(),
                   mWrite.failures);
    mWrite = {};
    return true;
}

bool PreferenceStore::ApplyPendingLocked() {
    const auto run = [this](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        // The failure is noted first, because sqlite3_errmsg describes the latest call and the
        // rollback would replace the message.
        NoteFailureLocked(rc);
        sqlite3_reset(stmt);
        // Some errors, such as a full disk, can make SQLite roll back by itself, so ROLLBACK runs
        // only if a transaction is still open.
        if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // The clear goes first: DeleteAll empties mPending, so whatever is queued now was written
    // after it and must survive.
    if (mPendingClearAll) {
        StatementUse use(mStmts->removeAll);
        if (!run(mStmts->removeAll)) return false;
    }
    for (const auto& [key, value] : mPending) {
        // An empty optional marks a key to delete.
        if (!value) {
            StatementUse use(mStmts->remove);
            BindText(mStmts->remove, 1, key);
            if (!run(mStmts->remove)) return false;
            continue;
        }
        sqlite3_stmt* stmt = mStmts->put;
        StatementUse use(stmt);
        BindText(stmt, 1, key);
        sqlite3_bind_int(stmt, 2, int(TypeOfValue(*value)));
        // A float widens to double exactly and so reads back unchanged. NaN is stored as NULL,
        // which ColumnValue turns back into NaN.
        if (const int* i = std::get_if<int>(&*value))
            sqlite3_bind_int(stmt, 3, *i);
        else if (const float* f = std::get_if<float>(&*value))
            sqlite3_bind_double(stmt, 3, double(*f));
        else
            BindText(stmt, 3, std::get<std::string>(*value));
        if (!run(stmt)) return false;
    }
    return true;
}

void PreferenceStore::NoteFailureLocked(int rc) {
    using Kind = PrefWriteReport::Kind;
    Kind kind = Kind::Failed;
    // The low byte is the primary code, so extended codes fall into the same case:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
        case SQLITE_FULL:
            kind = Kind::Full;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            kind = Kind::Busy;
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            kind = Kind::ReadOnly;
            break;
        default:
            break;
    }
    ++mWrite.failures;
    mWrite.detail = fmt::format("{} ({})", sqlite3_errmsg(mDb), rc);
    // One line per cause, not one per retry.
    if (kind != mWrite.kind)
        mLog.Errorf(
            "preferences: cannot save to '{}': {}; {} changes are kept in memory and saved with the next "
            "save",
            mFile.string(), mWrite.detail, mPending.size() + (mPendingClearAll ? 1 : 0));
    mWrite.kind = kind;
}

// Returns a copy made under the lock, so the caller's value is unaffected by later writes.
std::optional<PrefValue> PreferenceStore::Read(std::string_view key) const {
    std::lock_guard lock(mMutex);
    const auto it = mValues.find(key);
    if (it == mValues.end()) return std::nullopt;
    return it->second;
}

// False has two meanings: an oversized string is refused and changes nothing, while after a failed
// commit the new value is already readable and stays queued.
bool PreferenceStore::Write(std::string_view key, const PrefValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value);
        s && s->size() > size_t(sqlite3_limit(mDb, SQLITE_LIMIT_LENGTH, -1))) {
        mLog.Errorf("preferences: value for '{}' is too large: {} bytes", key, s->size());
        return false;
    }
    std::lock_guard lock(mMutex);
    mValues.insert_or_assign(std::string(key), value);
    // A newer change to the same key replaces the queued one, so three writes inside one Begin and
    // End cost a single row update.
    mPending.insert_or_assign(std::string(key), value);
    return CommitLocked();
}

bool PreferenceStore::Remove(std::string_view key) {
    std::lock_guard lock(mMutex);
    mValues.erase(std::string(key));
    // The deletion is queued even for a key not in mValues, and it overrides a queued write of
    // that key.
    mPending.insert_or_assign(std::string(key), std::nullopt);
    return CommitLocked();
}

// Types are not converted: a key holding the float 2.0 yields defaultValue here, just like a
// missing key. GetFloat and GetString follow the same rule.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto v = Read(key);
    const int* i = v ? std::get_if<int>(&*v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto v = Read(key);
    const float* f = v ? std::get_if<float>(&*v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = Read(key);
    std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
    // Read returned a private copy, so its string can be moved out without touching the store.
    return s ? std::move(*s) : std::string(defaultValue);
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return Write(key, value);
}
bool PreferenceStore::SetFloat(std::string_view key, float value) {
    return Write(key, value);
}
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mMutex);
    return mValues.find(key) != mValues.end();
}

std::optional<PrefType> PreferenceStore::TypeOf(std::string_view key) const {
    const auto v = Read(key);
    if (!v) return std::nullopt;
    return TypeOfValue(*v);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    return Remove(key);
}

bool PreferenceStore::DeleteAll() {
    std::lock_guard lock(mMutex);
    mValues.clear();
    // Changes queued earlier are dropped, since the clear would wipe them anyway.
    mPending.clear();
    mPendingClearAll = true;
    return CommitLocked();
}

std::vector<PrefEntry> PreferenceStore::All() const {
    std::lock_guard lock(mMutex);
    std::vector<PrefEntry> entries;
    entries.reserve(mValues.size());
    for (const auto& [key, value] : mValues)
        entries.push_back({key, TypeOfValue(value), value});
    return entries;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    // All takes the lock and returns a snapshot, so the keys can be moved out of it without
    // holding the lock here.
    for (PrefEntry& e : All())
        keys.push_back(std::move(e.key));
    return keys;
}

const char* PreferenceStore::TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    // Reached only by a number cast to PrefType that matches no enumerator.
    return "?";
}

std::string PreferenceStore::ValueText(const PrefValue& value) {
    return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

}  // namespace platform
