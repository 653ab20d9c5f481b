// The content checks of a map file: everything the builder and the
// gameplay rely on, each problem named with the file and the item.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "gameplay/MapBuilder.h"
#include "gameplay/MapGeometry.h"

namespace carline {

namespace {

// Start and end points must lie this far inside the pavement, less a slack of 0.2.
constexpr float kCarHalfWidth = 1.1f;
// Scaled by 0.6 below, which gives each start and end point a square of half-size 1.56 for the
// overlap checks.
constexpr float kSlotRadius = 2.6f;

// The error texts below repeat these words by hand, so a new entry in any of the sets needs its
// message changed too.
const std::set<std::string, std::less<>> kPointColors{"red",   "yellow", "blue",     "green",
                                                      "white", "black",  "excavator"};
const std::set<std::string, std::less<>> kAreaKinds{"lot", "crossroad", "square"};
const std::set<std::string, std::less<>> kHoleKinds{"water", "chasm"};
const std::set<std::string, std::less<>> kBoxKinds{"barrier", "crates", "cones"};
const std::set<std::string, std::less<>> kContainerColors{"orange", "blue", "red", "green", "grey"};
const std::set<std::string, std::less<>> kPickupTypes{"coin", "key"};
const std::set<std::string, std::less<>> kSceneryKinds{"tree",  "pine",    "bush", "rock",
                                                       "house", "flowers", "lamp"};
// The empty string is accepted so that a house may leave its colour out.
const std::set<std::string, std::less<>> kHouseColors{"", "red", "blue", "yellow", "white"};

// Names an entry for the messages: Item("roads", 2, "main") gives roads[2] "main", and without an
// id just roads[2].
std::string Item(std::string_view list, size_t i, const std::string& id) {
    std::string s = std::string(list) + "[" + std::to_string(i) + "]";
    if (!id.empty()) s += " \"" + id + "\"";
    return s;
}

std::string Vec(const glm::vec2& p) {
    char buf[64];
    // %g keeps six significant digits at most, so two numbers with their punctuation fit well
    // within the 64 characters.
    std::snprintf(buf, sizeof buf, "(%g, %g)", double(p.x), double(p.y));
    return buf;
}

// A turned rectangle in the plane, for overlap tests.
struct Footprint {
    std::string item;
    glm::vec2 center{0.f};
    glm::vec2 half{0.f};
    float angle = 0.f;  // radians

    // The rectangle's own two directions as unit vectors: (1, 0) and (0, 1) at angle 0, about (0,
    // -1) and (1, 0) at a quarter turn. The samples and lift parts in Validate are turned with the
    // same signs; changing one without the others would test the wrong places.
    std::array<glm::vec2, 2> Axes() const {
        const float c = std::cos(angle), s = std::sin(angle);
        return {glm::vec2(c, -s), glm::vec2(s, c)};
    }
};

// Separating axis test: two rectangles are apart exactly when their projections on one of their
// edge directions are apart. Opposite edges are parallel, so two axes from each rectangle are
// enough.
bool Overlap(const Footprint& a, const Footprint& b) {
    const auto aa = a.Axes(), ba = b.Axes();
    const glm::vec2 d = b.center - a.center;
    for (const glm::vec2& axis : {aa[0], aa[1], ba[0], ba[1]}) {
        // Half the length of each rectangle's shadow on the axis. For two unturned squares of
        // half-size 1 the limit is 1 + 1 - 0.05 = 1.95: centres 1.97 apart along x pass, 1.9 apart
        // overlap.
        const float ra =
            a.half.x * std::abs(glm::dot(aa[0], axis)) + a.half.y * std::abs(glm::dot(aa[1], axis));
        const float rb =
            b.half.x * std::abs(glm::dot(ba[0], axis)) + b.half.y * std::abs(glm::dot(ba[1], axis));
        // Touching is allowed; a real overlap must be deeper than a few centimetres.
        if (std::abs(glm::dot(d, axis)) >= ra + rb - 0.05f) return false;
    }
    return true;
}

// Zero is refused as well as negative sizes, and so is NaN, since it fails every comparison.
bool Positive(const glm::vec2& v) {
    return v.x > 0.f && v.y > 0.f;
}
bool Positive(const glm::vec3& v) {
    return v.x > 0.f && v.y > 0.f && v.z > 0.f;
}

}  // namespace

// Works in two stages and collects problems instead of stopping at the first. The first stage
// checks terrain, holes and paved shapes by their own numbers. Any error there ends the run, so
// points, boxes, lifts, containers, pick-ups and scenery are reported only once the shapes are
// sound. The second stage builds a MapGeometry and tests the rest against the pavement and against
// each other.
MapValidation MapBuilder::Validate(const MapData& map, std::string_view file) {
    MapValidation v;
    auto err = [&](std::string item, std::string message) {
        v.Add(file, std::move(item), std::move(message));
    };

    // A wrong version is noted but the shape checks still run, so their problems appear in the
    // same report.
    if (map.version != 1) err("version", "unsupported map format version " + std::to_string(map.version));
    const MapTerrain& t = map.terrain;
    // Written as a negated "less than" so that NaN bounds are refused too. It returns at once
    // because inside() has no meaning without a proper rectangle.
    if (!(t.min.x < t.max.x && t.min.y < t.max.y)) {
        err("terrain", "min " + Vec(t.min) + " must be below max " + Vec(t.max));
        return v;
    }
    // The border itself counts as inside.
    auto inside = [&](const glm::vec2& p) {
        return p.x >= t.min.x && p.x <= t.max.x && p.y >= t.min.y && p.y <= t.max.y;
    };

    // Ids name items in messages and must tell them apart.
    std::map<std::string, std::string, std::less<>> ids;
    auto id = [&](const std::string& item, const std::string& value) {
        // Ids are optional, so any number of items may go without one.
        if (value.empty()) return;
        // One table serves all the lists, so a road and a pick-up cannot share an id either. On a
        // clash emplace keeps the first entry, and a third user is also told about the first.
        auto [it, fresh] = ids.emplace(value, item);
        if (!fresh) err(item, "id \"" + value + "\" is already used by " + it->second);
    };

    for (size_t i = 0; i < t.holes.size(); ++i) {
        const MapHole& h = t.holes[i];
        const std::string item = Item("terrain.holes", i, h.id);
        id(item, h.id);
        if (!kHoleKinds.count(h.kind)) err(item, "unknown hole kind \"" + h.kind + "\" (water, chasm)");
        if (!Positive(h.size)) err(item, "size must be positive");
        if (!inside(h.center)) err(item, "centre " + Vec(h.center) + " is outside the terrain");
    }
    if (map.roads.empty() && map.areas.empty() && map.roundabouts.empty())
        err("roads", "the map has no road, area or roundabout");
    for (size_t i = 0; i < map.roads.size(); ++i) {
        const MapRoad& r = map.roads[i];
        const std::string item = Item("roads", i, r.id);
        id(item, r.id);
        // A single point is accepted as a road.
        if (r.points.empty()) err(item, "a road needs at least one point");
        if (r.width < 2.f)
            err(item, "width " + std::to_string(r.width) + " is too narrow for a car (at least 2)");
        for (size_t k = 0; k < r.points.size(); ++k)
            if (!inside(r.points[k]))
                err(item, "point " + std::to_string(k) + " " + Vec(r.points[k]) + " is outside the terrain");
    }
    for (size_t i = 0; i < map.areas.size(); ++i) {
        const MapArea& a = map.areas[i];
        const std::string item = Item("areas", i, a.id);
        id(item, a.id);
        if (!kAreaKinds.count(a.kind))
            err(item, "unknown area kind \"" + a.kind + "\" (lot, crossroad, square)");
        if (!Positive(a.size)) err(item, "size must be positive");
        if (!inside(a.center)) err(item, "centre " + Vec(a.center) + " is outside the terrain");
    }
    for (size_t i = 0; i < map.roundabouts.size(); ++i) {
        const MapRoundabout& r = map.roundabouts[i];
        const std::string item = Item("roundabouts", i, r.id);
        id(item, r.id);
        // A width of 4 needs a radius above 2; exactly 2 is refused.
        if (r.width < 2.f || r.radius <= r.width * 0.5f)
            err(item, "radius must exceed half the width, and the width must be at least 2");
        if (!inside(r.center)) err(item, "centre " + Vec(r.center) + " is outside the terrain");
    }
    for (size_t i = 0; i < map.bridges.size(); ++i) {
        const MapBridge& b = map.bridges[i];
        const std::string item = Item("bridges", i, b.id);
        id(item, b.id);
        // Also catches a bridge whose two ends coincide.
        if (glm::length(b.to - b.from) < 1.f) err(item, "a bridge must be at least 1 long");
        if (b.width < 2.f) err(item, "width must be at least 2");
    }
    if (!v.Ok()) return v;  // The geometry below needs sound shapes.

    const MapGeometry geo(map);
    // Pavement over a hole must be a bridge.
    auto onBridge = [&](const glm::vec2& p) {
        // Distances are negative inside a shape, so the 0.01 lets a point on the bridge's very
        // edge count as on it.
        for (const auto& s : geo.Shapes())
            if (s.bridge && MapGeometry::SignedDistance(s, p) <= 0.01f) return true;
        return false;
    };
    for (const auto& s : geo.Shapes()) {
        // A bridge is allowed to cross a hole, so only the other shapes are sampled.
        if (s.bridge) continue;
        // The crossing is tested at sample points, not by exact intersection; the spacing below
        // sets how narrow a hole can still be noticed.
        std::vector<glm::vec2> samples;
        if (s.kind == PavedShape::Kind::Capsule) {
            // Samples run along the centre line at steps of about 0.5: a length of 3.2 gives n = 6
            // and seven points about 0.53 apart. The minimum of 1 avoids dividing by zero when
            // both ends coincide.
            const int n = std::max(1, int(glm::length(s.b - s.a) / 0.5f));
            for (int k = 0; k <= n; ++k)
                samples.push_back(s.a + (s.b - s.a) * (float(k) / float(n)));
        } else if (s.kind == PavedShape::Kind::Rect) {
            // Nine points, the outer ones at 90% of the half-size, so a hole that only touches the
            // edge of an area is not reported.
            for (float fx : {-0.9f, 0.f, 0.9f})
                for (float fz : {-0.9f, 0.f, 0.9f}) {
                    // The point is placed in the rectangle's own axes first, then turned and moved
                    // to the map.
                    const glm::vec2 l(fx * s.halfSize.x, fz * s.halfSize.y);
                    const float c = std::cos(s.angle), sn = std::sin(s.angle);
                    samples.push_back(s.center + glm::vec2(l.x * c + l.y * sn, -l.x * sn + l.y * c));
                }
        } else {
            // Follows the middle of the ring with a point every 7.5 degrees; at a radius of 10
            // they are about 1.3 apart.
            const float r = (s.inner + s.outer) * 0.5f;
            for (int k = 0; k < 48; ++k) {
                const float a = 6.2831853f * float(k) / 48.f;
                samples.push_back(s.center + glm::vec2(std::sin(a), std::cos(a)) * r);
            }
        }
        for (const auto& p : samples) {
            if (const MapHole* h = geo.HoleAt(p); h && !onBridge(p)) {
                err(s.item, "crosses hole \"" + h->id + "\" at " + Vec(p) + " without a bridge");
                // One message per shape is enough; the samples that follow would often name the
                // same hole again.
                break;
            }
        }
    }

    // Start and end points: colour, heading, on the road, paired by index.
    auto checkPoint = [&](const MapPoint& p, const std::string& item) {
        id(item, p.id);
        if (!kPointColors.count(p.color))
            err(item, "colour \"" + p.color +
                          "\" is not a car colour (red, yellow, blue, green, white, black, excavator)");
        if (!ParseHeading(p.heading))
            err(item, "heading \"" + p.heading + "\" is not up, down, left or right");
        // The limit is -1.1 + 0.2 = -0.9, so the point must be at least 0.9 inside the pavement.
        // The middle of a road of the smallest allowed width, 2, is 1 inside and passes.
        if (geo.SignedDistance(p.position) > -kCarHalfWidth + 0.2f)
            err(item, "position " + Vec(p.position) + " is off the road");
        else if (geo.InHole(p.position) && !onBridge(p.position))
            err(item, "position " + Vec(p.position) + " is over a hole");
    };
    if (map.starts.empty()) err("starts", "the map has no start point");
    for (size_t i = 0; i < map.starts.size(); ++i)
        checkPoint(map.starts[i], Item("starts", i, map.starts[i].id));
    for (size_t i = 0; i < map.ends.size(); ++i)
        checkPoint(map.ends[i], Item("ends", i, map.ends[i].id));
    for (size_t i = 0; i < map.starts.size(); ++i) {
        const std::string item = Item("starts", i, map.starts[i].id);
        // With three starts and two ends, starts[2] is reported here, and the continue keeps the
        // colour test from reading past the list.
        if (i >= map.ends.size()) {
            err(item,
                "has no end point: end " + std::to_string(i) + " is missing (start i pairs with end i)");
            continue;
        }
        if (map.starts[i].color != map.ends[i].color)
            err(item, "is paired with " + Item("ends", i, map.ends[i].id) + " of colour \"" +
                          map.ends[i].color + "\" instead of \"" + map.starts[i].color + "\"");
    }

    // Everything that occupies road space, for the overlap checks.
    std::vector<Footprint> solid;
    // Starts and ends go in first, so pointCount can mark where the obstacles begin. Their squares
    // are not turned, whatever the heading.
    for (size_t i = 0; i < map.starts.size(); ++i)
        solid.push_back({Item("starts", i, map.starts[i].id), map.starts[i].position,
                         glm::vec2(kSlotRadius * 0.6f), 0.f});
    for (size_t i = 0; i < map.ends.size(); ++i)
        solid.push_back(
            {Item("ends", i, map.ends[i].id), map.ends[i].position, glm::vec2(kSlotRadius * 0.6f), 0.f});
    const size_t pointCount = solid.size();
    for (size_t i = 0; i < map.boxes.size(); ++i) {
        const MapBox& b = map.boxes[i];
        const std::string item = Item("boxes", i, b.id);
        id(item, b.id);
        if (!kBoxKinds.count(b.kind))
            err(item, "unknown box kind \"" + b.kind + "\" (barrier, crates, cones)");
        if (!Positive(b.size)) err(item, "size must be positive");
        if (!inside(b.position)) err(item, "position " + Vec(b.position) + " is outside the terrain");
        // The footprint uses x and z, leaving out the height y, and the rotation is given in
        // degrees.
        solid.push_back({item, b.position, glm::vec2(b.size.x, b.size.z) * 0.5f, glm::radians(b.rotation)});
    }
    for (size_t i = 0; i < map.lifts.size(); ++i) {
        const MapLift& l = map.lifts[i];
        const std::string item = Item("lifts", i, l.id);
        id(item, l.id);
        if (l.parts.empty()) err(item, "a lift needs at least one part");
        // The angle belongs to the whole lift and all its parts share it.
        const float a = glm::radians(l.rotation), c = std::cos(a), s = std::sin(a);
        for (size_t k = 0; k < l.parts.size(); ++k) {
            const MapLiftPart& part = l.parts[k];
            const std::string pitem = item + ".parts[" + std::to_string(k) + "]";
            if (!Positive(part.size)) err(pitem, "size must be positive");
            const glm::vec2 o = part.offset;
            // The offset turns with the lift: at 90 degrees a part at (2, 0) ends up at about (0,
            // -2) from the lift's position.
            const glm::vec2 centre = l.position + glm::vec2(o.x * c + o.y * s, -o.x * s + o.y * c);
            if (geo.SignedDistance(centre) > 0.f) err(pitem, "centre " + Vec(centre) + " is off the road");
            // Every part is its own footprint, so two parts of one lift that overlap are reported
            // as well.
            solid.push_back({pitem, centre, part.size * 0.5f, a});
        }
    }
    for (size_t i = 0; i < map.containers.size(); ++i) {
        const MapContainer& ct = map.containers[i];
        const std::string item = Item("containers", i, ct.id);
        id(item, ct.id);
        if (!Positive(ct.size)) err(item, "size must be positive");
        if (!kContainerColors.count(ct.color))
            err(item, "unknown container colour \"" + ct.color + "\" (orange, blue, red, green, grey)");
        if (geo.SignedDistance(ct.position) > 0.f)
            err(item, "position " + Vec(ct.position) + " is off the road");
        solid.push_back(
            {item, ct.position, glm::vec2(ct.size.x, ct.size.z) * 0.5f, glm::radians(ct.rotation)});
    }
    // Each pair is compared once, and the start of j skips pairs of two start or end points. With
    // two starts and two ends pointCount is 4: i = 0 begins at j = 4, while i = 5 begins at j = 6.
    for (size_t i = 0; i < solid.size(); ++i)
        for (size_t j = std::max(i + 1, pointCount); j < solid.size(); ++j)
            if (Overlap(solid[i], solid[j])) err(solid[j].item, "overlaps " + solid[i].item);

    for (size_t i = 0; i < map.pickups.size(); ++i) {
        const MapPickup& p = map.pickups[i];
        const std::string item = Item("pickups", i, p.id);
        id(item, p.id);
        if (!kPickupTypes.count(p.type)) err(item, "unknown pick-up type \"" + p.type + "\" (coin, key)");
        // The centre must be at least 0.3 inside the pavement; being just on the edge is not
        // enough.
        if (geo.SignedDistance(p.position) > -0.3f)
            err(item, "position " + Vec(p.position) + " is off the road, no car could collect it");
        // A pick-up counts as an unturned square with sides of 1.6. It is compared with obstacles
        // only, so it may lie on a start or end point, and it is not added to the solid list.
        const Footprint f{item, p.position, glm::vec2(0.8f), 0.f};
        for (size_t j = pointCount; j < solid.size(); ++j)
            if (Overlap(f, solid[j])) err(item, "lies inside " + solid[j].item);
    }
    for (size_t i = 0; i < map.scenery.size(); ++i) {
        const MapScenery& s = map.scenery[i];
        const std::string item = Item("scenery", i, s.id);
        id(item, s.id);
        if (!kSceneryKinds.count(s.kind))
            err(item,
                "unknown scenery kind \"" + s.kind + "\" (tree, pine, bush, rock, house, flowers, lamp)");
        // The colour is looked at for houses alone; on other scenery any text passes.
        if (s.kind == "house" && !kHouseColors.count(s.color))
            err(item, "unknown house colour \"" + s.color + "\" (red, blue, yellow, white)");
        // The negated form refuses NaN along with zero and negative scales.
        if (!(s.scale > 0.f)) err(item, "scale must be positive");
        // Only the first location problem that applies is reported. The tests use the item's
        // position, not its size, and exactly on the road's edge is accepted.
        if (!inside(s.position))
            err(item, "position " + Vec(s.position) + " is outside the terrain");
        else if (geo.SignedDistance(s.position) < 0.f)
            err(item, "position " + Vec(s.position) + " is on the road");
        else if (geo.InHole(s.position))
            err(item, "position " + Vec(s.position) + " is in a hole");
    }
    return v;
}

}  // namespace carline
