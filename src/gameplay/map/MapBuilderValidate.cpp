// The content checks of a map file: everything the builder and the
// gameplay rely on, each problem named with the file and the item. The
// loader builds only what passes, so these checks are also what keeps a
// damaged file from being built.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "gameplay/map/MapBuilder.h"
#include "gameplay/map/MapGeometry.h"
#include "gameplay/map/MapLimits.h"

namespace carline {

namespace {

using L = MapLimits;

// Used only by the on-road test for start and end points, which accepts a position at least 1.1 -
// 0.2 = 0.9 inside the pavement edge.
constexpr float kCarHalfWidth = 1.1f;
// Feeds kPointHalf: 2.6 * 0.6 = 1.56, so each start or end point claims a square 3.12 wide in the
// overlap tests.
constexpr float kSlotRadius = 2.6f;
// Half the side of the square a start or end point takes on the road.
constexpr float kPointHalf = kSlotRadius * 0.6f;

// The messages further down spell these words out by hand, so a word added to one of these sets
// must also be added to its message. The lookups are exact and case-sensitive.
const std::set<std::string, std::less<>> kPointColors{"red",   "yellow", "blue",     "green",
                                                      "white", "black",  "excavator"};
const std::set<std::string, std::less<>> kAreaKinds{"lot", "crossroad", "square"};
const std::set<std::string, std::less<>> kHoleKinds{"water", "chasm"};
const std::set<std::string, std::less<>> kBoxKinds{"barrier", "crates", "cones"};
const std::set<std::string, std::less<>> kContainerColors{"orange", "blue", "red", "green", "grey"};
const std::set<std::string, std::less<>> kPickupTypes{"coin", "key"};
const std::set<std::string, std::less<>> kSceneryKinds{"tree",  "pine",    "bush", "rock",
                                                       "house", "flowers", "lamp"};
const std::set<std::string, std::less<>> kHouseColors{"", "red", "blue", "yellow", "white"};

// Builds the name a message uses for an item: index 2 of "roads" with id "main" gives roads[2]
// "main", and without an id just roads[2]. The index counts from zero, as in the file's arrays.
std::string Item(std::string_view list, size_t i, const std::string& id) {
    std::string s = std::string(list) + "[" + std::to_string(i) + "]";
    if (!id.empty()) s += " \"" + id + "\"";
    return s;
}

// %g prints at most six significant digits and falls back to an exponent, so even the largest
// floats fit the buffer. NaN and infinity print as words, which lets a message show the bad value
// itself.
std::string Vec(const glm::vec2& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", double(p.x), double(p.y));
    return buf;
}

// Prints 0.5 as "0.5", where std::to_string would give "0.500000".
std::string Num(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(f));
    return buf;
}

// A turned rectangle in the plane, for overlap tests.
struct Footprint {
    // The name from Item(), kept here so that an overlap message can name both sides.
    std::string item;
    glm::vec2 center{0.f};
    // Half extents along the rectangle's own axes, before the turn.
    glm::vec2 half{0.f};
    // Map files give rotations in degrees, so whoever fills this in converts first.
    float angle = 0.f;  // radians

    // Unit vectors of the rectangle's own x and y after the turn. At 90 degrees its x points to
    // (0, -1) and its y to (1, 0). CheckLifts and the rectangle samples in CheckPavementOverHoles
    // turn by the same formula; changing the sense in one place alone would test shapes where they
    // do not stand.
    std::array<glm::vec2, 2> Axes() const {
        const float c = std::cos(angle), s = std::sin(angle);
        return {glm::vec2(c, -s), glm::vec2(s, c)};
    }
};

// Separating axis test: two rectangles are apart exactly when their shadows on one of the four
// edge directions do not meet, so one gap is enough to answer no. Two point squares 3 apart along
// x overlap, since 3 is less than 1.56 + 1.56 - 0.05 = 3.07; at 3.1 apart they pass.
bool Overlap(const Footprint& a, const Footprint& b) {
    const auto aa = a.Axes(), ba = b.Axes();
    const glm::vec2 d = b.center - a.center;
    for (const glm::vec2& axis : {aa[0], aa[1], ba[0], ba[1]}) {
        // Half the length of the rectangle's shadow on the axis. On its own x axis the second term
        // vanishes and this is just half.x.
        const float ra =
            a.half.x * std::abs(glm::dot(aa[0], axis)) + a.half.y * std::abs(glm::dot(aa[1], axis));
        const float rb =
            b.half.x * std::abs(glm::dot(ba[0], axis)) + b.half.y * std::abs(glm::dot(ba[1], axis));
        // Touching is allowed; a real overlap must be deeper than a few centimetres.
        if (std::abs(glm::dot(d, axis)) >= ra + rb - 0.05f) return false;
    }
    return true;
}

// Checks one map a section at a time. The counts and the plain numbers come
// first: the geometry checks after them assume finite values inside the
// limits, and the pairwise overlap tests a bounded number of items.
class MapChecker {
  public:
    // Keeps a reference and a view, no copies, so the map and the file name must outlive the
    // checker.
    MapChecker(const MapData& map, std::string_view file) : m(map), mFile(file) {}

    // Meant to be called once per checker: the result is moved out, and the ids and footprints
    // gathered on the way are not reset. The order matters, because CheckPointOverlaps has to fill
    // mSolid before any obstacle is added, and the obstacle checks have to finish before
    // CheckObstacleOverlaps and CheckPickups read it.
    MapValidation Run() {
        CheckVersion();
        // If the counts fail, the terrain check does not run either. A wrong version alone does
        // not stop here, so errors in the shapes are still reported beside it.
        if (!CheckCounts() || !CheckTerrain()) return std::move(v);
        CheckHoles();
        CheckRoads();
        CheckAreas();
        CheckRoundabouts();
        CheckBridges();
        CheckPointNumbers();
        // Errors from all the sections above are gathered first, so one run can report a bad road
        // and a bad bridge together.
        if (!v.Ok()) return std::move(v);  // the geometry below needs sound shapes

        // Built only now, from shapes whose numbers have passed, and shared by the checks that ask
        // about road or holes.
        const MapGeometry geo(m);
        CheckPavementOverHoles(geo);
        CheckPoints(geo);
        CheckPairs();
        CheckPointOverlaps();
        CheckBoxes();
        CheckLifts(geo);
        CheckContainers(geo);
        CheckObstacleOverlaps();
        CheckPickups(geo);
        CheckScenery(geo);
        return std::move(v);
    }

  private:
    void Err(std::string item, std::string message) { v.Add(mFile, std::move(item), std::move(message)); }

    // Ids name items in messages and must tell them apart.
    void Id(const std::string& item, const std::string& value) {
        // Ids are optional, so any number of items may go without one.
        if (value.empty()) return;
        // One table serves all sections, so a road and a box cannot share an id either. A failed
        // emplace leaves the first holder in place, so a third use is also reported against the
        // first.
        auto [it, fresh] = mIds.emplace(value, item);
        if (!fresh) Err(item, "id \"" + value + "\" is already used by " + it->second);
    }

    // The border counts as inside. Relies on CheckTerrain having proved that min lies below max.
    bool Inside(const glm::vec2& p) const {
        const MapTerrain& t = m.terrain;
        return p.x >= t.min.x && p.x <= t.max.x && p.y >= t.min.y && p.y <= t.max.y;
    }

    // A plane position: finite and within the coordinate limit.
    bool Place(const std::string& item, const char* what, const glm::vec2& p) {
        // The result lets callers skip tests that would mean nothing for a bad position, so an
        // infinite centre gives one error and not a second about the terrain.
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= L::kMaxCoordinate &&
            std::abs(p.y) <= L::kMaxCoordinate)
            return true;
        Err(item, std::string(what) + " " + Vec(p) + " is beyond the map limit of " + Num(L::kMaxCoordinate));
        return false;
    }

    // A length in (0, max].
    bool Size(const std::string& item, const char* what, float value, float max) {
        // NaN fails the first comparison and is reported like a negative length. The upper bound
        // itself is allowed.
        if (value > 0.f && value <= max) return true;
        Err(item, std::string(what) + " " + Num(value) + " must be positive and at most " + Num(max));
        return false;
    }

    void Rotation(const std::string& item, float degrees) {
        // Written as a negated "at most", because every comparison with NaN is false: the plain
        // form "greater than the limit" would let NaN through. The same pattern recurs in the
        // size, width and scale checks below. Turns may be negative.
        if (!(std::abs(degrees) <= L::kMaxRotation))
            Err(item, "rotation " + Num(degrees) + " must be a turn of at most " + Num(L::kMaxRotation) +
                          " degrees");
    }

    void CheckVersion() {
        // Only records the error; the rest of the run decides when to stop.
        if (m.version != 1) Err("version", "unsupported map format version " + std::to_string(m.version));
    }

    bool CheckCounts() {
        // Compared at the end so that a version error recorded earlier does not count as a failed
        // count.
        const size_t before = v.errors.size();
        // Reports a section and carries on, so several oversized sections show up in one run. A
        // count equal to the maximum passes.
        auto limit = [&](const char* section, size_t count, size_t max) {
            if (count > max)
                Err(section,
                    std::to_string(count) + " items, at most " + std::to_string(max) + " are allowed");
        };
        limit("starts", m.starts.size(), L::kMaxCars);
        limit("ends", m.ends.size(), L::kMaxCars);
        limit("roads", m.roads.size(), L::kMaxRoads);
        limit("areas", m.areas.size(), L::kMaxAreas);
        limit("roundabouts", m.roundabouts.size(), L::kMaxRoundabouts);
        limit("bridges", m.bridges.size(), L::kMaxBridges);
        limit("terrain.holes", m.terrain.holes.size(), L::kMaxHoles);
        limit("boxes", m.boxes.size(), L::kMaxBoxes);
        limit("lifts", m.lifts.size(), L::kMaxLifts);
        limit("containers", m.containers.size(), L::kMaxContainers);
        limit("pickups", m.pickups.size(), L::kMaxPickups);
        limit("scenery", m.scenery.size(), L::kMaxScenery);
        // Roads and lifts are left out of this sum because they hold lists of their own; the two
        // loops below add them.
        size_t items = m.starts.size() + m.ends.size() + m.areas.size() + m.roundabouts.size() +
                       m.bridges.size() + m.terrain.holes.size() + m.boxes.size() + m.containers.size() +
                       m.pickups.size() + m.scenery.size();
        for (size_t i = 0; i < m.roads.size(); ++i) {
            const size_t points = m.roads[i].points.size();
            // The road itself plus its points: a road of 5 points counts as 6. This way the total
            // also bounds the work spent on points, not just the number of roads.
            items += 1 + points;
            if (points < L::kMinRoadPoints || points > L::kMaxRoadPoints)
                Err(Item("roads", i, m.roads[i].id), "a road needs " + std::to_string(L::kMinRoadPoints) +
                                                         " to " + std::to_string(L::kMaxRoadPoints) +
                                                         " points, it has " + std::to_string(points));
        }
        for (size_t i = 0; i < m.lifts.size(); ++i) {
            const size_t parts = m.lifts[i].parts.size();
            // As with roads, a lift with 3 parts adds 4 to the total.
            items += 1 + parts;
            if (parts > L::kMaxLiftParts)
                Err(Item("lifts", i, m.lifts[i].id), std::to_string(parts) + " parts, at most " +
                                                         std::to_string(L::kMaxLiftParts) + " are allowed");
        }
        // A separate cap on the sum: a map can keep within each section's limit and still fail
        // here.
        if (items > L::kMaxItems)
            Err("map", std::to_string(items) + " items in all, at most " + std::to_string(L::kMaxItems) +
                           " are allowed");
        return v.errors.size() == before;
    }

    bool CheckTerrain() {
        const MapTerrain& t = m.terrain;
        // If min is bad, max is not looked at, so a terrain with two bad corners reports the first
        // one.
        if (!Place("terrain", "min", t.min) || !Place("terrain", "max", t.max)) return false;
        // Equal corners are refused too, so the terrain always has some width and depth. A failure
        // ends the run, since the Inside tests that follow would have no proper rectangle to test
        // against.
        if (!(t.min.x < t.max.x && t.min.y < t.max.y)) {
            Err("terrain", "min " + Vec(t.min) + " must be below max " + Vec(t.max));
            return false;
        }
        return true;
    }

    void CheckHoles() {
        for (size_t i = 0; i < m.terrain.holes.size(); ++i) {
            const MapHole& h = m.terrain.holes[i];
            const std::string item = Item("terrain.holes", i, h.id);
            Id(item, h.id);
            if (!kHoleKinds.count(h.kind)) Err(item, "unknown hole kind \"" + h.kind + "\" (water, chasm)");
            if (!(h.size.x > 0.f && h.size.y > 0.f))
                Err(item, "size must be positive");
            else if (!(h.size.x <= L::kMaxHoleSize && h.size.y <= L::kMaxHoleSize))
                Err(item, "size " + Vec(h.size) + " is larger than " + Num(L::kMaxHoleSize));
            // Only the centre has to lie in the terrain; the hole's sides may reach past its
            // border.
            if (Place(item, "centre", h.center) && !Inside(h.center))
                Err(item, "centre " + Vec(h.center) + " is outside the terrain");
        }
    }

    void CheckRoads() {
        // Any one of the three is enough. Bridges do not count: a map with nothing but bridges is
        // refused.
        if (m.roads.empty() && m.areas.empty() && m.roundabouts.empty())
            Err("roads", "the map has no road, area or roundabout");
        for (size_t i = 0; i < m.roads.size(); ++i) {
            const MapRoad& r = m.roads[i];
            const std::string item = Item("roads", i, r.id);
            Id(item, r.id);
            // A NaN width lands in this branch, so the "wider than" branch only ever sees real
            // numbers.
            if (!(r.width >= L::kMinWidth))
                Err(item, "width " + std::to_string(r.width) + " is too narrow for a car (at least 2)");
            else if (!(r.width <= L::kMaxWidth))
                Err(item, "width " + Num(r.width) + " is wider than " + Num(L::kMaxWidth));
            // Tests the points themselves, not the pavement around them, so half a road's width
            // may stick out over the terrain's border.
            for (size_t k = 0; k < r.points.size(); ++k) {
                const std::string what = "point " + std::to_string(k);
                if (Place(item, what.c_str(), r.points[k]) && !Inside(r.points[k]))
                    Err(item, what + " " + Vec(r.points[k]) + " is outside the terrain");
            }
        }
    }

    void CheckAreas() {
        for (size_t i = 0; i < m.areas.size(); ++i) {
            const MapArea& a = m.areas[i];
            const std::string item = Item("areas", i, a.id);
            Id(item, a.id);
            if (!kAreaKinds.count(a.kind))
                Err(item, "unknown area kind \"" + a.kind + "\" (lot, crossroad, square)");
            if (!(a.size.x > 0.f && a.size.y > 0.f))
                Err(item, "size must be positive");
            else if (!(a.size.x <= L::kMaxAreaSize && a.size.y <= L::kMaxAreaSize))
                Err(item, "size " + Vec(a.size) + " is larger than " + Num(L::kMaxAreaSize));
            Rotation(item, a.rotation);
            if (Place(item, "centre", a.center) && !Inside(a.center))
                Err(item, "centre " + Vec(a.center) + " is outside the terrain");
        }
    }

    void CheckRoundabouts() {
        for (size_t i = 0; i < m.roundabouts.size(); ++i) {
            const MapRoundabout& r = m.roundabouts[i];
            const std::string item = Item("roundabouts", i, r.id);
            Id(item, r.id);
            // The radius must be strictly greater than half the width: a width of 4 needs a radius
            // above 2, and exactly 2 is refused.
            if (!(r.width >= L::kMinWidth) || !(r.radius > r.width * 0.5f))
                Err(item, "radius must exceed half the width, and the width must be at least 2");
            else if (!(r.width <= L::kMaxWidth) || !(r.radius <= L::kMaxRoundaboutRadius))
                Err(item, "radius " + Num(r.radius) + " and width " + Num(r.width) + " must be at most " +
                              Num(L::kMaxRoundaboutRadius) + " and " + Num(L::kMaxWidth));
            if (Place(item, "centre", r.center) && !Inside(r.center))
                Err(item, "centre " + Vec(r.center) + " is outside the terrain");
        }
    }

    void CheckBridges() {
        for (size_t i = 0; i < m.bridges.size(); ++i) {
            const MapBridge& b = m.bridges[i];
            const std::string item = Item("bridges", i, b.id);
            Id(item, b.id);
            // Without two finite ends there is no length to speak of, so the length and width
            // checks are skipped for this bridge.
            if (!Place(item, "start", b.from) || !Place(item, "end", b.to)) continue;
            // Both ends are finite by now, so the two plain comparisons below need no negated
            // form.
            const float length = glm::length(b.to - b.from);
            if (length < 1.f) Err(item, "a bridge must be at least 1 long");
            if (length > L::kMaxBridgeLength)
                Err(item, "length " + Num(length) + " is longer than " + Num(L::kMaxBridgeLength));
            if (!(b.width >= L::kMinWidth))
                Err(item, "width must be at least 2");
            else if (!(b.width <= L::kMaxWidth))
                Err(item, "width " + Num(b.width) + " is wider than " + Num(L::kMaxWidth));
        }
    }

    // Positions of the items placed on the road, before any geometry looks at them.
    void CheckPointNumbers() {
        // CheckPoint asks the geometry about these positions without testing the numbers itself,
        // so this has to run before the gate in Run. Boxes, lifts, containers, pick-ups and
        // scenery call Place in their own checks.
        for (size_t i = 0; i < m.starts.size(); ++i)
            Place(Item("starts", i, m.starts[i].id), "position", m.starts[i].position);
        for (size_t i = 0; i < m.ends.size(); ++i)
            Place(Item("ends", i, m.ends[i].id), "position", m.ends[i].position);
    }

    // Pavement over a hole must be a bridge.
    bool OnBridge(const MapGeometry& geo, const glm::vec2& p) const {
        // Signed distance is negative inside a shape, zero on its edge. The 0.01 margin keeps a
        // point that rounding puts just past a bridge's rim from counting as uncovered.
        for (const auto& s : geo.Shapes())
            if (s.bridge && MapGeometry::SignedDistance(s, p) <= 0.01f) return true;
        return false;
    }

    // Works by sampling: points are spread over each paved shape, and a sample that lies in a hole
    // must also lie on a bridge.
    void CheckPavementOverHoles(const MapGeometry& geo) {
        for (const auto& s : geo.Shapes()) {
            if (s.bridge) continue;
            std::vector<glm::vec2> samples;
            if (s.kind == PavedShape::Kind::Capsule) {
                // One step for each full half unit of length: a capsule 3.2 long gets int(6.4) = 6
                // steps, about 0.53 each. At least one step, so a very short or zero length does
                // not divide by zero below.
                const int n = std::max(1, int(glm::length(s.b - s.a) / 0.5f));
                // Runs to n inclusive so that both ends of the middle line are sampled: 6 steps
                // make 7 samples.
                for (int k = 0; k <= n; ++k)
                    samples.push_back(s.a + (s.b - s.a) * (float(k) / float(n)));
            } else if (s.kind == PavedShape::Kind::Rect) {
                // Nine samples: the centre, and points at 90 percent of the half size. With a half
                // size of 5 the outer ones sit at 4.5, so a hole that merely borders the area does
                // not count as crossed.
                for (float fx : {-0.9f, 0.f, 0.9f})
                    for (float fz : {-0.9f, 0.f, 0.9f}) {
                        const glm::vec2 l(fx * s.halfSize.x, fz * s.halfSize.y);
                        const float c = std::cos(s.angle), sn = std::sin(s.angle);
                        // Turns the local sample into the plane with the same formula as
                        // Footprint::Axes.
                        samples.push_back(s.center + glm::vec2(l.x * c + l.y * sn, -l.x * sn + l.y * c));
                    }
            } else {
                // The middle of the ring, halfway between its inner and outer edge.
                const float r = (s.inner + s.outer) * 0.5f;
                // Samples 7.5 degrees apart, or about 1.3 units on a circle of radius 10. Stops at
                // 47, since step 48 would repeat the first.
                for (int k = 0; k < 48; ++k) {
                    const float a = 6.2831853f * float(k) / 48.f;
                    samples.push_back(s.center + glm::vec2(std::sin(a), std::cos(a)) * r);
                }
            }
            for (const auto& p : samples) {
                // One error per shape is enough, hence the break: a road running through a pond
                // would otherwise report dozens of samples.
                if (const MapHole* h = geo.HoleAt(p); h && !OnBridge(geo, p)) {
                    Err(s.item, "crosses hole \"" + h->id + "\" at " + Vec(p) + " without a bridge");
                    break;
                }
            }
        }
    }

    // Start and end points: colour, heading, on the road.
    void CheckPoint(const MapGeometry& geo, const MapPoint& p, const std::string& item) {
        // Shared by starts and ends, so both obey the same rules. Colour, heading and position are
        // tested independently and can each add an error.
        Id(item, p.id);
        if (!kPointColors.count(p.color))
            Err(item, "colour \"" + p.color +
                          "\" is not a car colour (red, yellow, blue, green, white, black, excavator)");
        if (!ParseHeading(p.heading))
            Err(item, "heading \"" + p.heading + "\" is not up, down, left or right");
        // The limit is -0.9. On a road 4 wide the middle line is at -2, so a point may sit up to
        // 1.1 to the side of it. The hole test runs only for points that pass this one.
        if (geo.SignedDistance(p.position) > -kCarHalfWidth + 0.2f)
            Err(item, "position " + Vec(p.position) + " is off the road");
        else if (geo.InHole(p.position) && !OnBridge(geo, p.position))
            Err(item, "position " + Vec(p.position) + " is over a hole");
    }

    void CheckPoints(const MapGeometry& geo) {
        if (m.starts.empty()) Err("starts", "the map has no start point");
        for (size_t i = 0; i < m.starts.size(); ++i)
            CheckPoint(geo, m.starts[i], Item("starts", i, m.starts[i].id));
        for (size_t i = 0; i < m.ends.size(); ++i)
            CheckPoint(geo, m.ends[i], Item("ends", i, m.ends[i].id));
    }

    // Start i pairs with end i, of the same colour.
    void CheckPairs() {
        // Pairs by index, not by id or colour, so the order of the two lists in the file matters.
        for (size_t i = 0; i < m.starts.size(); ++i) {
            const std::string item = Item("starts", i, m.starts[i].id);
            // Must come before the colour test, which reads ends[i].
            if (i >= m.ends.size()) {
                Err(item,
                    "has no end point: end " + std::to_string(i) + " is missing (start i pairs with end i)");
                continue;
            }
            if (m.starts[i].color != m.ends[i].color)
                Err(item, "is paired with " + Item("ends", i, m.ends[i].id) + " of colour \"" +
                              m.ends[i].color + "\" instead of \"" + m.starts[i].color + "\"");
        }
    }

    // Two cars on one start would touch before anyone draws; two parking
    // bays on one spot could never both be reached.
    void CheckPointOverlaps() {
        // The lists are tested separately, so an end may lie on a start; only two starts or two
        // ends must keep apart.
        for (const auto* list : {&m.starts, &m.ends}) {
            const char* name = list == &m.starts ? "starts" : "ends";
            std::vector<Footprint> points;
            for (size_t i = 0; i < list->size(); ++i)
                points.push_back(
                    {Item(name, i, (*list)[i].id), (*list)[i].position, glm::vec2(kPointHalf), 0.f});
            // Each pair is tested once, and the later item of the pair carries the error.
            for (size_t i = 0; i < points.size(); ++i)
                for (size_t j = i + 1; j < points.size(); ++j)
                    if (Overlap(points[i], points[j])) Err(points[j].item, "overlaps " + points[i].item);
            mSolid.insert(mSolid.end(), points.begin(), points.end());
        }
        // Marks the border in mSolid: indices below it are points, and the ones from here on are
        // the obstacles added by the next three checks.
        mPointCount = mSolid.size();
    }

    void CheckBoxes() {
        for (size_t i = 0; i < m.boxes.size(); ++i) {
            const MapBox& b = m.boxes[i];
            const std::string item = Item("boxes", i, b.id);
            Id(item, b.id);
            if (!kBoxKinds.count(b.kind))
                Err(item, "unknown box kind \"" + b.kind + "\" (barrier, crates, cones)");
            // Stops at the first bad dimension, so a box reports at most one size error. The
            // height is checked although the footprint uses only width and depth.
            const bool sized = Size(item, "width", b.size.x, L::kMaxObstacleSize) &&
                               Size(item, "height", b.size.y, L::kMaxObstacleSize) &&
                               Size(item, "depth", b.size.z, L::kMaxObstacleSize);
            Rotation(item, b.rotation);
            const bool placed = Place(item, "position", b.position);
            // Boxes are held to the terrain, not to the road, so one may stand beside the
            // pavement. Lift parts and containers must have their centres on it.
            if (placed && !Inside(b.position))
                Err(item, "position " + Vec(b.position) + " is outside the terrain");
            // Items with a bad size or position stay out of mSolid, so they do not produce
            // misleading overlap errors on top of their own.
            if (sized && placed)
                mSolid.push_back(
                    {item, b.position, glm::vec2(b.size.x, b.size.z) * 0.5f, glm::radians(b.rotation)});
        }
    }

    void CheckLifts(const MapGeometry& geo) {
        for (size_t i = 0; i < m.lifts.size(); ++i) {
            const MapLift& l = m.lifts[i];
            const std::string item = Item("lifts", i, l.id);
            Id(item, l.id);
            if (l.parts.empty()) Err(item, "a lift needs at least one part");
            Rotation(item, l.rotation);
            if (!Place(item, "position", l.position)) continue;
            // One angle for the whole lift: it turns the part offsets and also serves as the angle
            // of each part's footprint.
            const float a = glm::radians(l.rotation), c = std::cos(a), s = std::sin(a);
            for (size_t k = 0; k < l.parts.size(); ++k) {
                const MapLiftPart& part = l.parts[k];
                // Gives names such as lifts[0].parts[1], so an error points at the part and not
                // just at the lift.
                const std::string pitem = item + ".parts[" + std::to_string(k) + "]";
                const bool sized = Size(pitem, "width", part.size.x, L::kMaxObstacleSize) &&
                                   Size(pitem, "depth", part.size.y, L::kMaxObstacleSize);
                const glm::vec2 o = part.offset;
                // A part with a bad offset is dropped here, before its centre is worked out from
                // it.
                if (!(std::abs(o.x) <= L::kMaxLiftOffset && std::abs(o.y) <= L::kMaxLiftOffset)) {
                    Err(pitem, "offset " + Vec(o) + " is further than " + Num(L::kMaxLiftOffset));
                    continue;
                }
                // Offsets are in the lift's own frame and turn with it. A lift at (10, 5) turned
                // by 90 degrees puts a part with offset (2, 0) at (10, 3).
                const glm::vec2 centre = l.position + glm::vec2(o.x * c + o.y * s, -o.x * s + o.y * c);
                // Only the part's centre must be on pavement; exactly on the edge still passes.
                if (geo.SignedDistance(centre) > 0.f)
                    Err(pitem, "centre " + Vec(centre) + " is off the road");
                // Each part is a footprint of its own, so CheckObstacleOverlaps also tests the
                // parts of one lift against each other: they may touch but not overlap.
                if (sized) mSolid.push_back({pitem, centre, part.size * 0.5f, a});
            }
        }
    }

    void CheckContainers(const MapGeometry& geo) {
        for (size_t i = 0; i < m.containers.size(); ++i) {
            const MapContainer& ct = m.containers[i];
            const std::string item = Item("containers", i, ct.id);
            Id(item, ct.id);
            const bool sized = Size(item, "width", ct.size.x, L::kMaxObstacleSize) &&
                               Size(item, "height", ct.size.y, L::kMaxObstacleSize) &&
                               Size(item, "length", ct.size.z, L::kMaxObstacleSize);
            if (!kContainerColors.count(ct.color))
                Err(item, "unknown container colour \"" + ct.color + "\" (orange, blue, red, green, grey)");
            Rotation(item, ct.rotation);
            // A container without a usable position is neither tested against the road nor added
            // to mSolid.
            if (!Place(item, "position", ct.position)) continue;
            if (geo.SignedDistance(ct.position) > 0.f)
                Err(item, "position " + Vec(ct.position) + " is off the road");
            if (sized)
                mSolid.push_back(
                    {item, ct.position, glm::vec2(ct.size.x, ct.size.z) * 0.5f, glm::radians(ct.rotation)});
        }
    }

    // Obstacles may not overlap each other or a start or end point.
    void CheckObstacleOverlaps() {
        // The inner loop starts at the first obstacle, so pairs of points are not tested again.
        // With 4 points and 3 obstacles, each point meets all 3 obstacles and the obstacles make 3
        // pairs among themselves, 15 tests in all.
        for (size_t i = 0; i < mSolid.size(); ++i)
            for (size_t j = std::max(i + 1, mPointCount); j < mSolid.size(); ++j)
                if (Overlap(mSolid[i], mSolid[j])) Err(mSolid[j].item, "overlaps " + mSolid[i].item);
    }

    void CheckPickups(const MapGeometry& geo) {
        for (size_t i = 0; i < m.pickups.size(); ++i) {
            const MapPickup& p = m.pickups[i];
            const std::string item = Item("pickups", i, p.id);
            Id(item, p.id);
            if (!kPickupTypes.count(p.type)) Err(item, "unknown pick-up type \"" + p.type + "\" (coin, key)");
            Rotation(item, p.rotation);
            if (!Place(item, "position", p.position)) continue;
            // A pick-up must lie at least 0.3 inside the pavement edge, a looser rule than the 0.9
            // for start and end points.
            if (geo.SignedDistance(p.position) > -0.3f)
                Err(item, "position " + Vec(p.position) + " is off the road, no car could collect it");
            // A square 1.6 wide that ignores the item's rotation. It is not added to mSolid, so
            // pick-ups are not tested against each other.
            const Footprint f{item, p.position, glm::vec2(0.8f), 0.f};
            // Starts after the points, so a pick-up may lie on a start or end point.
            for (size_t j = mPointCount; j < mSolid.size(); ++j)
                if (Overlap(f, mSolid[j])) Err(item, "lies inside " + mSolid[j].item);
        }
    }

    void CheckScenery(const MapGeometry& geo) {
        for (size_t i = 0; i < m.scenery.size(); ++i) {
            const MapScenery& s = m.scenery[i];
            const std::string item = Item("scenery", i, s.id);
            Id(item, s.id);
            if (!kSceneryKinds.count(s.kind))
                Err(item,
                    "unknown scenery kind \"" + s.kind + "\" (tree, pine, bush, rock, house, flowers, lamp)");
            // The colour is checked for houses only; other kinds may carry any word there.
            if (s.kind == "house" && !kHouseColors.count(s.color))
                Err(item, "unknown house colour \"" + s.color + "\" (red, blue, yellow, white)");
            if (!(s.scale > 0.f))
                Err(item, "scale must be positive");
            else if (!(s.scale <= L::kMaxSceneryScale))
                Err(item, "scale " + Num(s.scale) + " is larger than " + Num(L::kMaxSceneryScale));
            Rotation(item, s.rotation);
            if (!Place(item, "position", s.position)) continue;
            // A chain, so a position gives at most one error. Only the position is tested, not the
            // item's extent, and a spot exactly on the road's edge is accepted.
            if (!Inside(s.position))
                Err(item, "position " + Vec(s.position) + " is outside the terrain");
            else if (geo.SignedDistance(s.position) < 0.f)
                Err(item, "position " + Vec(s.position) + " is on the road");
            else if (geo.InHole(s.position))
                Err(item, "position " + Vec(s.position) + " is in a hole");
        }
    }

    // A reference to the caller's map, read and not changed.
    const MapData& m;
    std::string_view mFile;
    // Gathers errors during the run; Run moves it out at the end.
    MapValidation v;
    // Maps each id to the name of the first item that used it.
    std::map<std::string, std::string, std::less<>> mIds;
    // Everything that occupies road space: the points first, then the obstacles.
    std::vector<Footprint> mSolid;
    // Set by CheckPointOverlaps; it means nothing before that.
    size_t mPointCount = 0;
};

}  // namespace

// A fresh checker for each call, so no ids or footprints carry over from one map to the next.
MapValidation MapBuilder::Validate(const MapData& map, std::string_view file) {
    return MapChecker(map, file).Run();
}

}  // namespace carline
