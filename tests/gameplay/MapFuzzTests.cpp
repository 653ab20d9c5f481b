#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>

#include <gtest/gtest.h>

#include "LevelCoreFixture.h"
#include "gameplay/map/MapBuilder.h"
#include "gameplay/support/GameplayComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/json/Json.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live bytes (its allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace carline::test {
namespace {

using platform::Json;

// The campaign is fixed: input i is made from seed kFirstSeed + i, so a
// failure names the seed of its input and CARLINE_FUZZ_SEED=<seed> replays
// that input alone. Sanitized builds run a few hundred inputs, plain ones a
// few thousand; CARLINE_FUZZ_ITERATIONS runs a longer campaign by hand.
constexpr unsigned kFirstSeed = 1;

int Iterations() {
    if (const char* env = std::getenv("CARLINE_FUZZ_ITERATIONS")) return std::max(1, std::atoi(env));
#if defined(__SANITIZE_ADDRESS__)
    return 300;
#else
    return 3000;
#endif
}

std::optional<unsigned> ReplaySeed() {
    const char* env = std::getenv("CARLINE_FUZZ_SEED");
    if (!env || !*env) return std::nullopt;
    return unsigned(std::strtoul(env, nullptr, 10));
}

// Megabytes in live allocations: what the game holds. Resident memory
// measures the allocator as much: the address sanitizer keeps freed blocks
// in quarantine (256 MB by default), so churn alone grows it by hundreds of
// MB, and malloc keeps freed pages too.
double LiveHeapMb() {
#if defined(__SANITIZE_ADDRESS__)
    const double bytes = double(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    const double bytes = double(info.uordblks + info.hblkhd);
#endif
    return bytes / (1024.0 * 1024.0);
}

std::string ReadMap(int n) {
    std::ifstream in(std::string(CARLINE_SOURCE_ASSETS) + "/Map/Map_" + std::to_string(n) + ".json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every node of a document, as pointers from the root.
void Collect(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    out.push_back(at);
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            Collect(it.value(), at / it.key(), out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            Collect(j[i], at / i, out);
    }
}

// Changes a map a little or a lot, the way a damaged file or a careless
// edit would: numbers pushed to extremes or nudged, values of the wrong
// kind, elements copied many times or dropped, text cut or flipped.
class Mutator {
  public:
    explicit Mutator(unsigned seed) : mRng(seed) {}

    std::string Mutate(const std::string& text) {
        Json doc = Json::parse(text);
        const int rounds = Pick(1, 4);
        for (int r = 0; r < rounds; ++r)
            MutateOnce(doc);
        std::string out = doc.dump();
        if (Chance(0.08)) out.resize(size_t(Pick(0, int(out.size()))));
        if (Chance(0.08) && !out.empty()) out[size_t(Pick(0, int(out.size()) - 1))] ^= char(1 << Pick(0, 7));
        return out;
    }

  private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(mRng); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(mRng) < p; }

    Json Extreme() {
        static const double kValues[] = {0.0,  -1.0,  1e-30,  1e7,  -1e7,
                                         1e30, -1e30, 3.4e38, 1e39, 2147483648.0};
        return kValues[Pick(0, int(std::size(kValues)) - 1)];
    }

    void MutateOnce(Json& doc) {
        std::vector<Json::json_pointer> nodes;
        Collect(doc, Json::json_pointer(), nodes);
        Json& node = doc[nodes[size_t(Pick(0, int(nodes.size()) - 1))]];
        switch (Pick(0, 7)) {
            case 0:
            case 1:  // nudge a number: most such maps stay valid and get built
                if (node.is_number()) node = node.get<double>() * (1.0 + (Pick(-20, 20) / 100.0));
                break;
            case 2:
                if (node.is_number()) node = Extreme();
                break;
            case 3: {
                static const Json kOdd[] = {nullptr,        "x",  Json::array(),
                                            Json::object(), true, Json::array({1})};
                node = kOdd[Pick(0, int(std::size(kOdd)) - 1)];
                break;
            }
            case 4:  // copies of an element, a few or thousands
                if (node.is_array() && !node.empty()) {
                    const Json element = node[size_t(Pick(0, int(node.size()) - 1))];
                    const int copies = Chance(0.3) ? Pick(100, 6000) : Pick(1, 3);
                    for (int i = 0; i < copies; ++i)
                        node.push_back(element);
                }
                break;
            case 5:
                if (node.is_array() && !node.empty())
                    node.erase(size_t(Pick(0, int(node.size()) - 1)));
                else if (node.is_object() && !node.empty())
                    node.erase(std::next(node.begin(), Pick(0, int(node.size()) - 1)).key());
                break;
            case 6:  // a point with a missing or extra component
                if (node.is_array() && node.size() == 2 && node[0].is_number()) {
                    if (Chance(0.5))
                        node[size_t(Pick(0, 1))] = nullptr;
                    else
                        node.push_back(1.0);
                }
                break;
            default:  // every start moved onto the first one
                if (doc.contains("starts") && doc["starts"].is_array() && doc["starts"].size() > 1 &&
                    doc["starts"][0].is_object() && doc["starts"][0].contains("position"))
                    for (Json& start : doc["starts"])
                        if (start.is_object()) start["position"] = doc["starts"][0]["position"];
                break;
        }
    }

    std::mt19937 mRng;
};

class MapFuzzTest : public LevelCoreTest {
  protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        platform::RegisterPhysicsComponents(engine->Components());
        RegisterGameplayComponents(engine->Components());
        engine->AddSystem<platform::PhysicsSystem>();
    }
};

// Live memory an input may add while its map is read or built, and what
// the whole campaign may leave behind. A sound map needs a few MB.
constexpr double kInputBudgetMb = 64.0;
constexpr double kCampaignGrowthMb = 32.0;

// Whatever the file holds, reading, checking and building it returns in
// bounded time and memory, and a map the check accepts is built and runs
// its physics.
TEST_F(MapFuzzTest, MutatedMapsNeverCrashHangOrExhaustMemory) {
    std::vector<std::string> bases;
    for (int n : {1, 2, 10, 25, 31, 77, 150, 200})
        bases.push_back(ReadMap(n));
    ASSERT_FALSE(bases.front().empty());

    const std::optional<unsigned> replay = ReplaySeed();
    const int iterations = replay ? 1 : Iterations();
    using Clock = std::chrono::steady_clock;
    const double baseline = LiveHeapMb();
    int tried = 0, parsed = 0, built = 0;
    double slowest = 0.0, largest = 0.0;
    for (int i = 0; i < iterations && !HasFailure(); ++i) {
        const unsigned seed = replay ? *replay : kFirstSeed + unsigned(i);
        SCOPED_TRACE("input seed " + std::to_string(seed) + " (CARLINE_FUZZ_SEED=" + std::to_string(seed) +
                     " replays it)");
        const std::string text = Mutator(seed).Mutate(bases[seed % bases.size()]);
        if (replay) std::cout << "input " << seed << ":\n" << text << "\n";
        const auto began = Clock::now();
        const double before = LiveHeapMb();
        double held = 0.0;
        ++tried;
        MapValidation validation;
        std::optional<MapData> map = MapBuilder::Parse(text, "Map/Map_fuzz", validation);
        held = LiveHeapMb() - before;
        if (map) {
            ++parsed;
            validation = MapBuilder::Validate(*map, "Map/Map_fuzz");
            if (validation.Ok()) {
                ++built;
                platform::GameObject* root = MapBuilder::Build(*map, "Map_fuzz", engine->ActiveScene());
                ASSERT_NE(root, nullptr);
                engine->RunFrames(2);
                held = std::max(held, LiveHeapMb() - before);
                platform::Engine::Destroy(*root);
                engine->Tick();
            }
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        slowest = std::max(slowest, seconds);
        largest = std::max(largest, held);
        EXPECT_LT(seconds, 2.0) << "reading and building took too long:\n" << text.substr(0, 400);
        EXPECT_LT(held, kInputBudgetMb) << "the map held " << held << " MB:\n" << text.substr(0, 400);
    }
    const double growth = LiveHeapMb() - baseline;
    EXPECT_LT(growth, kCampaignGrowthMb)
        << "live memory grew by " << growth << " MB over " << tried << " inputs";
    // Enough of the inputs must be sound maps, or the builder is never exercised.
    if (!replay) {
        EXPECT_GT(built, tried / 20) << built << " of " << tried << " built";
    }
    RecordProperty("tried", tried);
    RecordProperty("parsed", parsed);
    RecordProperty("built", built);
    RecordProperty("slowest_ms", int(slowest * 1000.0));
    RecordProperty("largest_input_kb", int(largest * 1024.0));
    RecordProperty("growth_kb", int(growth * 1024.0));
}

}  // namespace
}  // namespace carline::test
