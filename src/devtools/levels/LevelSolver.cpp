/*
 * Searches for a set of car lines that wins a level and can store it as the level's guide file.
 * The map becomes a scene of obstacles and fixed traffic, each car to draw gets candidate ways
 * with timelines, and a combiner picks sets whose timelines do not conflict. That model only
 * decides what to try first; a play through the verifier decides whether a set wins, and the car
 * it reports as thrown steers the later tries. A winning set is also replayed with wobbly lines,
 * and one that fails this is kept as a fallback.
 */
#include "devtools/levels/LevelSolver.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

#include "devtools/levels/LevelDepth.h"
#include "devtools/levels/SolverPathSearch.h"
#include "devtools/levels/SolverTimeline.h"
#include "flow/CommandLine.h"
#include "gameplay/car/ULine.h"
#include "gameplay/map/MapBuilder.h"
#include "gameplay/support/GameGlobal.h"
#include "gameplay/support/GameTypes.h"
#include "platform/core/AssetReader.h"
#include "platform/json/JsonErrors.h"

namespace carline {

using platform::Json;
namespace fs = std::filesystem;

namespace {

// Space kept around each body in the model; the simulation has the last word.
// Picks with room to spare come first: they forgive an imprecise hand.
constexpr float kModelMargin = 0.3f;
constexpr float kRoomyMargin = 1.f;
// Spacing handed to ViaPoints for the points that detours are led through.
constexpr float kViaSpacing = 2.f;
// With a shortest path of 50, via points whose whole way costs more than 80 are dropped.
constexpr float kMaxDetour = 1.6f;  // times the shortest path
// Width of one class of extra length: with a best of 50, a way of 53 falls into class int(3 / 1.2)
// = 2.
constexpr float kDetourStep = 1.2f;
// Limit for what one Candidates call returns. PlanWays joins several calls, so a car can end up
// with more.
constexpr size_t kMaxCandidates = 24;
// Applies to each margin, so the two Combiner passes in Solve give at most 20 picks to simulate.
constexpr int kBestCombinations = 10;
// Keeps the recursion bounded when many cars have many ways. Once it is reached, Best returns what
// was found so far, which need not be the shortest combinations.
constexpr long kMaxSearchNodes = 2'000'000;

// Car colour and the guide key for its line. The excavator is not listed because its key holds an
// array of lines, one per excavator, and needs its own handling in GuideJson.
const std::pair<const char*, const char*> kColourKeys[] = {{"red", "PositionsRed"},
                                                           {"yellow", "PositionsYellow"},
                                                           {"green", "PositionsGreen"},
                                                           {"blue", "PositionsBlue"}};

// Relative to the assets root. Reading goes through the AssetReader and writing through
// AssetsRoot, so both must use this one name to meet at the same file.
std::string GuideFile(int level) {
    return "MapGuidePaths/MGP_" + std::to_string(level) + ".json";
}

// Unit direction on the ground plane, whose second component is the world's Z. "up" has no branch
// of its own: it and any unknown text end at the last return.
glm::vec2 HeadingVector(const std::string& heading) {
    if (heading == "down") return {0.f, -1.f};
    if (heading == "left") return {-1.f, 0.f};
    if (heading == "right") return {1.f, 0.f};
    return {0.f, 1.f};
}

// Malformed points are skipped instead of failing the route, so the result can be shorter than the
// input or empty. Callers have to check its size.
std::vector<glm::vec2> PlanePath(const Json& points) {
    std::vector<glm::vec2> out;
    if (!points.is_array()) return out;
    for (const Json& p : points)
        if (p.is_object() && p.contains("X") && p.contains("Z") && p["X"].is_number() && p["Z"].is_number())
            out.push_back({p["X"].get<float>(), p["Z"].get<float>()});
    return out;
}

// Rounds to hundredths, so 1.237 becomes 1.24. This is done before timelines are built, so the
// model, the simulation and the guide file work on the same points.
std::vector<glm::vec2> Rounded(std::vector<glm::vec2> path) {
    for (glm::vec2& p : path)
        p = glm::round(p * 100.f) / 100.f;
    return path;
}

// One car the solver draws a path for.
struct MovingCar {
    std::string color;
    int index = 0;  // among the cars of its colour
    glm::vec2 start{0.f}, end{0.f}, heading{0.f, 1.f};
    bool excavator = false;
    // Runs parallel to `timelines`: entry a of one belongs to entry a of the other, and Combiner
    // uses a single index for both.
    std::vector<std::vector<glm::vec2>> candidates;
    std::vector<SolverTimeline> timelines;
};

// Entry 0 is the way through the hints when there is one, otherwise the shortest path; the others
// follow by length. The result is empty only when the search finds no path from start to end.
std::vector<std::vector<glm::vec2>> Candidates(const SolverPathSearch& search, const MovingCar& car,
                                               const SolverPathSearch::Options& options,
                                               const std::vector<glm::vec2>& hints) {
    std::vector<std::vector<glm::vec2>> out;
    std::vector<glm::vec2> shortest = search.Path(car.start, car.end, options);
    if (shortest.empty()) return out;
    out.push_back(shortest);
    if (!hints.empty()) {
        std::vector<glm::vec2> hinted = search.PathVia(car.start, hints, car.end, options);
        if (!hinted.empty()) out.insert(out.begin(), hinted);  // the author's way comes first
    }

    // Detours through one via point, spread over the extra lengths so that
    // some arrive a little later and some take another way.
    const std::vector<glm::vec2> ends{car.start, car.end};
    // One field from each end prices a via point with two lookups, start to v plus v to end. A
    // real path is then searched only for the few points that get picked.
    const std::vector<float> fromStart = search.DistanceField(car.start, options, ends);
    const std::vector<float> fromEnd = search.DistanceField(car.end, options, ends);
    // Read from the field instead of measured on `shortest`, so that it is comparable with the via
    // costs it is subtracted from.
    const float best = search.FieldAt(fromStart, car.end);
    struct Via {
        float cost;
        glm::vec2 point;
    };
    // Ordered by key, so the loop below meets the smallest extra lengths first.
    std::map<int, std::vector<Via>> buckets;
    for (const glm::vec2& v : search.ViaPoints(kViaSpacing, options)) {
        const float cost = search.FieldAt(fromStart, v) + search.FieldAt(fromEnd, v);
        // Dropping infinite costs here also protects the next line, where converting an infinite
        // value to int would be undefined.
        if (!std::isfinite(cost) || cost > kMaxDetour * best) continue;
        buckets[int((cost - best) / kDetourStep)].push_back({cost, v});
    }
    for (auto& [bucket, vias] : buckets) {
        std::sort(vias.begin(), vias.end(), [](const Via& a, const Via& b) { return a.cost < b.cost; });
        std::vector<glm::vec2> taken;
        // At most two points per class, cheapest first and at least 6 apart, since close
        // neighbours would lead to nearly the same way.
        for (const Via& v : vias) {
            if (taken.size() >= 2) break;
            bool near = false;
            for (const glm::vec2& t : taken)
                near = near || glm::distance(t, v.point) < 6.f;
            if (near) continue;
            // The point takes its slot before its path is known, so a point without a path still
            // uses up one of the two.
            taken.push_back(v.point);
            std::vector<glm::vec2> path = search.PathVia(car.start, {v.point}, car.end, options);
            if (!path.empty()) out.push_back(std::move(path));
        }
        // Collects up to about twice the limit because the near repeats are still to be removed.
        // What is cut off here are the longest detours.
        if (out.size() >= kMaxCandidates * 2) break;
    }

    for (auto& path : out)
        path = Rounded(std::move(path));
    // Shortest first, without near repeats (the first one stays first).
    std::vector<std::vector<glm::vec2>> unique;
    // Length stands in for shape: paths of 40.1 and 40.3 count as the same way. The earlier one is
    // kept, so a hinted way at the front wins over a shortest path of like length.
    for (auto& path : out) {
        const float len = SolverPathSearch::Length(path);
        bool repeat = false;
        for (const auto& u : unique)
            repeat = repeat || std::abs(SolverPathSearch::Length(u) - len) < 0.25f;
        if (!repeat) unique.push_back(std::move(path));
    }
    // `unique` cannot be empty here, because `out` held at least the shortest path, so begin() + 1
    // is valid.
    std::stable_sort(unique.begin() + 1, unique.end(), [](const auto& a, const auto& b) {
        return SolverPathSearch::Length(a) < SolverPathSearch::Length(b);
    });
    if (unique.size() > kMaxCandidates) unique.resize(kMaxCandidates);
    return unique;
}

// Everything the model checks besides the drawn cars: fixed routes, lifts,
// containers.
struct Scene {
    // White and black cars, added by CarsOf. The two lists below are filled by ObstaclesOf and
    // hold the containers where they stand before any push.
    std::vector<SolverTimeline> fixed;
    std::vector<SolverRect> liftParts;
    std::vector<SolverRect> containers;
};

// Takes the list by value because it appends the fixed cars, so a lift is checked against drawn
// and fixed traffic together. The pointers are borrowed and only used during the call.
bool LiftsClash(const Scene& scene, std::vector<const SolverTimeline*> cars) {
    for (const SolverTimeline& f : scene.fixed)
        cars.push_back(&f);
    for (const SolverRect& part : scene.liftParts)
        if (SolverTimeline::LiftConflict(cars, part)) return true;
    return false;
}

// The container rectangles frame by frame with excavator `e` pushing.
std::vector<std::vector<SolverRect>> PushedContainers(const Scene& scene, const SolverTimeline& e,
                                                      int frames) {
    std::vector<std::vector<SolverRect>> out;
    // Each container is pushed on its own, giving one list of rectangles per container in the
    // order of scene.containers.
    for (const SolverRect& c : scene.containers)
        out.push_back(SolverTimeline::Pushed(e, c, frames));
    return out;
}

// Picks one candidate per car: the combinations the model lets through,
// shortest in total first.
class Combiner {
  public:
    // Works out each yes or no answer once, so that Search only looks up tables. It keeps
    // references to the cars and the scene, which must outlive it and must not change their
    // candidates afterwards.
    Combiner(std::vector<MovingCar>& cars, const Scene& scene, float margin)
        : mCars(cars), mScene(scene), mMargin(margin) {
        const size_t n = cars.size();
        mSolo.resize(n);
        for (size_t i = 0; i < n; ++i)
            for (size_t a = 0; a < cars[i].timelines.size(); ++a)
                mSolo[i].push_back(SoloOk(cars[i], cars[i].timelines[a]));
        // Only the entries with i < j are filled. With three cars, the table for cars 1 and 2 sits
        // at 1 * 3 + 2 = 5.
        mPair.assign(n * n, {});
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                auto& table = mPair[i * n + j];
                table.resize(cars[i].timelines.size() * cars[j].timelines.size());
                // Row a, column b: when car j has 10 ways, a = 2 and b = 3 give entry 23.
                // Compatible computes the same index, so the two must change together.
                for (size_t a = 0; a < cars[i].timelines.size(); ++a)
                    for (size_t b = 0; b < cars[j].timelines.size(); ++b)
                        table[a * cars[j].timelines.size() + b] = PairOk(cars[i], a, cars[j], b);
            }
    }

    // Returns up to `count` choices, each with one candidate index per car in the order of the
    // cars, or nothing when no combination passes. The search state is reset first, so it can be
    // called again.
    std::vector<std::vector<size_t>> Best(int count) {
        mChoice.assign(mCars.size(), 0);
        mFound.clear();
        mNodes = 0;
        mCount = count;
        Search(0, 0.f);
        std::sort(mFound.begin(), mFound.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::vector<size_t>> out;
        for (auto& f : mFound)
            out.push_back(f.second);
        return out;
    }

  private:
    // A way that fails here is left out of every combination, whatever the other cars do.
    bool SoloOk(const MovingCar& car, const SolverTimeline& t) const {
        for (const SolverTimeline& f : mScene.fixed)
            if (SolverTimeline::Conflict(t, f, mMargin)) return false;
        if (LiftsClash(mScene, {&t})) return false;
        // Containers stand still unless an excavator comes (checked in pairs).
        const bool anyExcavator =
            std::any_of(mCars.begin(), mCars.end(), [](const MovingCar& c) { return c.excavator; });
        // With an excavator among the cars, containers are left to PairOk, which knows where they
        // have been pushed. A list with a single rectangle stands for a container that does not
        // move.
        if (!car.excavator && !anyExcavator)
            for (const SolverRect& c : mScene.containers)
                if (SolverTimeline::Conflict(t, std::vector<SolverRect>{c}, mMargin)) return false;
        return true;
    }

    bool PairOk(const MovingCar& ci, size_t a, const MovingCar& cj, size_t b) const {
        const SolverTimeline& ta = ci.timelines[a];
        const SolverTimeline& tb = cj.timelines[b];
        if (SolverTimeline::Conflict(ta, tb, mMargin)) return false;
        if (LiftsClash(mScene, {&ta, &tb})) return false;
        // Containers matter only when exactly one of the two is an excavator: two colour cars push
        // nothing, and two excavators are compared with each other alone.
        if (ci.excavator != cj.excavator) {
            const SolverTimeline& e = ci.excavator ? ta : tb;
            const SolverTimeline& car = ci.excavator ? tb : ta;
            // The longer of the two timelines, so the container positions cover the whole drive of
            // whichever car arrives last.
            const int frames = std::max(e.Frames(), car.Frames());
            for (const auto& moving : PushedContainers(mScene, e, frames))
                if (SolverTimeline::Conflict(car, moving, mMargin)) return false;
        }
        return true;
    }

    // Looks only at cars before i, whose choices are already made. This also keeps the lookup in
    // the filled half of mPair.
    bool Compatible(size_t i, size_t a) const {
        const size_t n = mCars.size();
        for (size_t k = 0; k < i; ++k) {
            const auto& table = mPair[k * n + i];
            if (!table[mChoice[k] * mCars[i].timelines.size() + a]) return false;
        }
        return true;
    }

    // Depth first, one car per level: `i` is the next car to choose for and `length` the total of
    // the ways chosen so far.
    void Search(size_t i, float length) {
        if (++mNodes > kMaxSearchNodes) return;
        if (int(mFound.size()) >= mCount) {
            // Branch and bound on the worst kept total.
            float worst = 0.f;
            for (auto& f : mFound)
                worst = std::max(worst, f.first);
            // Lengths only add up, so a partial total that has reached the worst kept one cannot
            // improve the list. With kept totals of 90, 95 and 100, a branch at 100 stops here.
            if (length >= worst) return;
        }
        if (i == mCars.size()) {
            mFound.push_back({length, mChoice});
            if (int(mFound.size()) > mCount) {
                // The bound above let this total in only because it beat the worst one, so the
                // entry removed is an older one.
                auto worst = std::max_element(mFound.begin(), mFound.end(),
                                              [](const auto& x, const auto& y) { return x.first < y.first; });
                mFound.erase(worst);
            }
            return;
        }
        for (size_t a = 0; a < mCars[i].candidates.size(); ++a) {
            if (!mSolo[i][a] || !Compatible(i, a)) continue;
            // Entries after i still hold values from earlier branches. That does no harm, as
            // Compatible reads only the ones before i.
            mChoice[i] = a;
            Search(i + 1, length + SolverPathSearch::Length(mCars[i].candidates[a]));
        }
    }

    std::vector<MovingCar>& mCars;
    const Scene& mScene;
    float mMargin;
    std::vector<std::vector<bool>> mSolo;
    std::vector<std::vector<bool>> mPair;
    std::vector<size_t> mChoice;
    // Total length and choice, unsorted until Best sorts them.
    std::vector<std::pair<float, std::vector<size_t>>> mFound;
    long mNodes = 0;
    int mCount = 0;
};

// `choice` must have one valid candidate index per car, in the order of `cars`.
std::vector<SolverCarPath> PathsOf(const std::vector<MovingCar>& cars, const std::vector<size_t>& choice) {
    std::vector<SolverCarPath> out;
    for (size_t i = 0; i < cars.size(); ++i)
        out.push_back({cars[i].color, cars[i].index, cars[i].candidates[choice[i]]});
    return out;
}

// The reverse of PlanePath: the second plane component goes back to Z, and the whole line gets one
// height.
Json GuidePoints(const std::vector<glm::vec2>& path, float height) {
    Json points = Json::array();
    for (const glm::vec2& p : path)
        points.push_back({{"X", p.x}, {"Y", height}, {"Z", p.y}});
    return points;
}

// The level's guide file (hints and the routes of the cars that are not
// drawn); empty when there is none.
Json LoadGuide(const platform::AssetReader& assets, int level) {
    // A file that does not parse or is not an object counts as no guide, and its errors are
    // dropped. The result is an object in any case, which the value() calls on it rely on.
    if (auto text = assets.ReadText(GuideFile(level))) {
        platform::JsonErrors errors;
        if (auto parsed = platform::ParseJson(*text, "MGP", errors); parsed && parsed->is_object())
            return *parsed;
    }
    return Json::object();
}

// The lift parts and containers the cars must not touch.
Scene ObstaclesOf(const MapData& map) {
    Scene scene;
    for (const MapLift& l : map.lifts)
        for (const MapLiftPart& part : l.parts) {
            // Part offsets are given in the lift's own frame and turn with it. At 90 degrees an
            // offset of (2, 0) becomes (0, -2).
            const float a = glm::radians(l.rotation), c = std::cos(a), s = std::sin(a);
            scene.liftParts.push_back({l.position + glm::vec2(part.offset.x * c + part.offset.y * s,
                                                              -part.offset.x * s + part.offset.y * c),
                                       part.size / 2.f, a});
        }
    // Only the footprint counts: x and z are halved because SolverRect takes half sizes, and the
    // height is ignored.
    for (const MapContainer& c : map.containers)
        scene.containers.push_back({c.position, {c.size.x / 2.f, c.size.z / 2.f}, glm::radians(c.rotation)});
    return scene;
}

// The cars a line is drawn for. White and black cars follow their guide
// route (or stand still) and join the scene as fixed traffic.
std::vector<MovingCar> CarsOf(const MapData& map, const Json& guide, Scene& scene) {
    std::vector<MovingCar> cars;
    std::map<std::string, int> seen;
    // Starts and ends belong together by position in their lists; surplus entries in the longer
    // list are ignored.
    for (size_t i = 0; i < map.starts.size() && i < map.ends.size(); ++i) {
        const MapPoint& s = map.starts[i];
        // Counted per colour in map order: red, white, red get 0, 0, 1. For white and black cars
        // it selects their route in the guide.
        const int index = seen[s.color]++;
        const glm::vec2 heading = HeadingVector(s.heading);
        if (s.color == "white" || s.color == "black") {
            const Json& routes =
                guide.value(s.color == "white" ? "PositionsWhite" : "PositionsBlack", Json::array());
            std::vector<glm::vec2> route = routes.is_array() && size_t(index) < routes.size()
                                               ? PlanePath(routes[size_t(index)])
                                               : std::vector<glm::vec2>{};
            // A single point makes a timeline that stays at the start, so a car without a usable
            // route still blocks its place.
            if (route.size() < 2) route = {s.position};
            // Fixed cars use the long body size, unlike the cars in PlanWays.
            scene.fixed.emplace_back(route, heading, SolverTimeline::kLongCarHalf, GameGlobal::MoveSpeed);
            continue;
        }
        MovingCar car;
        car.color = s.color;
        car.index = index;
        car.start = s.position;
        car.end = map.ends[i].position;
        car.heading = heading;
        car.excavator = s.color == "excavator";
        cars.push_back(std::move(car));
    }
    return cars;
}

// Every car's candidate ways and their timelines; the reason when a car has
// no way at all.
std::string PlanWays(const MapData& map, const Json& hints, std::vector<MovingCar>& cars) {
    // Stops at the first car without a way and names it; an empty string means that all cars have
    // candidates and timelines.
    SolverPathSearch search(map);
    const bool anyExcavator =
        std::any_of(cars.begin(), cars.end(), [](const MovingCar& c) { return c.excavator; });
    for (MovingCar& car : cars) {
        SolverPathSearch::Options options;
        options.pushesContainers = car.excavator;
        // Keeps the way off the other cars' targets, those of white and black cars included.
        // Targets are told apart by position only.
        for (size_t i = 0; i < map.ends.size(); ++i)
            if (map.ends[i].position != car.end) options.avoid.push_back(map.ends[i].position);
        // Hints for excavators are numbered, such as "excavator_0", while cars of one colour share
        // the hints under the colour's name.
        const std::string key = car.excavator ? "excavator_" + std::to_string(car.index) : car.color;
        std::vector<glm::vec2> via;
        // A hint is a list of [x, z] pairs; entries of another form are skipped.
        if (hints.is_object() && hints.contains(key) && hints[key].is_array())
            for (const Json& p : hints[key])
                if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                    via.push_back({p[0].get<float>(), p[1].get<float>()});
        car.candidates = Candidates(search, car, options, via);
        // The same ways down the middle of the lane: longer, but with room
        // on both sides for a hand that strays.
        SolverPathSearch::Options middle = options;
        middle.middle = true;
        for (auto& path : Candidates(search, car, middle, via)) {
            if (car.candidates.size() >= 2 * kMaxCandidates) break;
            car.candidates.push_back(std::move(path));
        }
        if (anyExcavator && !car.excavator) {
            // Straight through where the excavator clears the way.
            SolverPathSearch::Options through = options;
            // The path may cross a container although this car cannot push it. Whether the
            // excavator has cleared the spot in time is decided later in PairOk, pair by pair.
            through.pushesContainers = true;
            for (auto& path : Candidates(search, car, through, via)) {
                if (car.candidates.size() >= kMaxCandidates + 8) break;
                car.candidates.push_back(std::move(path));
            }
        }
        if (car.candidates.empty()) return "no way over the road from " + car.color + " start to its target";
        const glm::vec2 half = SolverTimeline::kCarHalf;
        // Has to run after the last candidate is added, or the two lists would no longer match by
        // index.
        for (const auto& path : car.candidates)
            car.timelines.emplace_back(path, car.heading, half, GameGlobal::MoveSpeed);
    }
    return {};
}

}  // namespace

// "3-7" gives 3 and 7, and "5" gives 5 and 5. "0", "7-3", "3-" and "3x" are refused, and the
// outputs may have been changed even then.
bool ParseLevelRange(const std::string& text, int& first, int& last) {
    auto number = [](std::string_view s, int& out) {
        // from_chars reports overflow through ec and stops at the first character that is no
        // digit, so comparing ptr with the end refuses trailing text.
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    const size_t dash = text.find('-');
    std::string_view all(text);
    if (dash == std::string::npos) {
        if (!number(all, first)) return false;
        last = first;
    } else if (!number(all.substr(0, dash), first) || !number(all.substr(dash + 1), last)) {
        return false;
    }
    return first >= 1 && first <= last;
}

Json LevelSolver::GuideJson(const Json& previous, const std::vector<SolverCarPath>& paths) {
    // Starts from the old guide so that hints and the routes of white and black cars survive. The
    // solved keys are erased first, so no old line stays behind for a car that is not in `paths`.
    Json guide = previous.is_object() ? previous : Json::object();
    for (auto [color, key] : kColourKeys)
        guide.erase(key);
    guide.erase("PositionsExcavator");
    Json excavators = Json::array();
    for (const SolverCarPath& p : paths) {
        // A colour name that is not recognised gets the height of red.
        const float height = ULine::DrawHeight(ColorFromShortName(p.color).value_or(EColorType::ect_red));
        if (p.color == "excavator") {
            excavators.push_back(GuidePoints(p.points, height));
            continue;
        }
        for (auto [color, key] : kColourKeys)
            if (p.color == color) guide[key] = GuidePoints(p.points, height);
    }
    // Without excavators the key is left out instead of being written as an empty array.
    if (!excavators.empty()) guide["PositionsExcavator"] = std::move(excavators);
    return guide;
}

LevelSolveResult LevelSolver::Solve(int level) {
    const auto begin = std::chrono::steady_clock::now();
    LevelSolveResult result;
    result.level = level;
    // The one place that sets `ok`: an empty reason means success, so each failure has to pass a
    // text.
    auto finish = [&](std::string reason) {
        result.reason = std::move(reason);
        result.ok = result.reason.empty();
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        return result;
    };

    const platform::AssetReader& assets = mVerifier.Assets();
    const std::string mapFile = MapBuilder::ResourcePath(level);
    auto mapText = assets.ReadText(mapFile + ".json");
    if (!mapText) return finish("no map file " + mapFile);
    MapValidation validation;
    std::optional<MapData> map = MapBuilder::Parse(*mapText, mapFile, validation);
    if (!map) return finish("the map does not load");

    const Json guide = LoadGuide(assets, level);
    Scene scene = ObstaclesOf(*map);
    std::vector<MovingCar> cars = CarsOf(*map, guide, scene);
    if (cars.empty()) return finish("the map has no car to draw for");
    if (std::string problem = PlanWays(*map, guide.value("Hints", Json::object()), cars); !problem.empty())
        return finish(problem);

    // The model's picks first; then, led by the simulation, the car that was
    // thrown tries its next way.
    std::vector<std::vector<size_t>> tries = Combiner(cars, scene, kRoomyMargin).Best(kBestCombinations);
    // The tighter margin finds combinations the roomy one refused. Those found by both are
    // simulated only once, in their earlier place.
    for (auto& choice : Combiner(cars, scene, kModelMargin).Best(kBestCombinations))
        if (std::find(tries.begin(), tries.end(), choice) == tries.end()) tries.push_back(std::move(choice));
    std::string lastReason = "no combination of paths avoids every contact";
    // The first win that needs a precise hand, kept in case no other wins.
    std::vector<SolverCarPath> preciseWin;
    float preciseLength = 0.f;
    int impreciseTries = 0;
    // Plays one combination and returns true when the search can end. A failed play leaves its
    // reason and the thrown car behind for the loop further down.
    auto attempt = [&](const std::vector<size_t>& choice) {
        ++result.simulations;
        std::vector<SolverCarPath> paths = PathsOf(cars, choice);
        VerifyOutcome outcome = mVerifier.Play(level, paths, true);
        if (!outcome.Ok()) {
            lastReason = outcome.reason;
            mLastThrown = outcome.thrown;
            return false;
        }
        // The wobble check is limited. After that many winning sets have been checked, the next
        // exact win is accepted at once and `robust` stays false.
        if (impreciseTries < kMaxImpreciseTries) {
            ++impreciseTries;
            if (std::string why = ImpreciseFailure(level, paths); !why.empty()) {
                if (preciseWin.empty()) {
                    preciseWin = paths;
                    preciseLength = outcome.guideLength;
                }
                lastReason = "drawn imprecisely: " + why;
                return false;
            }
            result.robust = true;
        }
        result.paths = std::move(paths);
        result.guideLength = outcome.guideLength;
        return true;
    };
    for (const auto& choice : tries)
        if (attempt(choice)) return finish("");

    // Without any pick from the model, each car starts on candidate 0, its hinted or shortest way.
    std::vector<size_t> choice = tries.empty() ? std::vector<size_t>(cars.size(), 0) : tries.front();
    // The budget includes the plays already spent on the model's picks. Imprecise plays are not
    // counted in it.
    for (size_t round = 0; result.simulations < kMaxSimulations; ++round) {
        // Mostly the thrown car moves on; every third round another car does,
        // for when the thrown one was in the right and the other was not.
        size_t k = round % cars.size();
        // When no thrown car is known, or it is not one of the drawn cars, k stays at the car
        // whose turn it is.
        if (round % 3 != 2)
            for (size_t i = 0; i < cars.size(); ++i)
                if (!mLastThrown.empty() && cars[i].color == mLastThrown) k = i;
        // Wraps around, so with 4 ways index 3 is followed by 0. The model is not asked here, so
        // combinations it refused get a chance in the simulation.
        choice[k] = (choice[k] + 1) % cars[k].candidates.size();
        if (attempt(choice)) return finish("");
    }
    // Still a success, but with `robust` left false so the output shows that the lines need a
    // precise hand.
    if (!preciseWin.empty()) {
        result.paths = std::move(preciseWin);
        result.guideLength = preciseLength;
        return finish("");
    }
    return finish(lastReason);
}

std::string LevelSolver::ImpreciseFailure(int level, const std::vector<SolverCarPath>& paths) const {
    // Seeds depend only on level and k, so a run can be repeated: level 3 with k = 2 gives 3 *
    // 7919 + 500 + 2 = 24259. The first lost play ends the check, and an empty result means that
    // all were won.
    for (int k = 1; k <= kImpreciseChecks; ++k) {
        // Other seeds than the suite's check uses, so that passing it is not
        // a matter of having been tuned to it.
        const uint32_t seed = uint32_t(level) * 7919u + 500u + uint32_t(k);
        const VerifyOutcome outcome =
            mVerifier.PlayAgainst(level, LevelDepth::Jittered(paths, LevelDepth::kJitterRadius, seed), paths);
        if (!outcome.Ok()) return outcome.reason;
    }
    return {};
}

bool LevelSolver::WriteGuide(const LevelSolveResult& result, std::string& error) const {
    if (mVerifier.AssetsRoot().empty()) {
        error = "guide files are written into the assets folder, not into an archive";
        return false;
    }
    const fs::path file = mVerifier.AssetsRoot() / GuideFile(result.level);
    Json previous = Json::object();
    // Reads the present file back so GuideJson can keep its other keys. If it does not parse, the
    // new file holds only the solved lines.
    if (auto text = mVerifier.Assets().ReadText(GuideFile(result.level))) {
        platform::JsonErrors errors;
        if (auto parsed = platform::ParseJson(*text, file.string(), errors); parsed && parsed->is_object())
            previous = *parsed;
    }
    const Json guide = GuideJson(previous, result.paths);
    std::error_code ec;
    // The error code is not looked at because a missing folder makes the open below fail, which
    // the stream check then reports.
    fs::create_directories(file.parent_path(), ec);
    // Opening empties the old file, so its content must have been read before. Binary mode keeps
    // line ends the same on each platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << guide.dump(1) << "\n";
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// Returns 2 for a missing or bad range, 1 when at least one level failed and 0 when all are
// solved. A failed level does not stop the run, so each level in the range gets its line.
int RunSolveLevels(const CommandLine& options) {
    int first = 0, last = 0;
    if (!options.solveLevels || !ParseLevelRange(*options.solveLevels, first, last)) {
        std::fprintf(stderr, "carline: --solve-levels needs A-B\n");
        return 2;
    }
    bool allOk = true;
    for (int level = first; level <= last; ++level) {
        // A fresh game per level: nothing of one level leaks into the next.
        LevelVerifier verifier(options.assetsDir, options.assetsArchive);
        std::string error;
        LevelSolveResult result;
        result.level = level;
        if (!verifier.Start(error)) {
            result.reason = error;
        } else {
            LevelSolver solver(verifier);
            result = solver.Solve(level);
            if (result.ok && options.write) {
                if (!solver.WriteGuide(result, error)) {
                    result.ok = false;
                    result.reason = error;
                } else {
                    // The written file must win the level as the game loads it.
                    verifier.ReloadAssets();
                    // Can turn a solved level into a failed one; the written file stays in place
                    // all the same.
                    VerifyOutcome check = verifier.Play(level, result.paths, false);
                    if (!check.Ok()) {
                        result.ok = false;
                        result.reason = "the written guide file fails: " + check.reason;
                    }
                }
            }
        }
        allOk = allOk && result.ok;
        Json line{{"level", level},
                  {"ok", result.ok},
                  {"guide_length", std::round(double(result.guideLength) * 100.0) / 100.0},
                  {"seconds", std::round(result.seconds * 1000.0) / 1000.0},
                  {"robust", result.robust},
                  {"reason", result.reason}};
        std::printf("%s\n", line.dump().c_str());
        // Flushed per level, so a reader on a pipe sees each result as soon as it is there.
        std::fflush(stdout);
    }
    return allOk ? 0 : 1;
}

}  // namespace carline
