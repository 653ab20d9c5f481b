#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <random>

#include "KillSeed.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

// A child process writes a fixed sequence of preferences and acknowledges each
// write through a pipe once Set has returned; the parent kills it at a random
// moment. Every acknowledged write must be in the file afterwards, and the only
// unacknowledged one that may show is the single write that was in progress.

constexpr int kWrites = 240;
constexpr int kRounds = 30;

struct Op {
    std::string key;
    std::optional<PrefValue> value;  // empty: delete the key
};

// Deterministic workload: ints, floats, ~2 KB strings, overwrites and deletes of earlier keys.
Op Workload(int seq) {
    Op op{fmt::format("Key_{}", seq), std::nullopt};
    if (seq % 7 == 3) {
        op.key = fmt::format("Key_{}", seq / 2);
        op.value.emplace(std::in_place_type<std::string>, fmt::format("rewrite {}", seq));
    } else if (seq % 11 == 5) {
        op.key = fmt::format("Key_{}", seq - 4);
    } else if (seq % 3 == 0) {
        op.value.emplace(std::in_place_type<int>, seq * 1000 + 7);
    } else if (seq % 3 == 1) {
        op.value.emplace(std::in_place_type<float>, float(seq) / 3.f);
    } else {
        std::string s = fmt::format("{{\"seq\":{},\"pad\":\"", seq);
        while (s.size() < 2040)
            s += char('a' + (s.size() + size_t(seq)) % 26);
        op.value.emplace(std::in_place_type<std::string>, s + "\"}");
    }
    return op;
}

using Model = std::map<std::string, PrefValue>;

// The store's expected contents after writes [0, count).
Model Replay(int count) {
    Model m;
    for (int i = 0; i < count; ++i) {
        Op op = Workload(i);
        if (op.value)
            m[op.key] = *op.value;
        else
            m.erase(op.key);
    }
    return m;
}

Model Contents(const PreferenceStore& store) {
    Model m;
    for (PrefEntry& e : store.All())
        m.emplace(std::move(e.key), std::move(e.value));
    return m;
}

// First difference between two contents, short enough to read in a failure message.
std::string FirstDifference(const Model& got, const Model& want) {
    for (const auto& [key, value] : want) {
        auto it = got.find(key);
        if (it == got.end()) return fmt::format("'{}' is missing", key);
        if (it->second != value)
            return fmt::format("'{}' is {:.40}, expected {:.40}", key, PreferenceStore::ValueText(it->second),
                               PreferenceStore::ValueText(value));
    }
    for (const auto& [key, value] : got)
        if (!want.contains(key)) return fmt::format("'{}' should not exist", key);
    return "none";
}

[[noreturn]] void RunWriter(const std::filesystem::path& file, int ackFd) {
    Log log;
    log.SetStderrEnabled(false);
    auto store = PreferenceStore::Open(file, log);
    if (!store->IsPersistent()) _exit(2);
    for (int seq = 0; seq < kWrites; ++seq) {
        const Op op = Workload(seq);
        bool ok = true;
        if (!op.value)
            ok = store->DeleteKey(op.key);
        else if (const int* i = std::get_if<int>(&*op.value))
            ok = store->SetInt(op.key, *i);
        else if (const float* f = std::get_if<float>(&*op.value))
            ok = store->SetFloat(op.key, *f);
        else
            ok = store->SetString(op.key, std::get<std::string>(*op.value));
        if (!ok) _exit(3);
        const int32_t ack = seq;
        if (write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(4);
    }
    _exit(0);
}

// Reads acknowledgements until `want` have arrived (or the pipe closes); returns the count seen.
int ReadAcks(int fd, int have, int want) {
    while (have < want) {
        int32_t ack;
        const ssize_t n = read(fd, &ack, sizeof ack);
        if (n < 0 && errno == EINTR) continue;
        if (n != sizeof ack) break;
        EXPECT_EQ(ack, have) << "acknowledgements out of order";
        ++have;
    }
    return have;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

TEST(PreferenceStoreKillTest, AcknowledgedWritesSurviveSigkill) {
    const unsigned seed = platform::test::KillSeed();
    SCOPED_TRACE(fmt::format("seed {} (CARLINE_KILL_SEED={} replays it)", seed, seed));
    std::mt19937 rng(seed);
    Log log;
    log.SetStderrEnabled(false);
    int killedMidway = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        test::TempDir dir;
        const auto file = dir / "prefs.sqlite3";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);

        // Kill after a random number of acknowledged writes plus a random delay, so the
        // signal lands at varying points inside a write.
        const int waitFor = std::uniform_int_distribution<int>(0, kWrites * 3 / 4)(rng);
        int acked = ReadAcks(fds[0], 0, waitFor);
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        acked = ReadAcks(fds[0], acked, kWrites);
        close(fds[0]);
        if (WIFSIGNALED(status)) ++killedMidway;
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "writer failed with status " << status;

        // A kill before the child got as far as creating the file is fine, if nothing was acknowledged.
        if (std::filesystem::exists(file)) {
            ASSERT_EQ(IntegrityCheck(file), "ok");
        } else {
            ASSERT_EQ(acked, 0);
        }
        auto store = PreferenceStore::Open(file, log);
        ASSERT_TRUE(store->IsPersistent());
        const Model got = Contents(*store);
        const Model acknowledged = Replay(acked);
        if (got != acknowledged) {
            ASSERT_LT(acked, kWrites);
            const Model withInFlight = Replay(acked + 1);
            EXPECT_TRUE(got == withInFlight)
                << "store matches neither the " << acked << " acknowledged writes ("
                << FirstDifference(got, acknowledged) << ") nor those plus the write in progress ("
                << FirstDifference(got, withInFlight) << ")";
        }
    }
    // The random kill points must actually interrupt the writer most of the time.
    EXPECT_GT(killedMidway, kRounds / 2);
}

}  // namespace
}  // namespace platform
