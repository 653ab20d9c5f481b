#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelCoreFixture.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/MapBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/json/Json.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"

namespace carline::test {
namespace {

using platform::Json;

// Sanitized builds run a few hundred inputs; plain ones a few thousand.
// CARLINE_FUZZ_ITERATIONS runs a longer campaign by hand.
int Iterations() {
    if (const char* env = std::getenv("CARLINE_FUZZ_ITERATIONS")) return std::max(1, std::atoi(env));
#if defined(__SANITIZE_ADDRESS__)
    return 300;
#else
    return 3000;
#endif
}

// Resident memory of this process in MB.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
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

// Whatever the file holds, reading, checking and building it returns in
// bounded time and memory, and a map the check accepts is built and runs
// its physics.
TEST_F(MapFuzzTest, MutatedMapsNeverCrashHangOrExhaustMemory) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    Mutator mutator(seed);
    std::vector<std::string> seeds;
    for (int n : {1, 2, 10, 25, 31, 77, 150, 200})
        seeds.push_back(ReadMap(n));
    ASSERT_FALSE(seeds.front().empty());

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double baseline = ResidentMb();
    const int iterations = Iterations();
    int tried = 0, parsed = 0, built = 0, slow = 0;
    double slowest = 0.0, peak = baseline;
    for (int i = 0; i < iterations; ++i) {
        // A cap on the whole run keeps CI bounded even on a slow machine.
        if (!std::getenv("CARLINE_FUZZ_ITERATIONS") && Clock::now() - start > std::chrono::seconds(90)) break;
        const std::string text = mutator.Mutate(seeds[size_t(i) % seeds.size()]);
        const auto began = Clock::now();
        ++tried;
        MapValidation validation;
        std::optional<MapData> map = MapBuilder::Parse(text, "Map/Map_fuzz", validation);
        if (map) {
            ++parsed;
            validation = MapBuilder::Validate(*map, "Map/Map_fuzz");
            if (validation.Ok()) {
                ++built;
                platform::GameObject* root = MapBuilder::Build(*map, "Map_fuzz", engine->ActiveScene());
                ASSERT_NE(root, nullptr);
                engine->RunFrames(2);
                platform::Engine::Destroy(*root);
                engine->Tick();
            }
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        slowest = std::max(slowest, seconds);
        if (seconds > 2.0) {
            ++slow;
            ADD_FAILURE() << "input " << i << " took " << seconds << " s:\n" << text.substr(0, 400);
        }
        if (i % 50 == 0) peak = std::max(peak, ResidentMb());
        if (HasFailure()) break;
    }
    peak = std::max(peak, ResidentMb());
    EXPECT_EQ(slow, 0);
    EXPECT_LT(peak - baseline, 400.0) << "memory grew from " << baseline << " MB to " << peak << " MB";
    // Enough of the inputs must be sound maps, or the builder is never exercised.
    EXPECT_GT(built, tried / 20) << built << " of " << tried << " built";
    RecordProperty("tried", tried);
    RecordProperty("parsed", parsed);
    RecordProperty("built", built);
    RecordProperty("slowest_ms", int(slowest * 1000.0));
    RecordProperty("peak_growth_mb", int(peak - baseline));
}

}  // namespace
}  // namespace carline::test
