// A long windowed session: levels 1..200 in turn, 1,000 level entries by
// default (CARLINE_SOAK_LEVELS sets another count), each played for half a
// second in an off-screen window at half phone resolution. With argument 1
// the level browser's picture of each map is taken too, as the browser
// would; with argument 2 every car's path is drawn along the map's guide and
// the cars drive for two seconds (the win, its dialog and its effects), at a
// quarter of phone resolution to keep the software renderer's time to about
// a second a level.
//
// Every 25 levels it prints the process's resident memory, the heap in use
// and the map pictures held, so a leak shows as a column that keeps
// climbing. "trimmed" is the resident memory once the allocator has handed
// its free pages back: a step in "rss" that "trimmed" lacks is memory the
// allocator kept after a peak, not memory in use. The picture cache is
// bounded by count (about 100 screen-sized pictures, 20 dropped at a time):
// it climbs to the cap and then cycles, and the heap without it stays flat.
//
//   SDL_AUDIODRIVER=dummy build/carline_bench --benchmark_filter=WindowedSoak

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "gameplay/level/ScreenshotManager.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

using namespace carline;
using platform::Json;

namespace {

constexpr int kLevelsInCycle = 200;
constexpr int kSampleEvery = 25;

double MiB(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

double ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return 0.0;
}

double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

double PictureBytes() {
    double bytes = 0.0;
    for (const auto& [level, picture] : ScreenshotManager::Instance().mCacheLevelSprites)
        if (picture) bytes += double(picture->rgba.size());
    return bytes;
}

// Draws every car's guide path of `level`; the last release starts the cars.
// False when the level has no guide or a draw was refused.
bool DrawGuide(BenchGame& game, int level) {
    std::ifstream in(game.assets.root / "assets" / "MapGuidePaths" /
                     ("MGP_" + std::to_string(level) + ".json"));
    const Json guide = Json::parse(in, nullptr, false);
    if (!guide.is_object()) return false;
    const auto points = [](const Json& path) {
        Json out = Json::array();
        for (const Json& p : path)
            out.push_back({p.value("X", 0.0), p.value("Z", 0.0)});
        return out;
    };
    try {
        for (const auto& [key, value] : guide.items()) {
            if (key.rfind("Positions", 0) != 0 || !value.is_array() || value.empty()) continue;
            std::string colour = key.substr(9);
            for (char& c : colour)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            if (value.front().is_object()) {
                game.Send({{"cmd", "draw"}, {"color", colour}, {"points", points(value)}});
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i)
                game.Send({{"cmd", "draw"}, {"color", colour}, {"index", i}, {"points", points(value[i])}});
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

int LevelCount() {
    const char* text = std::getenv("CARLINE_SOAK_LEVELS");
    const int count = text ? std::atoi(text) : 1000;
    return count > 0 ? count : 1000;
}

void BM_WindowedSoak(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<BenchGame> game;
    try {
        game = std::make_unique<BenchGame>(
            false, std::vector<std::string>{"--window", state.range(0) == 2 ? "270x480" : "540x960",
                                            "--clock", "2026-03-02 10:00:00"});
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no windowed game: ") + e.what()).c_str());
        return;
    }
    if (!game->Engine().GetSystem<platform::RenderSystem>()) {
        state.SkipWithError("no renderer");
        return;
    }
    const std::string picture = (game->assets.root / "map.png").string();
    const int levels = LevelCount();
    int refused = 0;
    double firstRss = 0.0, firstHeap = 0.0, lastRss = 0.0, lastHeap = 0.0, lastPictures = 0.0;
    for (auto _ : state) {
        std::printf("%6s %10s %12s %10s %9s %12s %14s\n", "level", "rss MiB", "trimmed MiB", "heap MiB",
                    "pictures", "picture MiB", "heap-pic MiB");
        for (int i = 0; i < levels; ++i) {
            const int level = i % kLevelsInCycle + 1;
            game->Send({{"cmd", "level"}, {"n", level}});
            if (state.range(0) == 1) game->Send({{"cmd", "map_picture"}, {"map", level}, {"path", picture}});
            if (state.range(0) == 2) {
                refused += !DrawGuide(*game, level);
                game->Send({{"cmd", "wait"}, {"seconds", 2.0}});
            } else {
                game->Send({{"cmd", "wait"}, {"seconds", 0.5}});
            }
            if ((i + 1) % kSampleEvery != 0) continue;
            lastRss = ResidentBytes();
            malloc_trim(0);
            const double trimmed = ResidentBytes();
            lastHeap = HeapBytes();
            lastPictures = PictureBytes();
            if (i + 1 == kSampleEvery) {
                firstRss = lastRss;
                firstHeap = lastHeap;
            }
            std::printf("%6d %10.1f %12.1f %10.1f %9zu %12.1f %14.1f\n", i + 1, MiB(lastRss), MiB(trimmed),
                        MiB(lastHeap), ScreenshotManager::Instance().CacheSize(), MiB(lastPictures),
                        MiB(lastHeap - lastPictures));
            std::fflush(stdout);
        }
    }
    state.counters["levels"] = levels;
    state.counters["guides_refused"] = refused;
    state.counters["rss_first_MiB"] = MiB(firstRss);
    state.counters["rss_last_MiB"] = MiB(lastRss);
    state.counters["heap_first_MiB"] = MiB(firstHeap);
    state.counters["heap_last_MiB"] = MiB(lastHeap);
    state.counters["pictures_MiB"] = MiB(lastPictures);
}
// Argument: 0 levels only, 1 with the level browser's map pictures, 2 played.
BENCHMARK(BM_WindowedSoak)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
