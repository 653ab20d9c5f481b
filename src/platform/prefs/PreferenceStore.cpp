#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/prefs/SpaceLimitVfs.h"

namespace platform {

namespace {

// Another program holding the file locked must never hold up a frame: a
// commit that finds it locked gives up at once and is retried later.
constexpr int kBusyTimeoutMs = 2;
// Marks files made by this store ("Carl"), so a foreign database is never adopted.
constexpr int kApplicationId = 0x4361726c;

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

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return bytes ? std::string(bytes, size_t(size)) : std::string();
}

// Runs one statement and returns the first column of its first row as text;
// SQLITE_OK on success, else the failing result code.
int QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* stmt = nullptr;
    if (const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) result = ColumnText(stmt, 0);
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file that SQLite calls broken or not a database; a locked or unreachable
// file is not damaged and is never moved.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

bool FolderIsReadOnly(const std::filesystem::path& file, const PrefOpenOptions& options) {
    if (options.folderReadOnly) return true;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

// A file name as a SQLite URI, so that options can follow it.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20)
            uri += fmt::format("%{:02X}", int(c));
        else
            uri += char(c);
    }
    uri += '?';
    uri.append(query);
    return uri;
}

// A file without a write-ahead log waiting to be replayed, which can be read
// as it is on disk when the lock index beside it cannot be made.
bool HasNoLog(const std::filesystem::path& file) {
    std::filesystem::path wal = file;
    wal += "-wal";
    struct stat st {};
    return ::stat(wal.c_str(), &st) != 0 || st.st_size == 0;
}

// Our own table, whatever the file's mark says: the mark can be lost by a
// tool that copied or vacuumed the file, but no other program keeps exactly
// this table and nothing else.
bool HoldsOnlyOurTable(sqlite3* db) {
    std::string columns, others;
    return QueryText(db,
                     "SELECT group_concat(name || ' ' || type || ' ' || pk, ',') "
                     "FROM pragma_table_info('prefs')",
                     columns) == SQLITE_OK &&
           columns == "key TEXT 1,type INTEGER 0,value  0" &&
           QueryText(db,
                     "SELECT count(*) FROM sqlite_schema "
                     "WHERE name NOT IN ('prefs', 'sqlite_autoindex_prefs_1')",
                     others) == SQLITE_OK &&
           others == "0";
}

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
    return static_cast<PrefType>(int(value.index()) + 1);
}

}  // namespace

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

PreferenceStore::PreferenceStore(Log& log, sqlite3* db, std::filesystem::path file, bool persistent)
    : mLog(log), mDb(db), mFile(std::move(file)), mPersistent(persistent), mStmts(new Statements) {
    // Every statement the database starts is counted, whoever runs it.
    sqlite3_trace_v2(
        mDb, SQLITE_TRACE_STMT,
        [](unsigned, void* self, void*, void*) {
            static_cast<PreferenceStore*>(self)->mQueries.fetch_add(1, std::memory_order_relaxed);
            return 0;
        },
        this);
}

PreferenceStore::~PreferenceStore() {
    {
        // A last try for what the device refused; on failure it is lost as in a kill.
        std::lock_guard lock(mMutex);
        mTransactionDepth = 0;
        if (mStmts && mStmts->put) CommitLocked();
    }
    mStmts.reset();
    sqlite3_close_v2(mDb);
}

sqlite3* PreferenceStore::OpenDatabase(const std::filesystem::path& file, Log& log,
                                       const PrefOpenOptions& options, std::string& problem, bool& damaged) {
    damaged = false;
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            problem =
                fmt::format("cannot create the folder '{}': {}", file.parent_path().string(), ec.message());
            return nullptr;
        }
    }
    const char* vfs = nullptr;
    if (options.freeBytes) {
        if (SpaceLimitVfs::Install(*options.freeBytes))
            vfs = SpaceLimitVfs::kName;
        else
            log.Error("preferences: cannot limit the store's free space; using the whole disk");
    }
    const int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_URI, vfs) != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : "out of memory";
        if (db && !std::filesystem::exists(file, ec) && FolderIsReadOnly(file, options))
            problem = fmt::format("the folder '{}' is read-only", file.parent_path().string());
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A write-ahead-log file in a folder that cannot be written cannot make
    // its lock index, so SQLite cannot read it; with no log to replay the
    // file on disk is the whole save, and nobody can change it meanwhile.
    if (std::string probe; sqlite3_db_readonly(db, "main") == 1 &&
                           QueryText(db, "SELECT count(*) FROM sqlite_schema", probe) != SQLITE_OK &&
                           !IsDamage(sqlite3_errcode(db)) && HasNoLog(file)) {
        sqlite3* still = nullptr;
        if (sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &still, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            vfs) == SQLITE_OK) {
            log.Infof("preferences: '{}' is read-only and has no lock index; reading it as it is", file.string());
            sqlite3_close_v2(db);
            db = still;
            sqlite3_extended_result_codes(db, 1);
        } else {
            sqlite3_close_v2(still);
        }
    }

    const auto fail = [&](std::string why, bool broken) {
        problem = std::move(why);
        damaged = broken;
        sqlite3_close_v2(db);
        return nullptr;
    };
    // Nothing is written until the file is known to be ours and sound, so a file
    // that is refused stays exactly as it was for whoever wants to rescue it.
    std::string check;
    if (const int rc = QueryText(db, "PRAGMA quick_check", check); rc != SQLITE_OK)
        return fail(fmt::format("the file is damaged or not a preference store ({})", sqlite3_errmsg(db)),
                    IsDamage(rc));
    if (check != "ok") return fail(fmt::format("the file is damaged ({})", check), true);
    std::string appId, objects;
    if (const int rc = QueryText(db, "PRAGMA application_id", appId); rc != SQLITE_OK)
        return fail(fmt::format("the file cannot be read ({})", sqlite3_errmsg(db)), IsDamage(rc));
    if (const int rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK)
        return fail(fmt::format("the file cannot be read ({})", sqlite3_errmsg(db)), IsDamage(rc));
    const bool ours = appId == std::to_string(kApplicationId);
    if (objects != "0" && !ours) {
        if (!HoldsOnlyOurTable(db)) return fail("the file is a database of another program", true);
        log.Warningf("preferences: '{}' lost its mark ({}) but holds the game's table; keeping it",
                     file.string(), appId);
    }

    if (sqlite3_db_readonly(db, "main") == 1) return db;
    std::string mode;
    if (QueryText(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK)
        return fail(fmt::format("cannot set the journal mode ({})", sqlite3_errmsg(db)), false);
    if (mode != "wal")
        log.Warningf("preferences: '{}' cannot use a write-ahead log, journal mode is '{}'", file.string(),
                     mode);
    if (!ours && sqlite3_exec(db, fmt::format("PRAGMA application_id={}", kApplicationId).c_str(), nullptr,
                              nullptr, nullptr) != SQLITE_OK) {
        if (objects == "0") return fail(fmt::format("cannot initialise the file ({})", sqlite3_errmsg(db)), false);
        log.Warningf("preferences: cannot mark '{}' again: {}", file.string(), sqlite3_errmsg(db));
    }
    return db;
}

bool PreferenceStore::Prepare(std::string& problem) {
    const auto fail = [&](const char* what) {
        problem = fmt::format("{}: {}", what, sqlite3_errmsg(mDb));
        return false;
    };
    // FULL makes a commit in WAL mode durable against power loss, not only against a crash.
    if (sqlite3_exec(mDb, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot set synchronous mode");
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
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(mDb, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK)
            return fail("the file does not hold a preference table");
    }
    return true;
}

std::unique_ptr<PreferenceStore> PreferenceStore::MakeInMemory(Log& log) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(log, db, {}, false));
    std::string problem;
    if (!store->Prepare(problem)) return nullptr;
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory(Log& log) {
    auto store = MakeInMemory(log);
    if (!store) log.Error("preferences: cannot create an in-memory store");
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenUsable(const std::filesystem::path& file, Log& log,
                                                             const PrefOpenOptions& options,
                                                             std::string& problem, bool& damaged,
                                                             bool& readOnly) {
    readOnly = false;
    sqlite3* db = OpenDatabase(file, log, options, problem, damaged);
    if (!db) return nullptr;
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(log, db, file, true));
    if (!store->Prepare(problem)) {
        // Ours by its mark, but without a usable table.
        damaged = sqlite3_db_readonly(db, "main") != 1;
        return nullptr;
    }
    if (!store->LoadValues(problem)) {
        damaged = IsDamage(sqlite3_errcode(db));
        return nullptr;
    }
    readOnly = sqlite3_db_readonly(db, "main") == 1;
    return store;
}

bool PreferenceStore::LoadValues(std::string& problem) {
    std::lock_guard lock(mMutex);
    sqlite3_stmt* stmt = mStmts->all;
    StatementUse use(stmt);
    mValues.clear();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (auto value = ColumnValue(stmt, 1, 2)) mValues.insert_or_assign(ColumnText(stmt, 0), std::move(*value));
    }
    if (rc == SQLITE_DONE) return true;
    problem = fmt::format("the file cannot be read ({})", sqlite3_errmsg(mDb));
    return false;
}

bool PreferenceStore::KeepAside(const std::filesystem::path& file, std::filesystem::path& aside, Log& log) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        aside = file;
        aside += fmt::format(".damaged-{}", n);
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        log.Errorf("preferences: cannot move the damaged '{}' aside: {}", file.string(), ec.message());
        return false;
    }
    // The log and index beside the file belong to it; a fresh file must never replay them.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = file, to = aside;
        from += suffix;
        to += suffix;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
        if (ec) log.Errorf("preferences: cannot move '{}' aside: {}", from.string(), ec.message());
    }
    return true;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file, Log& log,
                                                       const PrefOpenOptions& options) {
    std::string problem;
    bool damaged = false, readOnly = false;
    auto store = OpenUsable(file, log, options, problem, damaged, readOnly);
    if (store && !readOnly) return store;

    PrefOpenReport report;
    std::vector<PrefEntry> rescued;
    if (store) {
        // Keep what the player has, even though this session's changes cannot be saved.
        report.folderReadOnly = FolderIsReadOnly(file, options);
        problem = report.folderReadOnly
                      ? fmt::format("the folder '{}' is read-only", file.parent_path().string())
                      : std::string("the file is read-only");
        rescued = store->All();
        store.reset();
        report.kind = PrefOpenReport::Kind::ReadOnly;
    } else if (damaged) {
        std::filesystem::path aside;
        if (KeepAside(file, aside, log)) {
            log.Errorf("preferences: '{}' was unusable ({}); kept it as '{}' and started a fresh store",
                       file.string(), problem, aside.string());
            std::string again;
            store = OpenUsable(file, log, options, again, damaged, readOnly);
            if (store && !readOnly) {
                store->mReport = {PrefOpenReport::Kind::Replaced, problem, aside};
                return store;
            }
            store.reset();
            problem = again;
        }
        report.kind = PrefOpenReport::Kind::Unusable;
    } else {
        report.kind = problem.find("read-only") != std::string::npos ? PrefOpenReport::Kind::ReadOnly
                                                                     : PrefOpenReport::Kind::Unusable;
        report.folderReadOnly = report.kind == PrefOpenReport::Kind::ReadOnly && FolderIsReadOnly(file, options);
    }
    log.Errorf("preferences: cannot use '{}': {}; running in memory, changes will not be saved",
               file.string(), problem);
    auto memory = OpenInMemory(log);
    if (!memory) return nullptr;
    for (const PrefEntry& e : rescued)
        memory->Write(e.key, e.value);
    report.detail = problem;
    memory->mReport = std::move(report);
    return memory;
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : mStore(store) {
    mStore.Begin();
}

PreferenceStore::Transaction::~Transaction() {
    mStore.End();
}

void PreferenceStore::Begin() {
    std::lock_guard lock(mMutex);
    ++mTransactionDepth;
}

void PreferenceStore::End() {
    std::lock_guard lock(mMutex);
    if (--mTransactionDepth > 0) return;
    CommitLocked();
}

bool PreferenceStore::RetryPending() {
    std::lock_guard lock(mMutex);
    if (mPending.empty() && !mPendingClearAll) return true;
    if (mTransactionDepth > 0 || std::chrono::steady_clock::now() - mLastAttempt < kRetryInterval) return false;
    return CommitLocked();
}

size_t PreferenceStore::PendingWrites() const {
    std::lock_guard lock(mMutex);
    return mPending.size() + (mPendingClearAll ? 1 : 0);
}

PrefWriteReport PreferenceStore::WriteReport() const {
    std::lock_guard lock(mMutex);
    return mWrite;
}

bool PreferenceStore::CommitLocked() {
    if (mTransactionDepth > 0 || (mPending.empty() && !mPendingClearAll)) return true;
    mLastAttempt = std::chrono::steady_clock::now();
    if (const int rc = sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        NoteFailureLocked(rc);
        return false;
    }
    if (!ApplyPendingLocked()) return false;
    if (const int rc = sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        NoteFailureLocked(rc);
        if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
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
        NoteFailureLocked(rc);
        sqlite3_reset(stmt);
        if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (mPendingClearAll) {
        StatementUse use(mStmts->removeAll);
        if (!run(mStmts->removeAll)) return false;
    }
    for (const auto& [key, value] : mPending) {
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
        mLog.Errorf("preferences: cannot save to '{}': {}; {} changes are kept in memory and saved with the next "
                    "save",
                    mFile.string(), mWrite.detail, mPending.size() + (mPendingClearAll ? 1 : 0));
    mWrite.kind = kind;
}

std::optional<PrefValue> PreferenceStore::Read(std::string_view key) const {
    std::lock_guard lock(mMutex);
    const auto it = mValues.find(key);
    if (it == mValues.end()) return std::nullopt;
    return it->second;
}

bool PreferenceStore::Write(std::string_view key, const PrefValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value);
        s && s->size() > size_t(sqlite3_limit(mDb, SQLITE_LIMIT_LENGTH, -1))) {
        mLog.Errorf("preferences: value for '{}' is too large: {} bytes", key, s->size());
        return false;
    }
    std::lock_guard lock(mMutex);
    mValues.insert_or_assign(std::string(key), value);
    mPending.insert_or_assign(std::string(key), value);
    return CommitLocked();
}

bool PreferenceStore::Remove(std::string_view key) {
    std::lock_guard lock(mMutex);
    mValues.erase(std::string(key));
    mPending.insert_or_assign(std::string(key), std::nullopt);
    return CommitLocked();
}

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
    return "?";
}

std::string PreferenceStore::ValueText(const PrefValue& value) {
    return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

}  // namespace platform
