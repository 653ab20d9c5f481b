/*
 * Measures how a level stands up to lines other than its exact solution. LevelDepth::Check has
 * LevelVerifier play the plain routes that NaivePaths finds on the map, then the level's guide
 * paths with random shifts from Jittered. The first shows whether the level falls to lines drawn
 * without a plan, the second whether its solution bears an unsteady hand. RunDepthLevels does this
 * for a range, prints a JSON line per level and bases its exit code on errors and the shifted
 * plays, not on the plain routes.
 */
#include "devtools/levels/LevelDepth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>

#include "devtools/levels/LevelSolver.h"
#include "devtools/levels/SolverPathSearch.h"
#include "flow/CommandLine.h"
#include "gameplay/map/MapBuilder.h"
#include "platform/core/AssetReader.h"
#include "platform/json/JsonErrors.h"

namespace carline {

using platform::Json;

namespace {

// The order is the drawing order: GuidePaths goes through this list and adds the excavators after
// it.
const std::pair<const char*, const char*> kGuideKeys[] = {{"PositionsRed", "red"},
                                                          {"PositionsYellow", "yellow"},
                                                          {"PositionsGreen", "green"},
                                                          {"PositionsBlue", "blue"}};

// Takes X and Z as the two plane coordinates. Entries without both as numbers are dropped, and
// anything but an array gives an empty path.
std::vector<glm::vec2> PlanePath(const Json& points) {
    std::vector<glm::vec2> out;
    if (!points.is_array()) return out;
    for (const Json& p : points)
        if (p.is_object() && p.contains("X") && p.contains("Z") && p["X"].is_number() && p["Z"].is_number())
            out.push_back({p["X"].get<float>(), p["Z"].get<float>()});
    return out;
}

// The drawn paths of a guide file, in the order a player draws them.
std::vector<SolverCarPath> GuidePaths(const Json& guide) {
    // A colour whose key is absent gets no path. Colours have one path each, at index 0, while
    // excavators are numbered from 0 as listed. The guide has to be a JSON object, since value()
    // throws on other types.
    std::vector<SolverCarPath> out;
    for (auto [key, colour] : kGuideKeys)
        if (guide.contains(key)) out.push_back({colour, 0, PlanePath(guide[key])});
    int index = 0;
    for (const Json& path : guide.value("PositionsExcavator", Json::array()))
        out.push_back({"excavator", index++, PlanePath(path)});
    return out;
}

}  // namespace

// Start i belongs to end i, and a start without an end is left out. One car without a route voids
// the whole result: it comes back empty, with its colour named in the error.
std::vector<SolverCarPath> LevelDepth::NaivePaths(const MapData& map, DrawStyle style, std::string& error) {
    SolverPathSearch search(map);
    const bool anyExcavator = std::any_of(map.starts.begin(), map.starts.end(),
                                          [](const MapPoint& s) { return s.color == "excavator"; });
    std::vector<SolverCarPath> out;
    std::map<std::string, int> seen;
    for (size_t i = 0; i < map.starts.size() && i < map.ends.size(); ++i) {
        const MapPoint& s = map.starts[i];
        // Counted per colour, so starts red, excavator, excavator get 0, 0 and 1.
        const int index = seen[s.color]++;
        if (s.color == "white" || s.color == "black") continue;
        SolverPathSearch::Options options;
        options.ignoreLifts = true;
        options.middle = style == DrawStyle::Middle;
        options.pushesContainers = s.color == "excavator";
        std::vector<glm::vec2> path = search.Path(s.position, map.ends[i].position, options);
        if (path.empty() && anyExcavator) {
            // Where only the container stands in the way, the obvious line
            // goes through it and leaves the excavator to clear it.
            options.pushesContainers = true;
            path = search.Path(s.position, map.ends[i].position, options);
        }
        if (path.empty()) {
            error = "no way over the road for the " + s.color + " car";
            return {};
        }
        out.push_back({s.color, index, std::move(path)});
    }
    // Excavators last, as the guide lists them.
    std::stable_partition(out.begin(), out.end(),
                          [](const SolverCarPath& p) { return p.color != "excavator"; });
    return out;
}

// Keeps the first and last point of each path exact, so it still joins the same start and end, and
// moves those between by up to the radius. One generator serves all paths in turn, so the same
// guide, radius and seed give the same shifts again.
std::vector<SolverCarPath> LevelDepth::Jittered(const std::vector<SolverCarPath>& guide, float radius,
                                                uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    auto shifted = [&](const glm::vec2& p) {
        // Angle and distance are drawn in separate statements, which fixes their order; 6.2831853
        // is a full turn. As the distance is uniform, shifts crowd nearer the point than an even
        // spread over the disc would.
        const float angle = unit(rng) * 6.2831853f;
        const float distance = unit(rng) * radius;
        return p + distance * glm::vec2(std::cos(angle), std::sin(angle));
    };
    std::vector<SolverCarPath> out = guide;
    for (SolverCarPath& path : out) {
        const std::vector<glm::vec2>& points = path.points;
        if (points.size() < 2) continue;
        std::vector<glm::vec2> moved{points.front()};
        for (size_t k = 1; k < points.size(); ++k) {
            const glm::vec2 a = points[k - 1], b = points[k];
            // A long run also gets a shifted middle, so even a path of two points changes: a, b
            // becomes a, moved midpoint, b when they lie more than kJitterRun apart. The midpoint
            // comes from the unshifted points, so shifts do not add up.
            if (glm::distance(a, b) > kJitterRun) moved.push_back(shifted(glm::mix(a, b, 0.5f)));
            moved.push_back(k + 1 < points.size() ? shifted(b) : b);
        }
        path.points = std::move(moved);
    }
    return out;
}

// Lists the names in a fixed order, each at most once however many pieces the map has. A container
// alone is enough for the excavator entry.
std::vector<std::string> LevelDepth::Mechanics(const MapData& map) {
    auto starts = [&](const char* colour) {
        return std::any_of(map.starts.begin(), map.starts.end(),
                           [&](const MapPoint& s) { return s.color == colour; });
    };
    auto boxes = [&](std::initializer_list<const char*> kinds) {
        return std::any_of(map.boxes.begin(), map.boxes.end(), [&](const MapBox& b) {
            return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return b.kind == k; });
        });
    };
    std::vector<std::string> out;
    auto add = [&](bool present, const char* name) {
        if (present) out.emplace_back(name);
    };
    add(starts("white"), "white");
    add(starts("black"), "black");
    add(starts("excavator") || !map.containers.empty(), "excavator");
    add(!map.lifts.empty(), "lift");
    add(!map.terrain.holes.empty(), "gap");
    add(!map.roundabouts.empty(), "roundabout");
    add(std::any_of(map.areas.begin(), map.areas.end(), [](const MapArea& a) { return a.kind == "lot"; }),
        "lot");
    add(boxes({"barrier", "crates"}), "barrier");
    add(boxes({"cones"}), "cones");
    return out;
}

// Stops at the first thing that cannot be loaded, with the reason in the error and the fields set
// so far kept. A lost play is a finding, not an error.
LevelDepthResult LevelDepth::Check(int level, int jitterSeeds, bool obviousLines) {
    LevelDepthResult result;
    result.level = level;
    // One game for all plays of a level: each play starts without keys
    // (LevelVerifier::Play), so what one earns does not change the next.
    LevelVerifier verifier(mAssets);
    if (!verifier.Start(result.error)) return result;
    const platform::AssetReader& assets = verifier.Assets();
    const std::string mapFile = MapBuilder::ResourcePath(level);
    auto mapText = assets.ReadText(mapFile + ".json");
    if (!mapText) {
        result.error = "no map file " + mapFile;
        return result;
    }
    MapValidation validation;
    std::optional<MapData> map = MapBuilder::Parse(*mapText, mapFile, validation);
    if (!map) {
        result.error = "the map does not load";
        return result;
    }
    result.mechanics = Mechanics(*map);
    for (const MapPoint& s : map->starts)
        if (s.color != "white" && s.color != "black" && s.color != "excavator") ++result.colourCars;

    for (DrawStyle style : {DrawStyle::Inside, DrawStyle::Middle}) {
        if (!obviousLines) break;
        std::string error;
        std::vector<SolverCarPath> naive = NaivePaths(*map, style, error);
        // References into the result, so both styles share the code below and each writes its own
        // pair of fields.
        bool& wins = style == DrawStyle::Inside ? result.insideWins : result.middleWins;
        std::string& reason = style == DrawStyle::Inside ? result.insideReason : result.middleReason;
        if (naive.empty()) {
            reason = error;
            continue;
        }
        // Fuel and grade as the level's own guide sets them.
        const VerifyOutcome outcome = verifier.Play(level, naive, false);
        wins = outcome.Ok();
        reason = outcome.reason;
    }

    // Comes before the guide is read, so a check without jitter needs no guide file.
    if (jitterSeeds <= 0) return result;
    // Stays an empty object when the file is absent, does not parse or holds no object; each of
    // these ends as "no guide paths" below.
    Json guide = Json::object();
    if (auto text = assets.ReadText("MapGuidePaths/MGP_" + std::to_string(level) + ".json")) {
        platform::JsonErrors errors;
        if (auto parsed = platform::ParseJson(*text, "MGP", errors); parsed && parsed->is_object())
            guide = *parsed;
    }
    const std::vector<SolverCarPath> paths = GuidePaths(guide);
    if (paths.empty()) {
        result.error = "no guide paths";
        return result;
    }
    for (int seed = 1; seed <= jitterSeeds; ++seed) {
        ++result.jitterTried;
        // Seeds differ between levels as long as at most 1000 are tried on each: level 12 with
        // seed 3 gives 12003.
        const VerifyOutcome outcome =
            verifier.Play(level, Jittered(paths, kJitterRadius, uint32_t(level * 1000 + seed)), false);
        if (outcome.Ok())
            ++result.jitterWon;
        else if (result.jitterReason.empty())
            result.jitterReason = "seed " + std::to_string(seed) + ": " + outcome.reason;
    }
    return result;
}

int RunDepthLevels(const CommandLine& options) {
    int first = 0, last = 0;
    if (!options.depthLevels || !ParseLevelRange(*options.depthLevels, first, last)) {
        std::fprintf(stderr, "carline: --depth-levels needs A-B\n");
        return 2;
    }
    bool allOk = true;
    LevelDepth depth(options.assetsDir);
    for (int level = first; level <= last; ++level) {
        const LevelDepthResult result = depth.Check(level, options.jitterSeeds);
        // A level that the plain routes win is still ok. With no jitter plays asked for, 0 equals
        // 0 and the error alone decides.
        const bool ok = result.error.empty() && result.jitterWon == result.jitterTried;
        allOk = allOk && ok;
        Json line{{"level", level},
                  {"cars", result.colourCars},
                  {"mechanics", result.mechanics},
                  {"inside", result.insideWins},
                  {"middle", result.middleWins},
                  {"needs_thought", result.error.empty() && result.NeedsThought()},
                  {"inside_reason", result.insideReason},
                  {"middle_reason", result.middleReason},
                  {"jitter_tried", result.jitterTried},
                  {"jitter_won", result.jitterWon},
                  {"jitter_reason", result.jitterReason},
                  {"ok", ok},
                  {"error", result.error}};
        std::printf("%s\n", line.dump().c_str());
        // Flushed per line, so a reader on a pipe gets each level as it is done.
        std::fflush(stdout);
    }
    return allOk ? 0 : 1;
}

}  // namespace carline
