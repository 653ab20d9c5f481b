#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/render/LineRibbon.h"

using namespace platform;

namespace {

using Points = std::vector<glm::vec3>;

std::shared_ptr<Mesh> Build(const Points& pts, LineRibbon::Options o = {}) {
    auto m = std::make_shared<Mesh>();
    LineRibbon::Build(pts, o, *m);
    return m;
}

bool AllFinite(const Mesh& m) {
    for (const Vertex& v : m.Vertices())
        for (float f :
             {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y})
            if (!std::isfinite(f)) return false;
    return true;
}

// Whether the ribbon (seen from above) covers a point of the xz plane.
bool Covers(const Mesh& m, glm::vec2 p) {
    const auto& v = m.Vertices();
    const auto& idx = m.Indices();
    auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a(v[idx[i]].position.x, v[idx[i]].position.z);
        const glm::vec2 b(v[idx[i + 1]].position.x, v[idx[i + 1]].position.z);
        const glm::vec2 c(v[idx[i + 2]].position.x, v[idx[i + 2]].position.z);
        const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(LineRibbon, StraightLineIsOneQuadOfTheGivenWidthFacingUp) {
    LineRibbon::Options o;
    o.startWidth = o.endWidth = 2.f;
    o.capVertices = 0;
    const auto mPtr = Build({{0, 0, 0}, {0, 0, 5}}, o);
    const Mesh& m = *mPtr;
    ASSERT_EQ(m.Vertices().size(), 4u);
    ASSERT_EQ(m.Indices().size(), 6u);
    for (const Vertex& v : m.Vertices()) {
        EXPECT_NEAR(std::abs(v.position.x), 1.f, 1e-6f);
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    }
    // Front faces look up: their winding normal agrees with the vertex normal.
    const auto& v = m.Vertices();
    for (size_t i = 0; i < m.Indices().size(); i += 3) {
        const glm::vec3 a = v[m.Indices()[i]].position, b = v[m.Indices()[i + 1]].position,
                        c = v[m.Indices()[i + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.f);
    }
    EXPECT_FALSE(Covers(m, {0.f, 5.2f})) << "square end";
}

TEST(LineRibbon, RoundCapsExtendHalfAWidthBeyondTheEnds) {
    LineRibbon::Options o;
    o.startWidth = o.endWidth = 2.f;
    o.capVertices = 4;
    const auto mPtr = Build({{0, 0, 0}, {0, 0, 5}}, o);
    const Mesh& m = *mPtr;
    EXPECT_NEAR(m.GetBounds().min.z, -1.f, 1e-5f);
    EXPECT_NEAR(m.GetBounds().max.z, 6.f, 1e-5f);
    EXPECT_TRUE(Covers(m, {0.f, 5.95f}));
    EXPECT_TRUE(Covers(m, {0.6f, -0.75f}));
    EXPECT_FALSE(Covers(m, {0.8f, 5.8f})) << "round, not square: (0.8, 0.8) from the end is outside";
}

struct JoinCase {
    int cornerVertices;
    float turnDegrees;
};

class LineRibbonJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(LineRibbonJoin, OuterSideOfABendIsRound) {
    const auto [corners, turn] = GetParam();
    LineRibbon::Options o;
    o.startWidth = o.endWidth = 2.f;
    o.cornerVertices = corners;
    o.capVertices = 0;
    // Along +z to the corner, then turn right by `turn` degrees.
    const float a = glm::radians(turn);
    const glm::vec3 corner(0.f, 0.f, 5.f);
    const glm::vec3 out = corner + glm::vec3(std::sin(a), 0.f, std::cos(a)) * 5.f;
    const auto mPtr = Build({{0, 0, 0}, corner, out}, o);
    const Mesh& m = *mPtr;
    ASSERT_TRUE(AllFinite(m));
    // The outer side of a right turn is the left (-x) side. Sample the arc
    // between the two segments' edges just inside and outside the radius.
    const float maxStep = glm::half_pi<float>() / float(corners + 1);
    const float sagitta = 1.f - std::cos(maxStep * 0.5f);
    for (int i = 0; i <= 20; ++i) {
        const float phi = a * float(i) / 20.f;
        // The outward normal rotates from -x with the heading.
        const glm::vec2 dir(-std::cos(phi), std::sin(phi));
        const glm::vec2 c(corner.x, corner.z);
        EXPECT_TRUE(Covers(m, c + dir * (1.f - sagitta - 0.01f))) << "gap at " << phi;
        EXPECT_FALSE(Covers(m, c + dir * 1.05f)) << "spike (mitre) at " << phi;
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, LineRibbonJoin,
                         ::testing::Values(JoinCase{4, 90.f}, JoinCase{4, 30.f}, JoinCase{2, 150.f},
                                           JoinCase{8, 120.f}, JoinCase{0, 60.f}),
                         [](const auto& p) {
                             return std::to_string(p.param.cornerVertices) + "CornersAt" +
                                    std::to_string(int(p.param.turnDegrees)) + "Degrees";
                         });

TEST(LineRibbon, NoCornerVerticesGivesABevelNotARoundJoin) {
    LineRibbon::Options o;
    o.startWidth = o.endWidth = 2.f;
    o.cornerVertices = 0;
    const auto mPtr = Build({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}}, o);
    const Mesh& m = *mPtr;
    // Along the diagonal of the outer corner a bevel reaches cos(45°) of the radius.
    const glm::vec2 diag = glm::normalize(glm::vec2(-1.f, 1.f));
    EXPECT_TRUE(Covers(m, glm::vec2(0, 5) + diag * 0.65f));
    EXPECT_FALSE(Covers(m, glm::vec2(0, 5) + diag * 0.85f));
}

TEST(LineRibbon, RepeatedCollinearAndDegenerateInputStaysFinite) {
    LineRibbon::Options o;
    o.startWidth = o.endWidth = 0.5f;
    const std::vector<Points> inputs = {
        {},
        {{1, 2, 3}},
        {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 2}, {0, 0, 3}},
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 0}},          // reversal
        {{0, 0, 0}, {0, 3, 0}, {1, 3, 0}},          // a vertical segment
        {{0, 0, 0}, {0, 0, 1e-7f}, {0, 0, 2e-7f}},  // below the merge distance
        {{0, 0, 0}, {NAN, 0, 1}, {0, 0, 2}},        // a bad point is skipped
    };
    for (size_t i = 0; i < inputs.size(); ++i) {
        const auto mPtr = Build(inputs[i], o);
        const Mesh& m = *mPtr;
        EXPECT_TRUE(AllFinite(m)) << "input " << i;
        for (uint32_t index : m.Indices())
            ASSERT_LT(index, m.Vertices().size());
    }
    EXPECT_TRUE(Build({}, o)->Vertices().empty());
    // One point (or the same point repeated) draws a dot of the line's width.
    const auto dotPtr = Build({{1, 2, 3}, {1, 2, 3}}, o);
    const Mesh& dot = *dotPtr;
    EXPECT_NEAR(dot.GetBounds().max.x - dot.GetBounds().min.x, 0.5f, 1e-4f);
    // Collinear points add no joins: the ribbon stays within its width.
    const auto straightPtr = Build(inputs[3], o);
    const Mesh& straight = *straightPtr;
    for (const Vertex& v : straight.Vertices())
        EXPECT_LE(std::abs(v.position.x), 0.25f + 1e-5f);
    // A reversal wraps round the turning point.
    EXPECT_TRUE(Covers(*Build(inputs[4], o), {0.f, 5.2f}));
}

TEST(LineRibbon, WidthAndColourFollowTheLength) {
    LineRibbon::Options o;
    o.startWidth = 2.f;
    o.endWidth = 0.f;
    o.startColor = {1, 0, 0, 1};
    o.endColor = {0, 0, 1, 1};
    o.capVertices = 0;
    o.lift = 0.05f;
    const auto mPtr = Build({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}}, o);
    const Mesh& m = *mPtr;
    for (const Vertex& v : m.Vertices()) {
        const float t = v.position.z / 4.f;
        EXPECT_NEAR(std::abs(v.position.x), 1.f - t, 1e-5f);
        EXPECT_NEAR(v.color.r, 1.f - t, 1e-5f);
        EXPECT_NEAR(v.color.b, t, 1e-5f);
        EXPECT_NEAR(v.uv.x, t, 1e-5f);
        EXPECT_NEAR(v.position.y, 0.05f, 1e-6f);
    }
}

TEST(LineRibbon, ClosedLoopHasNoCapsAndJoinsItsEnds) {
    LineRibbon::Options o;
    o.startWidth = o.endWidth = 1.f;
    o.loop = true;
    const auto mPtr = Build({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}}, o);
    const Mesh& m = *mPtr;
    // The closing segment exists and the corner at the start is rounded.
    EXPECT_TRUE(Covers(m, {2.f, 0.f}));
    const glm::vec2 outward = glm::normalize(glm::vec2(-1.f, -1.f));
    EXPECT_TRUE(Covers(m, outward * 0.45f));
    EXPECT_FALSE(Covers(m, outward * 0.6f));
}

}  // namespace
