// Opening the store's file: checking that it is ours and sound, reading
// a read-only one as it is, and keeping a damaged one aside for a fresh one.
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/Log.h"
#include "platform/prefs/SpaceLimitVfs.h"

namespace platform {

namespace {

// Another program holding the file locked must never hold up a frame: a
// commit that finds it locked gives up at once and is retried later.
constexpr int kBusyTimeoutMs = 2;
// Marks files made by this store ("Carl"), so a foreign database is never adopted.
constexpr int kApplicationId = 0x4361726c;

// Runs one statement and returns the first column of its first row as text;
// SQLITE_OK on success, else the failing result code.
int QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* stmt = nullptr;
    if (const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        result = text ? std::string(text, size_t(sqlite3_column_bytes(stmt, 0))) : std::string();
    }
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

}  // namespace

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
        if (sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &still,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs) == SQLITE_OK) {
            log.Infof("preferences: '{}' is read-only and has no lock index; reading it as it is",
                      file.string());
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
        if (objects == "0")
            return fail(fmt::format("cannot initialise the file ({})", sqlite3_errmsg(db)), false);
        log.Warningf("preferences: cannot mark '{}' again: {}", file.string(), sqlite3_errmsg(db));
    }
    return db;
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
        report.folderReadOnly =
            report.kind == PrefOpenReport::Kind::ReadOnly && FolderIsReadOnly(file, options);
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

}  // namespace platform
