#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr int kWritesPerIteration = 1000;

// The timed loop, 2 KiB strings over 64 keys, and its rate.
void WriteRecords(benchmark::State& state, platform::PreferenceStore& store) {
    std::string record(2048, 'r');
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kWritesPerIteration; ++i, ++n) {
            // A changed value each time: SQLite skips the disk when a row is rewritten unchanged.
            fmt::format_to(record.begin(), "{:08}", n);
            store.SetString(fmt::format("Project.Storage.Record{}", n % 64), record);
        }
    }
    state.counters["writes_per_second"] =
        benchmark::Counter(double(state.iterations()) * kWritesPerIteration, benchmark::Counter::kIsRate);
}

// The file lives under TMPDIR, so point TMPDIR at the disk whose sync cost matters.
void BM_FileStoreWrite2KString(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "carline-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    platform::Log log;
    log.SetStderrEnabled(false);
    {
        auto store = platform::PreferenceStore::Open(std::filesystem::path(dir) / "prefs.sqlite3", log);
        if (!store->IsPersistent()) state.SkipWithError("store is not on disk");
        WriteRecords(state, *store);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// Real time: the cost is the wait for the disk, which CPU time does not show.
BENCHMARK(BM_FileStoreWrite2KString)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_MemoryStoreWrite2KString(benchmark::State& state) {
    platform::Log log;
    auto store = platform::PreferenceStore::OpenInMemory(log);
    WriteRecords(state, *store);
}
BENCHMARK(BM_MemoryStoreWrite2KString)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
