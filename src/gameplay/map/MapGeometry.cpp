/*
 * Flattens a map's roads, areas, roundabouts and bridges into one list of simple plane shapes and
 * builds distance queries, outlines and meshes from it. The constructor fills mShapes, and the
 * methods below only read it. SignedDistance tells how far a point is from the pavement; Loops
 * traces the edge of one shape, and Outline keeps the parts of those edges that no other shape
 * covers. Curbs, edge lines and boundary walls follow that outline, while terrain and holes are
 * read directly from mMap. The mesh builders share the small helpers at the top, which add
 * vertices and triangles to a mesh.
 */
#include "gameplay/map/MapGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/Mesh.h"

namespace carline {

namespace {

constexpr float kRoad = MapData::kRoadHeight;
constexpr float kTerrain = MapData::kTerrainHeight;
constexpr float kSkirtBottom = MapData::kBoardBottom;
// Lies 0.95 below the grass at 1.85, so the earth banks stay visible above the water.
constexpr float kWaterLevel = 0.9f;
// Also sets the foot of the bridge pillars, whatever kind of hole the bridge crosses.
constexpr float kChasmFloor = -6.f;

const glm::vec4 kAsphalt{0.40f, 0.44f, 0.52f, 1.f};
const glm::vec4 kBridgeDeck{0.52f, 0.55f, 0.60f, 1.f};
const glm::vec4 kCurb{0.82f, 0.84f, 0.86f, 1.f};
const glm::vec4 kMarking{0.97f, 0.97f, 0.95f, 1.f};
const glm::vec4 kGrass{0.50f, 0.78f, 0.36f, 1.f};
const glm::vec4 kEarth{0.62f, 0.47f, 0.32f, 1.f};
const glm::vec4 kWater{0.30f, 0.62f, 0.90f, 1.f};
const glm::vec4 kChasm{0.18f, 0.16f, 0.20f, 1.f};
const glm::vec4 kRail{0.95f, 0.95f, 0.97f, 1.f};
const glm::vec4 kPillar{0.70f, 0.70f, 0.74f, 1.f};
const glm::vec4 kIsland{0.42f, 0.72f, 0.32f, 1.f};

// Plane points carry z in their y component, so p.y becomes the world z.
glm::vec3 At(const glm::vec2& p, float y) {
    return {p.x, y, p.y};
}

// The angle is in radians. At a quarter turn (0, 1) becomes (1, 0), which matches the (sin, cos)
// direction used for arcs and for the bridge angle.
glm::vec2 Rotate(const glm::vec2& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Turning about +y in a left-handed frame moves +z towards +x.
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// Appends a new vertex and returns its index; equal positions are not merged, so each face keeps
// its own normal and colour. The uv is the world x and z, so it runs on across neighbouring flat
// pieces.
uint32_t Vtx(platform::Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec4& color) {
    platform::Vertex v;
    v.position = p;
    v.normal = n;
    v.uv = {p.x, p.z};
    v.color = color;
    m.Vertices().push_back(v);
    return uint32_t(m.Vertices().size() - 1);
}

// Winds the triangle so that it faces along its vertices' normal.
void Tri(platform::Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = m.Vertices();
    const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // Drops triangles with almost no area, whose facing could not be decided. Their vertices stay
    // in the mesh, so indices already handed out remain valid.
    if (glm::dot(face, face) < 1e-12f) return;
    auto& idx = m.Indices();
    // Only the normal of vertex a is consulted, so the three vertices are expected to share a
    // normal. Callers may therefore list corners in either direction.
    if (glm::dot(face, v[a].normal) >= 0.f)
        idx.insert(idx.end(), {a, b, c});
    else
        idx.insert(idx.end(), {a, c, b});
}

// The corners must follow the perimeter, in either direction, because the quad is split along p0
// to p2. If two neighbouring corners coincide, Tri drops the empty half and the other still gets
// drawn.
void Quad(platform::Mesh& m, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
          const glm::vec3& p3, const glm::vec3& n, const glm::vec4& color) {
    const uint32_t a = Vtx(m, p0, n, color), b = Vtx(m, p1, n, color), c = Vtx(m, p2, n, color),
                   d = Vtx(m, p3, n, color);
    Tri(m, a, b, c);
    Tri(m, a, c, d);
}

// A flat strip of `width` from a to b at height y.
void Strip(platform::Mesh& m, const glm::vec2& a, const glm::vec2& b, float width, float y,
           const glm::vec4& color) {
    glm::vec2 d = b - a;
    const float len = glm::length(d);
    // Guards the division below; a road made of a single point reaches this with a equal to b and
    // gets its surface from Disc alone.
    if (len < 1e-4f) return;
    d /= len;
    const glm::vec2 side(-d.y, d.x);
    const float h = width * 0.5f;
    Quad(m, At(a + side * h, y), At(b + side * h, y), At(b - side * h, y), At(a - side * h, y),
         {0.f, 1.f, 0.f}, color);
}

void Disc(platform::Mesh& m, const glm::vec2& c, float r, float y, const glm::vec4& color,
          int segments = 24) {
    const uint32_t centre = Vtx(m, At(c, y), {0.f, 1.f, 0.f}, color);
    uint32_t first = 0, prev = 0;
    // The loop includes i == segments to close the circle, so 24 segments make 25 rim vertices,
    // the last on top of the first. The first pass only sets prev.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(segments);
        const uint32_t v = Vtx(m, At(c + glm::vec2(std::sin(a), std::cos(a)) * r, y), {0.f, 1.f, 0.f}, color);
        if (i == 0) first = v;
        if (i > 0) Tri(m, centre, prev, v);
        prev = v;
    }
    (void)first;
}

void Ring(platform::Mesh& m, const glm::vec2& c, float inner, float outer, float y, const glm::vec4& color,
          int segments = 64) {
    // Angle 0 points along +z. With inner at 0 both inner corners fall on the centre, and each
    // quad shrinks to one triangle of a full disc.
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / float(segments);
        const float a1 = glm::two_pi<float>() * float(i + 1) / float(segments);
        const glm::vec2 d0(std::sin(a0), std::cos(a0)), d1(std::sin(a1), std::cos(a1));
        Quad(m, At(c + d0 * inner, y), At(c + d0 * outer, y), At(c + d1 * outer, y), At(c + d1 * inner, y),
             {0.f, 1.f, 0.f}, color);
    }
}

// A vertical wall from a to b, facing `outward`.
void Wall(platform::Mesh& m, const glm::vec2& a, const glm::vec2& b, float bottom, float top,
          const glm::vec2& outward, const glm::vec4& color) {
    // The normal is used as given, so outward must have unit length. It also decides the winding
    // through Tri, which leaves the order of a and b free.
    const glm::vec3 n(outward.x, 0.f, outward.y);
    Quad(m, At(a, bottom), At(b, bottom), At(b, top), At(a, top), n, color);
}

// c is the centre, size holds full extents and angle is in radians about the vertical axis. The x
// and z sizes must be above zero, or a side's midpoint falls on the centre and has no direction to
// normalise.
void Box(platform::Mesh& m, const glm::vec3& c, const glm::vec3& size, float angle, const glm::vec4& color) {
    const glm::vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sz) {
        return glm::vec2(c.x, c.z) + Rotate({sx * h.x, sz * h.z}, angle);
    };
    const glm::vec2 p[4] = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
    const float y0 = c.y - h.y, y1 = c.y + h.y;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % 4];
        // In a rectangle the midpoint of a side lies straight out from the centre, so this offset
        // gives the outward normal at any rotation.
        const glm::vec2 mid = (a + b) * 0.5f - glm::vec2(c.x, c.z);
        Wall(m, a, b, y0, y1, glm::normalize(mid), color);
    }
    Quad(m, At(p[0], y1), At(p[1], y1), At(p[2], y1), At(p[3], y1), {0.f, 1.f, 0.f}, color);
    Quad(m, At(p[0], y0), At(p[1], y0), At(p[2], y0), At(p[3], y0), {0.f, -1.f, 0.f}, color);
}

// A repeatable pseudo-random value between 0 and 1: equal inputs give equal results, so a map
// looks the same each time its meshes are built. Subtracting the floor also brings negative values
// into range, as -0.25 becomes 0.75.
float Hash(float x, float z) {
    const float h = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
    return h - std::floor(h);
}

// Takes full sizes of an unrotated rectangle. A point exactly on the edge counts as outside.
bool InRect(const glm::vec2& p, const glm::vec2& center, const glm::vec2& size) {
    const glm::vec2 d = glm::abs(p - center);
    return d.x < size.x * 0.5f && d.y < size.y * 0.5f;
}

}  // namespace

MapGeometry::MapGeometry(const MapData& map) : mMap(map) {
    // A road with n points becomes n - 1 capsules, so four points give three. A road without
    // points adds nothing.
    for (size_t r = 0; r < map.roads.size(); ++r) {
        const MapRoad& road = map.roads[r];
        const std::string item = "roads[" + std::to_string(r) + "]";
        for (size_t i = 0; i < road.points.size(); ++i) {
            // A one-point road is a round patch.
            if (road.points.size() > 1 && i + 1 >= road.points.size()) break;
            PavedShape s;
            s.kind = PavedShape::Kind::Capsule;
            s.a = road.points[i];
            // With a single point both ends coincide, and the capsule is a circle of half the
            // road's width.
            s.b = road.points.size() > 1 ? road.points[i + 1] : road.points[i];
            s.half = road.width * 0.5f;
            // Shared by all segments of one road, so that MarkingMesh can tell a bend in the road
            // from a junction with another one.
            s.group = int(r);
            s.centerLine = road.centerLine;
            // Names the source entry by its index in the map file, such as "roads[2]".
            s.item = item;
            mShapes.push_back(s);
        }
    }
    for (size_t i = 0; i < map.areas.size(); ++i) {
        const MapArea& area = map.areas[i];
        PavedShape s;
        s.kind = PavedShape::Kind::Rect;
        s.center = area.center;
        s.halfSize = area.size * 0.5f;
        s.angle = glm::radians(area.rotation);
        s.item = "areas[" + std::to_string(i) + "]";
        mShapes.push_back(s);
    }
    for (size_t i = 0; i < map.roundabouts.size(); ++i) {
        const MapRoundabout& r = map.roundabouts[i];
        PavedShape s;
        s.kind = PavedShape::Kind::Ring;
        s.center = r.center;
        // Clamped because a wide ring can swallow its island: radius 2 with width 6 would give -1,
        // and becomes a full disc of radius 5.
        s.inner = std::max(r.radius - r.width * 0.5f, 0.f);
        s.outer = r.radius + r.width * 0.5f;
        s.item = "roundabouts[" + std::to_string(i) + "]";
        mShapes.push_back(s);
    }
    for (size_t i = 0; i < map.bridges.size(); ++i) {
        const MapBridge& b = map.bridges[i];
        PavedShape s;
        s.kind = PavedShape::Kind::Rect;
        const glm::vec2 d = b.to - b.from;
        s.center = (b.from + b.to) * 0.5f;
        // Local x holds the width and local z the length, which is why the angle below is measured
        // from +z. A bridge of width 6 from (0, 0) to (10, 0) gets centre (5, 0), half size (3, 5)
        // and a quarter turn.
        s.halfSize = {b.width * 0.5f, glm::length(d) * 0.5f};
        // Angle that turns +z onto the bridge's direction.
        s.angle = std::atan2(d.x, d.y);
        s.bridge = true;
        s.item = "bridges[" + std::to_string(i) + "]";
        mShapes.push_back(s);
    }
}

// Negative inside the shape, zero on its edge and positive outside, in world units.
float MapGeometry::SignedDistance(const PavedShape& s, const glm::vec2& p) {
    switch (s.kind) {
        case PavedShape::Kind::Capsule: {
            const glm::vec2 ab = s.b - s.a;
            const float len2 = glm::dot(ab, ab);
            // Projects p onto the segment and clamps to its ends, which produces the round caps.
            // For a = (0, 0), b = (0, 10), half 3 and p = (5, 4), t is 0.4 and the result is 5 - 3
            // = 2. The length check avoids dividing by zero for one-point roads.
            const float t = len2 > 1e-8f ? std::clamp(glm::dot(p - s.a, ab) / len2, 0.f, 1.f) : 0.f;
            return glm::length(p - (s.a + ab * t)) - s.half;
        }
        case PavedShape::Kind::Rect: {
            // Undoes the rectangle's rotation so that the rest can work with axis-aligned half
            // sizes.
            const glm::vec2 local = Rotate(p - s.center, -s.angle);
            const glm::vec2 q = glm::abs(local) - s.halfSize;
            // The first term measures outside points, the second inside ones, and one of them is
            // zero. With half size (3, 5), local (6, 9) gives q = (3, 4) and distance 5, while
            // local (1, 0) gives q = (-2, -5) and -2.
            return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f);
        }
        case PavedShape::Kind::Ring: {
            const float d = glm::length(p - s.center);
            // For inner 5 and outer 11, a point 8 from the centre gives -3, and one 4 from the
            // centre gives 1 because it stands on the island.
            return std::max(d - s.outer, s.inner - d);
        }
    }
    return 1e9f;
}

// Distance to all pavement together, taken as the smallest over the shapes. Where shapes overlap,
// the true edge may be further away than the negative value suggests. A map without pavement
// returns 1e9.
float MapGeometry::SignedDistance(const glm::vec2& p) const {
    float best = 1e9f;
    for (const auto& s : mShapes)
        best = std::min(best, SignedDistance(s, p));
    return best;
}

// Where holes overlap, the first in map order wins. The pointer refers into mMap's own list, so it
// must not outlive that list or be kept across changes to it.
const MapHole* MapGeometry::HoleAt(const glm::vec2& p) const {
    for (const auto& h : mMap.terrain.holes)
        if (InRect(p, h.center, h.size)) return &h;
    return nullptr;
}

bool MapGeometry::InHole(const glm::vec2& p) const {
    return HoleAt(p) != nullptr;
}

// Returns the edge of one shape as closed loops, moved into the pavement by inset, with points at
// most step apart; step must be above zero. The closing piece from the last point to the first is
// implied, and Outline adds it by wrapping the index. A capsule or rectangle too small for the
// inset yields no loop.
std::vector<std::vector<glm::vec2>> MapGeometry::Loops(const PavedShape& s, float inset, float step) {
    std::vector<std::vector<glm::vec2>> loops;
    auto arc = [&](std::vector<glm::vec2>& out, const glm::vec2& c, float r, float from, float to) {
        // Both ends are included. A half circle of radius 3 with step 0.75 is 9.42 long, so it
        // gets 13 pieces and 14 points.
        const int n = std::max(2, int(std::ceil(std::abs(to - from) * r / step)));
        for (int i = 0; i <= n; ++i) {
            const float a = from + (to - from) * float(i) / float(n);
            out.push_back(c + glm::vec2(std::sin(a), std::cos(a)) * r);
        }
    };
    auto line = [&](std::vector<glm::vec2>& out, const glm::vec2& a, const glm::vec2& b) {
        // Leaves out the end point b, because the next side or cap starts there and would repeat
        // it.
        const int n = std::max(1, int(std::ceil(glm::length(b - a) / step)));
        for (int i = 0; i < n; ++i)
            out.push_back(a + (b - a) * (float(i) / float(n)));
    };
    switch (s.kind) {
        case PavedShape::Kind::Capsule: {
            const float r = s.half - inset;
            if (r <= 0.f) break;
            std::vector<glm::vec2> loop;
            glm::vec2 d = s.b - s.a;
            const float len = glm::length(d);
            if (len < 1e-4f) {
                // The full turn ends where it began, so the closing piece has practically no
                // length. Users of the outline skip such pieces.
                arc(loop, s.a, r, 0.f, glm::two_pi<float>());
                loops.push_back(loop);
                break;
            }
            d /= len;
            // In the (sin, cos) angle convention of arc(): d is at `heading`,
            // its left side a quarter turn before it.
            const float heading = std::atan2(d.x, d.y);
            const float hp = glm::half_pi<float>();
            const glm::vec2 left(-d.y, d.x);
            auto capArc = [&](const glm::vec2& c, float from) {
                std::vector<glm::vec2> cap;
                arc(cap, c, r, from, from + glm::pi<float>());
                // The cap's last point is dropped since the following line, or the start of the
                // loop, supplies it.
                loop.insert(loop.end(), cap.begin(), cap.end() - 1);
            };
            // Runs along the left side from a to b, around the cap at b, back along the right side
            // and around the cap at a. Each part begins where the previous one ended, so the order
            // must be kept.
            line(loop, s.a + left * r, s.b + left * r);
            capArc(s.b, heading - hp);
            line(loop, s.b - left * r, s.a - left * r);
            capArc(s.a, heading + hp);
            loops.push_back(loop);
            break;
        }
        case PavedShape::Kind::Rect: {
            const glm::vec2 h = s.halfSize - glm::vec2(inset);
            if (h.x <= 0.f || h.y <= 0.f) break;
            const glm::vec2 c[4] = {
                s.center + Rotate({-h.x, -h.y}, s.angle), s.center + Rotate({h.x, -h.y}, s.angle),
                s.center + Rotate({h.x, h.y}, s.angle), s.center + Rotate({-h.x, h.y}, s.angle)};
            std::vector<glm::vec2> loop;
            for (int i = 0; i < 4; ++i)
                line(loop, c[i], c[(i + 1) % 4]);
            loops.push_back(loop);
            break;
        }
        case PavedShape::Kind::Ring: {
            std::vector<glm::vec2> outer, inner;
            if (s.outer - inset > 0.f) {
                arc(outer, s.center, s.outer - inset, 0.f, glm::two_pi<float>());
                // Removes the arc's end point, which repeats its start.
                outer.pop_back();
                loops.push_back(outer);
            }
            // A ring without an island has no inner edge to trace. Otherwise the inset is added to
            // the inner radius, since the pavement lies outside that edge.
            if (s.inner > 0.f) {
                arc(inner, s.center, s.inner + inset, 0.f, glm::two_pi<float>());
                inner.pop_back();
                loops.push_back(inner);
            }
            break;
        }
    }
    return loops;
}

// Each piece is kept or dropped whole, judged by its midpoint, so a smaller step makes lines stop
// more exactly at a junction. Every piece is tested against the other shapes, so the work grows
// with pieces times shapes.
std::vector<OutlinePiece> MapGeometry::Outline(float inset, float step) const {
    std::vector<OutlinePiece> out;
    for (size_t i = 0; i < mShapes.size(); ++i) {
        for (const auto& loop : Loops(mShapes[i], inset, step)) {
            for (size_t k = 0; k < loop.size(); ++k) {
                const glm::vec2 a = loop[k], b = loop[(k + 1) % loop.size()];
                const glm::vec2 mid = (a + b) * 0.5f;
                // The shape's own edge just outside this piece: when another
                // shape covers it, the edge is inside the pavement (a junction,
                // or two pieces that meet side by side) and gets no line.
                constexpr float h = 0.01f;
                // Central differences of the shape's own distance give a direction that leads out
                // of the pavement, whichever way the loop runs and also on the inner edge of a
                // ring.
                glm::vec2 n(SignedDistance(mShapes[i], mid + glm::vec2(h, 0.f)) -
                                SignedDistance(mShapes[i], mid - glm::vec2(h, 0.f)),
                            SignedDistance(mShapes[i], mid + glm::vec2(0.f, h)) -
                                SignedDistance(mShapes[i], mid - glm::vec2(0.f, h)));
                n = glm::dot(n, n) > 1e-12f ? glm::normalize(n) : glm::vec2(0.f);
                // Goes back across the inset to the real edge and 0.08 past it. With an inset of
                // 0.55 that is 0.63 from the piece.
                const glm::vec2 beyond = mid + n * (inset + 0.08f);
                bool covered = false;
                // The first test finds an edge that another shape paves over. The second finds a
                // piece lying deeper in another shape than that shape's own line. Its 0.02 margin
                // keeps lines that coincide from removing each other.
                for (size_t j = 0; j < mShapes.size() && !covered; ++j)
                    covered = j != i && (SignedDistance(mShapes[j], beyond) < 0.f ||
                                         SignedDistance(mShapes[j], mid) < -inset - 0.02f);
                if (!covered) out.push_back({a, b});
            }
        }
    }
    return out;
}

std::shared_ptr<platform::Mesh> MapGeometry::RoadMesh(bool curbs) const {
    auto m = std::make_shared<platform::Mesh>();
    for (const auto& s : mShapes) {
        const glm::vec4 color = s.bridge ? kBridgeDeck : kAsphalt;
        switch (s.kind) {
            case PavedShape::Kind::Capsule:
                // The strip has square ends; the discs round them off and fill the wedge left open
                // where two segments meet at an angle.
                Strip(*m, s.a, s.b, s.half * 2.f, kRoad, color);
                Disc(*m, s.a, s.half, kRoad, color);
                Disc(*m, s.b, s.half, kRoad, color);
                break;
            case PavedShape::Kind::Rect: {
                const glm::vec2 h = s.halfSize;
                Quad(*m, At(s.center + Rotate({-h.x, -h.y}, s.angle), kRoad),
                     At(s.center + Rotate({h.x, -h.y}, s.angle), kRoad),
                     At(s.center + Rotate({h.x, h.y}, s.angle), kRoad),
                     At(s.center + Rotate({-h.x, h.y}, s.angle), kRoad), {0.f, 1.f, 0.f}, color);
                break;
            }
            case PavedShape::Kind::Ring:
                Ring(*m, s.center, s.inner, s.outer, kRoad, color);
                break;
        }
    }
    // Curbs: the pavement stands a little above the grass.
    for (const auto& p : curbs ? Outline(0.f, 0.75f) : std::vector<OutlinePiece>{}) {
        const glm::vec2 d = p.b - p.a;
        // A piece without length has no direction, and normalising it would divide by zero.
        if (glm::dot(d, d) < 1e-8f) continue;
        const glm::vec2 mid = (p.a + p.b) * 0.5f;
        glm::vec2 out = glm::normalize(glm::vec2(d.y, -d.x));
        // Capsule and rectangle loops run in opposite directions, so the perpendicular may point
        // either way. The distance to all pavement is compared on both sides, and the curb faces
        // the side where it is larger.
        if (SignedDistance(mid + out * 0.05f) < SignedDistance(mid - out * 0.05f)) out = -out;
        // Starts at 1.80, slightly below the grass at 1.85, so no gap shows along its foot.
        Wall(*m, p.a, p.b, kTerrain - 0.05f, kRoad, out, kCurb);
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<platform::Mesh> MapGeometry::MarkingMesh() const {
    auto m = std::make_shared<platform::Mesh>();
    // Raised a little because surfaces at exactly the road's height would flicker against it.
    const float y = kRoad + 0.01f;
    // The lines are centred 0.55 in from the edge and 0.22 wide, so they cover 0.44 to 0.66.
    for (const auto& p : Outline(0.55f, 0.5f))
        Strip(*m, p.a, p.b, 0.22f, y, kMarking);
    // Dashed centre lines on two-lane roads, left out where another piece of
    // pavement (a junction) covers them.
    for (const auto& s : mShapes) {
        // Roads narrower than 4.8 get no centre line even when the map asks for one; the default
        // width of 6 gives a half of 3 and passes.
        if (s.kind != PavedShape::Kind::Capsule || !s.centerLine || s.half < 2.4f) continue;
        const glm::vec2 ab = s.b - s.a;
        const float len = glm::length(ab);
        if (len < 1e-3f) continue;
        const glm::vec2 d = ab / len;
        constexpr float kDash = 1.4f, kGap = 1.3f;
        // The pattern restarts on each segment and keeps 0.6 clear at both ends. A segment of
        // length 10 gets dashes at 0.6, 3.3 and 6.0; one at 8.7 would end at 10.1, past the limit
        // of 9.4. Segments of 2.6 or less get none.
        for (float t = 0.6f; t + kDash < len - 0.6f; t += kDash + kGap) {
            const glm::vec2 a = s.a + d * t, b = s.a + d * (t + kDash);
            bool covered = false;
            // Start slots and parking bays keep their own markings clear.
            for (const auto* points : {&mMap.starts, &mMap.ends})
                for (const auto& p : *points)
                    covered = covered || glm::distance(p.position, (a + b) * 0.5f) < 3.6f;
            for (const auto& o : mShapes) {
                // Segments of the same road overlap at their joints, so counting them would erase
                // the dashes next to each bend.
                if (&o == &s || (o.group >= 0 && o.group == s.group)) continue;
                // Only the two ends of the dash are tested, and coming within 0.3 of other
                // pavement is enough to drop it.
                covered = covered || SignedDistance(o, a) < 0.3f || SignedDistance(o, b) < 0.3f;
            }
            if (!covered) Strip(*m, a, b, 0.22f, y, kMarking);
        }
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<platform::Mesh> MapGeometry::TerrainMesh() const {
    auto m = std::make_shared<platform::Mesh>();
    const MapTerrain& t = mMap.terrain;
    // Grid lines at every hole edge and every few units, so cells are either
    // wholly inside a hole or wholly outside.
    std::vector<float> xs{t.min.x, t.max.x}, zs{t.min.y, t.max.y};
    // Starts at the first multiple of 4 inside the terrain, so a minimum of -30 gives -28. The
    // borders are already in the lists, and keeping the lines on world multiples lines them up
    // with the shading cells.
    for (float x = std::ceil(t.min.x / 4.f) * 4.f; x < t.max.x; x += 4.f)
        xs.push_back(x);
    for (float z = std::ceil(t.min.y / 4.f) * 4.f; z < t.max.y; z += 4.f)
        zs.push_back(z);
    for (const auto& h : t.holes) {
        xs.push_back(h.center.x - h.size.x * 0.5f);
        xs.push_back(h.center.x + h.size.x * 0.5f);
        zs.push_back(h.center.y - h.size.y * 0.5f);
        zs.push_back(h.center.y + h.size.y * 0.5f);
    }
    auto clean = [](std::vector<float>& v, float lo, float hi) {
        // A hole may reach past the terrain; clamping keeps its grid lines from extending the
        // grass beyond the border.
        for (float& f : v)
            f = std::clamp(f, lo, hi);
        // Sorting must come first, as std::unique compares neighbours only. Merging lines closer
        // than 0.001 avoids sliver cells where a hole edge almost meets another line.
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }),
                v.end());
    };
    clean(xs, t.min.x, t.max.x);
    clean(zs, t.min.y, t.max.y);
    const glm::vec3 up(0.f, 1.f, 0.f);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < zs.size(); ++j) {
            const glm::vec2 c((xs[i] + xs[i + 1]) * 0.5f, (zs[j] + zs[j + 1]) * 0.5f);
            if (InHole(c)) continue;
            // A gentle checker of two greens reads as mown grass.
            const float shade = 0.96f + 0.06f * Hash(std::floor(c.x / 4.f), std::floor(c.y / 4.f));
            // The shade, from 0.96 to 1.02, depends on the 4-unit square around the cell's centre,
            // so cells split by a hole edge keep one tone. Alpha is left unscaled.
            const glm::vec4 col(glm::vec3(kGrass) * shade, 1.f);
            Quad(*m, {xs[i], kTerrain, zs[j]}, {xs[i + 1], kTerrain, zs[j]}, {xs[i + 1], kTerrain, zs[j + 1]},
                 {xs[i], kTerrain, zs[j + 1]}, up, col);
        }
    }
    // Earth sides of the diorama.
    const glm::vec2 c0 = t.min, c1 = {t.max.x, t.min.y}, c2 = t.max, c3 = {t.min.x, t.max.y};
    Wall(*m, c0, c1, kSkirtBottom, kTerrain, {0.f, -1.f}, kEarth);
    Wall(*m, c1, c2, kSkirtBottom, kTerrain, {1.f, 0.f}, kEarth);
    Wall(*m, c2, c3, kSkirtBottom, kTerrain, {0.f, 1.f}, kEarth);
    Wall(*m, c3, c0, kSkirtBottom, kTerrain, {-1.f, 0.f}, kEarth);
    // Banks of the holes, facing into them.
    for (const auto& h : t.holes) {
        const glm::vec2 hh = h.size * 0.5f;
        const glm::vec2 a = h.center - hh, b = h.center + hh;
        // Banks of water end at 0.7, below the surface at 0.9, so that no gap opens at the
        // waterline. Any kind other than "water" is treated as a chasm.
        const float bottom = h.kind == "water" ? kWaterLevel - 0.2f : kChasmFloor;
        Wall(*m, {a.x, a.y}, {b.x, a.y}, bottom, kTerrain, {0.f, 1.f}, kEarth);
        Wall(*m, {b.x, a.y}, {b.x, b.y}, bottom, kTerrain, {-1.f, 0.f}, kEarth);
        Wall(*m, {b.x, b.y}, {a.x, b.y}, bottom, kTerrain, {0.f, -1.f}, kEarth);
        Wall(*m, {a.x, b.y}, {a.x, a.y}, bottom, kTerrain, {1.f, 0.f}, kEarth);
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<platform::Mesh> MapGeometry::HoleMesh() const {
    auto m = std::make_shared<platform::Mesh>();
    for (const auto& h : mMap.terrain.holes) {
        const glm::vec2 a = h.center - h.size * 0.5f, b = h.center + h.size * 0.5f;
        const bool water = h.kind == "water";
        const float y = water ? kWaterLevel : kChasmFloor;
        Quad(*m, {a.x, y, a.y}, {b.x, y, a.y}, {b.x, y, b.y}, {a.x, y, b.y}, {0.f, 1.f, 0.f},
             water ? kWater : kChasm);
        if (water) {
            // A few light ripples.
            for (int i = 0; i < 6; ++i) {
                // Seeded with the ripple's index and the hole's centre, so holes at different
                // places get different patterns that stay the same on every build.
                const float fx = Hash(float(i), h.center.x), fz = Hash(h.center.y, float(i) * 3.f);
                // Keeps ripple centres between 15 and 85 percent of the hole. As a ripple reaches
                // 0.6 to each side in x, it stays inside holes at least 4 wide.
                const glm::vec2 p(a.x + (b.x - a.x) * (0.15f + 0.7f * fx),
                                  a.y + (b.y - a.y) * (0.15f + 0.7f * fz));
                Strip(*m, p - glm::vec2(0.6f, 0.f), p + glm::vec2(0.6f, 0.f), 0.12f, y + 0.01f,
                      {0.75f, 0.9f, 1.f, 1.f});
            }
        }
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<platform::Mesh> MapGeometry::StructureMesh() const {
    auto m = std::make_shared<platform::Mesh>();
    for (const auto& s : mShapes) {
        if (s.bridge) {
            // Railings along both long sides, pillars down into the gap.
            for (float side : {-1.f, 1.f}) {
                // With a rail 0.25 wide, this puts its outer face 0.025 inside the edge of the
                // deck.
                const float x = side * (s.halfSize.x - 0.15f);
                const glm::vec2 a = s.center + Rotate({x, -s.halfSize.y}, s.angle);
                const glm::vec2 b = s.center + Rotate({x, s.halfSize.y}, s.angle);
                const glm::vec2 mid = (a + b) * 0.5f;
                Box(*m, {mid.x, kRoad + 0.55f, mid.y}, {0.25f, 0.18f, s.halfSize.y * 2.f}, s.angle, kRail);
                // Spaces the posts about 2 apart: a bridge of length 10 gets 6. The minimum of two
                // keeps posts - 1 above zero in the division below.
                const int posts = std::max(2, int(s.halfSize.y * 2.f / 2.f) + 1);
                for (int k = 0; k < posts; ++k) {
                    const glm::vec2 p = a + (b - a) * (float(k) / float(posts - 1));
                    // Posts stand on the road at 2.0 and end at 2.6, inside the rail, which spans
                    // 2.46 to 2.64.
                    Box(*m, {p.x, kRoad + 0.3f, p.y}, {0.22f, 0.6f, 0.22f}, s.angle, kRail);
                }
                for (float f : {0.3f, 0.7f}) {
                    const glm::vec2 p = a + (b - a) * f;
                    // Spans -6.1 to 1.9, so the pillar's top is hidden inside the deck box, which
                    // reaches from 1.41 to 1.99. That box stops 0.01 below the road so as not to
                    // coincide with the surface from RoadMesh.
                    Box(*m, {p.x, (kRoad + kChasmFloor) * 0.5f - 0.1f, p.y},
                        {0.8f, kRoad - kChasmFloor, 0.8f}, s.angle, kPillar);
                }
            }
            // Deck edge, so the bridge has some thickness.
            Box(*m, {s.center.x, kRoad - 0.3f, s.center.y}, {s.halfSize.x * 2.f, 0.58f, s.halfSize.y * 2.f},
                s.angle, kPillar);
        }
        // The limit leaves out tiny islands and keeps the radii below positive. The island disc
        // extends 0.25 under the curb ring, which lies 0.01 higher, so no seam shows between them.
        if (s.kind == PavedShape::Kind::Ring && s.inner > 0.8f) {
            Disc(*m, s.center, s.inner - 0.1f, kRoad + 0.12f, kIsland, 40);
            Ring(*m, s.center, s.inner - 0.35f, s.inner, kRoad + 0.13f, kCurb, 40);
        }
    }
    m->MarkChanged();
    return m;
}

// Builds upright walls between the given heights along the uncovered outline, in pieces up to 1
// long. Where shapes join, Outline leaves the edge out, so the way from one to the other stays
// open.
std::shared_ptr<platform::Mesh> MapGeometry::BoundaryMesh(float bottom, float top) const {
    auto m = std::make_shared<platform::Mesh>();
    for (const auto& p : Outline(0.f, 1.f)) {
        const glm::vec2 d = p.b - p.a;
        if (glm::dot(d, d) < 1e-8f) continue;
        Wall(*m, p.a, p.b, bottom, top, glm::normalize(glm::vec2(d.y, -d.x)), glm::vec4(1.f));
    }
    m->MarkChanged();
    return m;
}

// Appends to both lists instead of replacing them, so several meshes can be gathered into one set.
// Only positions are taken over.
void MapGeometry::Triangles(const platform::Mesh& mesh, std::vector<glm::vec3>& vertices,
                            std::vector<uint32_t>& indices) {
    // Must be read before the vertices are added. With 100 vertices already present, index 3 of
    // this mesh becomes 103.
    const auto base = uint32_t(vertices.size());
    for (const auto& v : mesh.Vertices())
        vertices.push_back(v.position);
    for (uint32_t i : mesh.Indices())
        indices.push_back(base + i);
}

}  // namespace carline
