/*
 * Builds meshes for simple solids and flat shapes from a few shared helpers. Round shapes spin a
 * profile around y, while boxes and planes are vertex grids; both end in AddTriangle, which picks
 * the winding from the vertex normals, so those must be right before triangles are added. The
 * wedge settles its winding itself. The helpers write straight into the mesh vectors, so each
 * shape closes with Finish to refresh the bounds and version.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    m.Vertices().push_back(Vertex{p, n, uv, glm::vec4(1.f)});
    return uint32_t(m.Vertices().size() - 1);
}

// Adds a triangle wound so that its face normal agrees with the vertex
// normals (outwards); zero-area triangles are dropped.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = m.Vertices();
    const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The squared cross product is four times the squared area. Grids that close to a pole produce
    // such collapsed triangles.
    if (glm::dot(face, face) < 1e-14f) return;
    const glm::vec3 expected = v[a].normal + v[b].normal + v[c].normal;
    auto& idx = m.Indices();
    if (glm::dot(face, expected) >= 0.f) {
        idx.insert(idx.end(), {a, b, c});
    } else {
        idx.insert(idx.end(), {a, c, b});
    }
}

// Corners go around the quad, which is split along a-c. At a bottom pole a and b coincide and only
// the second triangle stays; at a top pole c and d coincide and only the first does.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// Grid of (columns+1) x (rows+1) vertices given by a function of (i, j).
template <class F>
void AddGrid(Mesh& m, int columns, int rows, F&& vertexAt) {
    // vertexAt must add exactly one vertex per call, because the indices are computed from the
    // order alone. With 3 columns the stride is 4, so cell (1, 2) uses base + 9, 10, 14 and 13.
    const auto base = uint32_t(m.Vertices().size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i)
            vertexAt(i, j);
    const auto stride = uint32_t(columns + 1);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const uint32_t a = base + uint32_t(j) * stride + uint32_t(i);
            AddQuad(m, a, a + 1, a + 1 + stride, a + stride);
        }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->MarkChanged();
    return m;
}

// Rings of a lathe around y: profile points (radius, y) with their normals
// in the (r, y) plane.
struct ProfilePoint {
    float r, y;
    glm::vec2 n;
    float v;
};

// The last column repeats the first one's position with u = 1 instead of 0, so the texture meets
// at a seam rather than running backwards across one segment. Angle 0 points along +z and a
// quarter turn along +x.
void AddLathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const int rows = int(profile.size()) - 1;
    AddGrid(m, segments, rows, [&](int i, int j) {
        const float a = glm::two_pi<float>() * float(i) / float(segments);
        const glm::vec3 dir(std::sin(a), 0.f, std::cos(a));
        const ProfilePoint& p = profile[size_t(j)];
        AddVertex(m, dir * p.r + glm::vec3(0.f, p.y, 0.f),
                  glm::normalize(dir * p.n.x + glm::vec3(0, p.n.y, 0)), {float(i) / float(segments), p.v});
    });
}

// The rim gets its own vertices with a vertical normal, so the edge to the side wall stays sharp
// in the shading.
void AddDisc(Mesh& m, float radius, float y, bool up, int segments) {
    const glm::vec3 n(0.f, up ? 1.f : -1.f, 0.f);
    const uint32_t centre = AddVertex(m, {0.f, y, 0.f}, n, {0.5f, 0.5f});
    const auto first = uint32_t(m.Vertices().size());
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(segments);
        AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n,
                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int i = 0; i < segments; ++i)
        AddTriangle(m, centre, first + uint32_t(i), first + uint32_t(i) + 1);
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Box(const glm::vec3& size) {
    return RoundedBox(size, 0.f, 1);
}

// Lays a grid on each face of the full box, then pulls the points near edges and corners onto the
// arc. Adjacent faces each cover half of the bend and meet at the same positions and normals.
std::shared_ptr<Mesh> MeshPrimitives::RoundedBox(const glm::vec3& size, float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    // The minimum keeps the uv division below from hitting zero for a flat size.
    const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(1e-4f));
    const float r = std::clamp(radius, 0.f, std::min({half.x, half.y, half.z}));
    const int s = r > 0.f ? std::max(segments, 1) : 0;
    const glm::vec3 inner = half - r;

    // Grid coordinates along each axis: the arc into the flat part and out.
    std::vector<float> coords[3];
    for (int axis = 0; axis < 3; ++axis) {
        if (s == 0) {
            coords[axis] = {-half[axis], half[axis]};
            continue;
        }
        // For half size 0.5, radius 0.1 and one segment the coordinates are -0.5, -0.4, 0.4 and
        // 0.5. When the radius uses up the half size, both inner values are 0 and AddTriangle
        // drops the empty strip between them.
        for (int k = 0; k <= s; ++k)
            coords[axis].push_back(-inner[axis] - r * std::cos(glm::half_pi<float>() * float(k) / float(s)));
        for (int k = 0; k <= s; ++k)
            coords[axis].push_back(inner[axis] + r * std::sin(glm::half_pi<float>() * float(k) / float(s)));
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto& cu = coords[u];
            const auto& cv = coords[v];
            AddGrid(*m, int(cu.size()) - 1, int(cv.size()) - 1, [&](int i, int j) {
                glm::vec3 p(0.f);
                p[axis] = sign * half[axis];
                p[u] = cu[size_t(i)];
                p[v] = cv[size_t(j)];
                // q is the nearest point of the inner box and d leads away from it. The corner
                // (0.5, 0.5, 0.5) with radius 0.1 has q = (0.4, 0.4, 0.4) and moves in to about
                // 0.458 on each axis; a point on the flat part stays in place.
                const glm::vec3 q = glm::clamp(p, -inner, inner);
                const glm::vec3 d = p - q;
                const float len = glm::length(d);
                glm::vec3 n(0.f);
                n[axis] = sign;
                glm::vec3 pos = p;
                if (r > 0.f && len > 1e-6f) {
                    n = d / len;
                    pos = q + n * r;
                }
                const glm::vec2 uv((p[u] + half[u]) / (2.f * half[u]), (p[v] + half[v]) / (2.f * half[v]));
                AddVertex(*m, pos, n, uv);
            });
        }
    }
    return Finish(m);
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments, float topRadius) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    const float rb = std::max(radius, 0.f);
    // A negative top radius means the same as the bottom; 0 gives a cone, whose top cap is then
    // left out.
    const float rt = topRadius < 0.f ? rb : topRadius;
    const float h = height * 0.5f;
    // The side normal leans up for a cone.
    const glm::vec2 n = glm::normalize(glm::vec2(height, rb - rt));
    // With height 1 and radii 0.5 and 0, n is about (0.894, 0.447).
    AddLathe(*m, {{rb, -h, n, 0.f}, {rt, h, n, 1.f}}, segments);
    if (rb > 0.f) AddDisc(*m, rb, -h, false, segments);
    if (rt > 0.f) AddDisc(*m, rt, h, true, segments);
    return Finish(m);
}

// A capsule without a straight part. The rings are shared between the two halves, so 16 gives 8
// per cap, and so does 17.
std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int segments, int rings) {
    return Capsule(radius, 2.f * radius, segments, std::max(rings / 2, 2));
}

std::shared_ptr<Mesh> MeshPrimitives::Capsule(float radius, float height, int segments, int capRings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 2);
    const float r = std::max(radius, 1e-4f);
    // A height below the two caps leaves no straight part, and the result is a sphere of the given
    // radius.
    const float straight = std::max(height * 0.5f - r, 0.f);
    const float total = 2.f * (straight + r);
    std::vector<ProfilePoint> profile;
    // From the bottom pole up to the top pole; the straight part joins the
    // two half spheres when there is one.
    for (int k = 0; k <= capRings; ++k) {
        const float a = -glm::half_pi<float>() + glm::half_pi<float>() * float(k) / float(capRings);
        const float y = -straight + std::sin(a) * r;
        profile.push_back({std::cos(a) * r, y, {std::cos(a), std::sin(a)}, (y + total * 0.5f) / total});
    }
    for (int k = 0; k <= capRings; ++k) {
        const float a = glm::half_pi<float>() * float(k) / float(capRings);
        // Without a straight part both equators are the same ring, and a second copy would only
        // add collapsed quads. Otherwise both are kept, and the quads between them form the wall.
        if (k == 0 && straight <= 0.f) continue;
        const float y = straight + std::sin(a) * r;
        profile.push_back({std::cos(a) * r, y, {std::cos(a), std::sin(a)}, (y + total * 0.5f) / total});
    }
    AddLathe(*m, profile, segments);
    return Finish(m);
}

std::shared_ptr<Mesh> MeshPrimitives::Plane(const glm::vec2& size, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    const int n = std::max(subdivisions, 1);
    AddGrid(*m, n, n, [&](int i, int j) {
        const float u = float(i) / float(n), v = float(j) / float(n);
        AddVertex(*m, {(u - 0.5f) * size.x, 0.f, (v - 0.5f) * size.y}, {0.f, 1.f, 0.f}, {u, v});
    });
    return Finish(m);
}

std::shared_ptr<Mesh> MeshPrimitives::Quad(const glm::vec2& size) {
    auto m = std::make_shared<Mesh>();
    AddGrid(*m, 1, 1, [&](int i, int j) {
        AddVertex(*m, {(float(i) - 0.5f) * size.x, (float(j) - 0.5f) * size.y, 0.f}, {0.f, 0.f, -1.f},
                  {float(i), float(j)});
    });
    return Finish(m);
}

std::shared_ptr<Mesh> MeshPrimitives::Wedge(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 fl(-h.x, -h.y, -h.z), fr(h.x, -h.y, -h.z);  // front edge, on the ground
    const glm::vec3 bl(-h.x, -h.y, h.z), br(h.x, -h.y, h.z);    // back, bottom
    const glm::vec3 tl(-h.x, h.y, h.z), tr(h.x, h.y, h.z);      // back, top
    // The mean of the triangular cross-section's corners lies inside the solid, which lets each
    // face tell outwards from inwards.
    const glm::vec3 centroid(0.f, -h.y / 3.f, h.z / 3.f);
    auto face = [&](std::initializer_list<glm::vec3> pts, std::initializer_list<glm::vec2> uvs) {
        std::vector<glm::vec3> p(pts);
        std::vector<glm::vec2> t(uvs);
        glm::vec3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        // A normal pointing towards the centroid means the points run the wrong way. Reversing all
        // but the first keeps the start corner, and the uvs are reversed in step to stay with
        // their points.
        if (glm::dot(n, p[0] - centroid) < 0.f) {
            std::reverse(p.begin() + 1, p.end());
            std::reverse(t.begin() + 1, t.end());
            n = -n;
        }
        std::vector<uint32_t> ids;
        for (size_t i = 0; i < p.size(); ++i)
            ids.push_back(AddVertex(*m, p[i], n, t[i]));
        if (ids.size() == 4) {
            m->Indices().insert(m->Indices().end(), {ids[0], ids[1], ids[2], ids[0], ids[2], ids[3]});
        } else {
            m->Indices().insert(m->Indices().end(), {ids[0], ids[1], ids[2]});
        }
    };
    face({fl, br, bl}, {{0, 0}, {1, 1}, {0, 1}});
    face({fl, fr, br}, {{0, 0}, {1, 0}, {1, 1}});
    face({bl, br, tr, tl}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    face({fl, tl, tr, fr}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    face({fl, bl, tl}, {{0, 0}, {1, 0}, {1, 1}});
    face({fr, tr, br}, {{1, 0}, {0, 1}, {0, 0}});
    return Finish(m);
}

// Names are case-sensitive, and each match builds a new mesh, so two calls never share geometry.
std::shared_ptr<Mesh> MeshPrimitives::ByName(std::string_view name) {
    if (name == "box" || name == "cube") return Box();
    if (name == "roundedBox") return RoundedBox();
    if (name == "cylinder") return Cylinder();
    if (name == "cone") return Cylinder(0.5f, 1.f, 24, 0.f);
    if (name == "sphere") return Sphere();
    if (name == "capsule") return Capsule();
    if (name == "plane") return Plane();
    if (name == "quad") return Quad();
    if (name == "wedge") return Wedge();
    return nullptr;
}

}  // namespace platform
