/*
 * Builds map props as vertex-coloured meshes assembled from simple primitives, keeping no mesh
 * between calls. A builder starts with an empty mesh, places coloured parts through Put and At, or
 * through Flat for ground markings, and returns the result through Done. Where parts have to fill
 * a given size, the length is divided by a nominal spacing, turned into a whole count with a
 * minimum, and the parts are then spread evenly over the exact length. Sizes are not checked here,
 * so callers must pass positive ones.
 */
#include "gameplay/map/MapProps.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"

namespace carline {

namespace {

using platform::Mesh;
using platform::MeshPrimitives;

const glm::vec4 kGold{1.f, 0.78f, 0.18f, 1.f};
const glm::vec4 kGoldDark{0.88f, 0.58f, 0.08f, 1.f};
const glm::vec4 kWhite{0.98f, 0.98f, 0.98f, 1.f};
const glm::vec4 kRed{0.90f, 0.18f, 0.16f, 1.f};
const glm::vec4 kYellow{1.f, 0.82f, 0.12f, 1.f};
const glm::vec4 kBlack{0.12f, 0.12f, 0.14f, 1.f};
const glm::vec4 kGrey{0.55f, 0.57f, 0.60f, 1.f};

// Angles are in degrees. A part is turned about z first, then x, then y, and moved last, because
// the rightmost matrix of the product acts first on a vertex.
glm::mat4 At(const glm::vec3& p, const glm::vec3& eulerDeg = glm::vec3(0.f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), p);
    m = glm::rotate(m, glm::radians(eulerDeg.y), {0.f, 1.f, 0.f});
    m = glm::rotate(m, glm::radians(eulerDeg.x), {1.f, 0.f, 0.f});
    m = glm::rotate(m, glm::radians(eulerDeg.z), {0.f, 0.f, 1.f});
    return m;
}

void Put(Mesh& out, const std::shared_ptr<Mesh>& part, const glm::mat4& m, const glm::vec4& color) {
    out.Append(*part, m, color);
}

// A flat quad in the xz plane at height y (thin box, so it is visible from both sides).
void Flat(Mesh& out, const glm::vec2& center, const glm::vec2& size, float y, const glm::vec4& color,
          float angleDeg = 0.f) {
    // Here size.x runs along x and size.y along z before the turn. A positive angle turns local +z
    // towards +x.
    Put(out, MeshPrimitives::Plane(size), At({center.x, y, center.y}, {0.f, angleDeg, 0.f}), color);
}

// The mesh builders all return through here, so the mesh is marked changed once, after its last
// part.
std::shared_ptr<Mesh> Done(std::shared_ptr<Mesh> m) {
    m->MarkChanged();
    return m;
}

}  // namespace

// Matching is exact and case-sensitive, so "Red" gets the fallback grey.
glm::vec4 MapProps::CarColor(std::string_view name) {
    if (name == "red") return {0.93f, 0.22f, 0.22f, 1.f};
    if (name == "yellow") return {1.f, 0.80f, 0.10f, 1.f};
    if (name == "blue") return {0.20f, 0.50f, 0.95f, 1.f};
    if (name == "green") return {0.22f, 0.78f, 0.35f, 1.f};
    if (name == "white") return {0.96f, 0.96f, 0.96f, 1.f};
    if (name == "black") return {0.18f, 0.18f, 0.22f, 1.f};
    if (name == "excavator") return {1.f, 0.62f, 0.10f, 1.f};
    return {0.6f, 0.6f, 0.6f, 1.f};
}

std::shared_ptr<Mesh> MapProps::Coin() {
    auto m = std::make_shared<Mesh>();
    // Axis along z: the face looks along z and the spin about y shows both faces.
    Put(*m, MeshPrimitives::Cylinder(0.75f, 0.2f, 28), At({0.f, 0.f, 0.f}, {90.f, 0.f, 0.f}), kGoldDark);
    // The thicknesses grow from 0.2 to 0.26 to 0.32, so each layer stands 0.03 proud of the one
    // before on both faces and no two faces share a plane.
    Put(*m, MeshPrimitives::Cylinder(0.58f, 0.26f, 28), At({0.f, 0.f, 0.f}, {90.f, 0.f, 0.f}), kGold);
    // The raised mark on both faces.
    Put(*m, MeshPrimitives::Box({0.16f, 0.6f, 0.32f}), At({0.f, 0.f, 0.f}), kGoldDark);
    return Done(m);
}

std::shared_ptr<Mesh> MapProps::Key() {
    auto m = std::make_shared<Mesh>();
    // Bow: a ring of short bars around a hole.
    const int n = 10;
    for (int i = 0; i < n; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(n);
        // The angle starts at the top and runs towards +x. The turn of 90 degrees minus a points
        // the 0.3 side of the bar away from the centre: at i = 0 the bar sits at y = 0.97, turned
        // by 90.
        const glm::vec3 p(std::sin(a) * 0.42f, 0.55f + std::cos(a) * 0.42f, 0.f);
        Put(*m, MeshPrimitives::Box({0.3f, 0.2f, 0.2f}), At(p, {0.f, 0.f, -glm::degrees(a) + 90.f}), kGold);
    }
    Put(*m, MeshPrimitives::Cylinder(0.14f, 0.24f, 12), At({0.f, 0.55f, 0.f}, {90.f, 0.f, 0.f}), kGoldDark);
    // Shaft and bit.
    Put(*m, MeshPrimitives::Box({0.2f, 1.15f, 0.2f}), At({0.f, -0.35f, 0.f}), kGold);
    // Both teeth begin at x = 0.05, inside the shaft, which reaches x = 0.1, so no gap shows at
    // the joint.
    Put(*m, MeshPrimitives::Box({0.34f, 0.16f, 0.2f}), At({0.22f, -0.75f, 0.f}), kGold);
    Put(*m, MeshPrimitives::Box({0.26f, 0.14f, 0.2f}), At({0.18f, -0.45f, 0.f}), kGold);
    return Done(m);
}

std::shared_ptr<Mesh> MapProps::Container(const glm::vec3& size, std::string_view color) {
    // Stays orange for a colour name not matched below.
    glm::vec4 body{0.95f, 0.50f, 0.15f, 1.f};
    if (color == "blue") body = {0.20f, 0.45f, 0.80f, 1.f};
    if (color == "red") body = {0.80f, 0.20f, 0.18f, 1.f};
    if (color == "green") body = {0.20f, 0.60f, 0.35f, 1.f};
    if (color == "grey") body = {0.60f, 0.62f, 0.66f, 1.f};
    const glm::vec4 dark(glm::vec3(body) * 0.72f, 1.f);
    auto m = std::make_shared<Mesh>();
    // The body is 0.04 smaller on each side, so ribs and posts stand out from it. They reach up to
    // 0.04 beyond `size`.
    Put(*m, MeshPrimitives::Box(size - glm::vec3(0.08f)), At({0.f, 0.f, 0.f}), body);
    // Corrugation ribs along the long sides and the roof.
    const float ribStep = 0.45f;
    // A length of 6 gives int(13.33) = 13 ribs, spread about 0.46 apart; short containers still
    // get two.
    const int ribs = std::max(2, int(size.z / ribStep));
    for (int i = 0; i < ribs; ++i) {
        const float z = -size.z * 0.5f + size.z * (float(i) + 0.5f) / float(ribs);
        for (float side : {-1.f, 1.f})
            Put(*m, MeshPrimitives::Box({0.06f, size.y * 0.86f, 0.16f}), At({side * size.x * 0.5f, 0.f, z}),
                dark);
        Put(*m, MeshPrimitives::Box({size.x * 0.86f, 0.05f, 0.16f}), At({0.f, size.y * 0.5f, z}), dark);
    }
    // Frame posts at the corners and the doors at the back.
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            Put(*m, MeshPrimitives::Box({0.16f, size.y, 0.16f}),
                At({sx * (size.x * 0.5f - 0.04f), 0.f, sz * (size.z * 0.5f - 0.04f)}), dark);
    for (float sx : {-0.22f, 0.22f})
        Put(*m, MeshPrimitives::Box({0.06f, size.y * 0.8f, 0.06f}),
            At({sx * size.x, 0.f, -size.z * 0.5f - 0.02f}), kGrey);
    return Done(m);
}

// "crates" and "cones" return early; every other kind, misspelt ones included, becomes a barrier.
std::shared_ptr<Mesh> MapProps::Obstacle(std::string_view kind, const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    if (kind == "crates") {
        const glm::vec4 wood{0.78f, 0.56f, 0.30f, 1.f}, edge{0.55f, 0.36f, 0.18f, 1.f};
        // Crates stretch to fill the footprint: a side of 4 rounds from 3.33 to 3 crates, each
        // 1.33 wide. There is one layer, as high as the obstacle.
        const int nx = std::max(1, int(std::round(size.x / 1.2f)));
        const int nz = std::max(1, int(std::round(size.z / 1.2f)));
        const glm::vec3 cell(size.x / float(nx), size.y, size.z / float(nz));
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j) {
                const glm::vec3 c(-size.x * 0.5f + cell.x * (float(i) + 0.5f), size.y * 0.5f,
                                  -size.z * 0.5f + cell.z * (float(j) + 0.5f));
                Put(*m, MeshPrimitives::Box(cell * 0.94f), At(c), wood);
                // The bands are wider than the 0.94 crate, so they stand out as edges. Their
                // centres lie 0.44 of the height from the middle and they are 0.12 thick, so they
                // end exactly at the top and on the ground.
                Put(*m, MeshPrimitives::Box({cell.x * 0.98f, cell.y * 0.12f, cell.z * 0.98f}),
                    At(c + glm::vec3(0.f, cell.y * 0.44f, 0.f)), edge);
                Put(*m, MeshPrimitives::Box({cell.x * 0.98f, cell.y * 0.12f, cell.z * 0.98f}),
                    At(c - glm::vec3(0.f, cell.y * 0.44f, 0.f)), edge);
            }
        return Done(m);
    }
    if (kind == "cones") {
        const float along = std::max(size.x, size.z);
        const bool alongX = size.x >= size.z;
        // The row follows the longer side, x when both are equal, and ignores the shorter one. A
        // length of 4 gives 3 cones at -1.33, 0 and 1.33.
        const int n = std::max(1, int(along / 1.1f));
        const glm::vec4 orange{1.f, 0.45f, 0.10f, 1.f};
        for (int i = 0; i < n; ++i) {
            const float t = -along * 0.5f + along * (float(i) + 0.5f) / float(n);
            const glm::vec3 base = alongX ? glm::vec3(t, 0.f, 0.f) : glm::vec3(0.f, 0.f, t);
            Put(*m, MeshPrimitives::Box({0.8f, 0.08f, 0.8f}), At(base + glm::vec3(0.f, 0.04f, 0.f)), kBlack);
            Put(*m, MeshPrimitives::Cylinder(0.36f, size.y, 16, 0.06f),
                At(base + glm::vec3(0.f, size.y * 0.5f + 0.05f, 0.f)), orange);
            Put(*m, MeshPrimitives::Cylinder(0.25f, size.y * 0.16f, 16, 0.2f),
                At(base + glm::vec3(0.f, size.y * 0.55f, 0.f)), kWhite);
        }
        return Done(m);
    }
    // Road barrier: red and white blocks on grey feet.
    const float along = std::max(size.x, size.z);
    const bool alongX = size.x >= size.z;
    const float thick = std::min(size.x, size.z);
    // A length of 4 gives int(4.44) = 4 blocks of length 1. Blocks start with red, so an odd count
    // has red at both ends.
    const int n = std::max(2, int(along / 0.9f));
    for (int i = 0; i < n; ++i) {
        const float t = -along * 0.5f + along * (float(i) + 0.5f) / float(n);
        // With a height of 0.8 around 0.55, the blocks span 0.15 to 0.95 of size.y. The foot below
        // is 0.16 high, so the two overlap slightly instead of leaving a slit.
        const glm::vec3 c = alongX ? glm::vec3(t, size.y * 0.55f, 0.f) : glm::vec3(0.f, size.y * 0.55f, t);
        const glm::vec3 s = alongX ? glm::vec3(along / float(n), size.y * 0.8f, thick * 0.8f)
                                   : glm::vec3(thick * 0.8f, size.y * 0.8f, along / float(n));
        Put(*m, MeshPrimitives::Box(s), At(c), i % 2 ? kWhite : kRed);
    }
    const glm::vec3 foot =
        alongX ? glm::vec3(along, size.y * 0.16f, thick) : glm::vec3(thick, size.y * 0.16f, along);
    Put(*m, MeshPrimitives::RoundedBox(foot, 0.05f, 2), At({0.f, size.y * 0.08f, 0.f}), kGrey);
    return Done(m);
}

// Here size.x is the length of the bar and size.y its depth, capped at 0.5. The height is fixed,
// with the bar spanning y = 0.625 to 1.075, just under the post tops at 1.1.
std::shared_ptr<Mesh> MapProps::LiftBar(const glm::vec2& size) {
    auto m = std::make_shared<Mesh>();
    const float height = 1.1f;
    const int n = std::max(3, int(size.x / 0.7f));
    for (int i = 0; i < n; ++i) {
        const float x = -size.x * 0.5f + size.x * (float(i) + 0.5f) / float(n);
        Put(*m, MeshPrimitives::Box({size.x / float(n), 0.45f, std::min(size.y, 0.5f)}),
            At({x, height - 0.25f, 0.f}), i % 2 ? kWhite : kRed);
    }
    for (float sx : {-1.f, 1.f}) {
        Put(*m, MeshPrimitives::Box({0.35f, height, 0.4f}),
            At({sx * (size.x * 0.5f - 0.15f), height * 0.5f, 0.f}), kYellow);
        Put(*m, MeshPrimitives::Cylinder(0.14f, 0.16f, 12),
            At({sx * (size.x * 0.5f - 0.15f), height + 0.08f, 0.f}), kRed);
    }
    return Done(m);
}

std::shared_ptr<Mesh> MapProps::HazardStripes(const glm::vec2& size) {
    auto m = std::make_shared<Mesh>();
    Flat(*m, {0.f, 0.f}, size, 0.f, kBlack);
    const int n = std::max(2, int(size.x / 0.7f));
    // Only every second slot gets a yellow plane and the black base shows through between them.
    // The 0.005 lift keeps the two from flickering in the same plane.
    for (int i = 0; i < n; i += 2) {
        const float x = -size.x * 0.5f + size.x * (float(i) + 0.5f) / float(n);
        Flat(*m, {x, 0.f}, {size.x / float(n), size.y * 0.9f}, 0.005f, kYellow);
    }
    return Done(m);
}

std::shared_ptr<Mesh> MapProps::ParkingBay(const glm::vec2& size, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    // The alpha of the given colour is dropped, so the bay is always opaque.
    Flat(*m, {0.f, 0.f}, size, 0.f, glm::vec4(glm::vec3(color), 1.f));
    const float w = 0.22f, y = 0.006f;
    // The frame strips are moved in by half their width, which keeps their outer edges on the
    // bay's border.
    Flat(*m, {-size.x * 0.5f + w * 0.5f, 0.f}, {w, size.y}, y, kWhite);
    Flat(*m, {size.x * 0.5f - w * 0.5f, 0.f}, {w, size.y}, y, kWhite);
    Flat(*m, {0.f, size.y * 0.5f - w * 0.5f}, {size.x, w}, y, kWhite);
    Flat(*m, {0.f, -size.y * 0.5f + w * 0.5f}, {size.x, w}, y, kWhite);
    // The letter "P", read from the entry side (-z): stem and bowl.
    const float s = std::min(size.x, size.y) * 0.34f;
    // All parts of the letter scale with s, taken from the shorter side. The stem runs from -0.8s
    // to 0.8s, and the upper bar is lowered by half a stroke to end level with it. Both bars are
    // one stroke longer than the 0.7s between the upright strokes, so the corners close.
    const float t = s * 0.24f;
    Flat(*m, {-s * 0.35f, 0.f}, {t, s * 1.6f}, y, kWhite);
    Flat(*m, {0.f, s * 0.8f - t * 0.5f}, {s * 0.7f + t, t}, y, kWhite);
    Flat(*m, {0.f, s * 0.05f}, {s * 0.7f + t, t}, y, kWhite);
    Flat(*m, {s * 0.35f, s * 0.42f}, {t, s * 0.75f}, y, kWhite);
    return Done(m);
}

std::shared_ptr<Mesh> MapProps::StartSlot(const glm::vec2& size) {
    auto m = std::make_shared<Mesh>();
    const float w = 0.2f, l = 0.9f;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            // From each corner two strokes run inwards along the slot's edges. They are centred on
            // the edge, so half of their 0.2 width lies outside `size`.
            const glm::vec2 c(sx * size.x * 0.5f, sz * size.y * 0.5f);
            Flat(*m, c - glm::vec2(sx * l * 0.5f, 0.f), {l, w}, 0.f, kWhite);
            Flat(*m, c - glm::vec2(0.f, sz * l * 0.5f), {w, l}, 0.f, kWhite);
        }
    return Done(m);
}

std::shared_ptr<Mesh> MapProps::StartMarker(const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    const int n = 40;
    const float r0 = 2.3f, r1 = 2.7f;
    for (int i = 0; i < n; ++i) {
        const float a = glm::two_pi<float>() * (float(i) + 0.5f) / float(n);
        const glm::vec2 c = glm::vec2(std::sin(a), std::cos(a)) * ((r0 + r1) * 0.5f);
        // The extra 90 degrees keep the plane's x side, the ring's width, pointing along the
        // radius. The other side is measured at the outer radius, about 0.42 plus 0.02 of overlap,
        // so no wedges open between the straight segments.
        Flat(*m, c, {r1 - r0, glm::two_pi<float>() * r1 / float(n) + 0.02f}, 0.f, color,
             glm::degrees(a) + 90.f);
    }
    // Arrow ahead of the car.
    Flat(*m, {0.f, 3.3f}, {0.35f, 1.0f}, 0.f, color);
    Flat(*m, {-0.3f, 3.55f}, {0.3f, 0.9f}, 0.f, color, -45.f);
    Flat(*m, {0.3f, 3.55f}, {0.3f, 0.9f}, 0.f, color, 45.f);
    return Done(m);
}

std::shared_ptr<Mesh> MapProps::GlowRing(float radius, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    const int n = 36;
    for (int i = 0; i < n; ++i) {
        const float a = glm::two_pi<float>() * (float(i) + 0.5f) / float(n);
        const glm::vec2 c = glm::vec2(std::sin(a), std::cos(a)) * radius;
        // The band stays 0.35 wide while the segment length grows with the radius: a radius of 3
        // gives about 0.52 plus 0.02.
        Flat(*m, c, {0.35f, glm::two_pi<float>() * radius / float(n) + 0.02f}, 0.f, color,
             glm::degrees(a) + 90.f);
    }
    return Done(m);
}

}  // namespace carline
