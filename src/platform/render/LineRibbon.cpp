/*
 * Turns a polyline into a triangle ribbon. Build cleans the points, measures the running length
 * and finds a direction and side for every segment, then has Builder emit one quad per segment, a
 * fan at each bend and half-round caps at open ends. The running length s divided by the total
 * drives width, colour and the first texture coordinate. Builder appends straight to the output
 * mesh, so Build clears it first and marks it changed on both exits.
 */
#include "platform/render/LineRibbon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

constexpr float kEpsilon = 1e-5f;

glm::vec3 Rotate(const glm::vec3& v, const glm::vec3& axis, float angle) {
    // v is perpendicular to axis, so Rodrigues' formula loses its last term.
    return v * std::cos(angle) + glm::cross(axis, v) * std::sin(angle);
}

glm::vec3 AnyPerpendicular(const glm::vec3& n) {
    // Crossing with a nearly parallel axis would give a vector too short to normalise, so z
    // replaces x once n leans mostly along x.
    const glm::vec3 t = std::abs(n.x) < 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 0.f, 1.f);
    return glm::normalize(glm::cross(n, t));
}

class Builder {
  public:
    Builder(const LineRibbon::Options& o, const glm::vec3& n, float total, Mesh& out)
        : mOptions(o), mNormal(n), mTotal(total), mVerts(out.Vertices()), mIndices(out.Indices()) {}

    // Half the width at running length s: going from width 2 to 4 over a length of 10, s = 5 gives
    // 0.5 * 3 = 1.5. A total of zero uses the start width.
    float HalfWidth(float s) const {
        const float t = mTotal > 0.f ? s / mTotal : 0.f;
        return std::max(0.f, 0.5f * (mOptions.startWidth + (mOptions.endWidth - mOptions.startWidth) * t));
    }

    uint32_t Add(const glm::vec3& p, float s, float v) {
        const float t = mTotal > 0.f ? s / mTotal : 0.f;
        const glm::vec4 c = mOptions.startColor + (mOptions.endColor - mOptions.startColor) * t;
        mVerts.push_back(Vertex{p + mNormal * mOptions.lift, mNormal, {t, v}, c});
        return uint32_t(mVerts.size() - 1);
    }

    // Triangles face along the normal: cross(b - a, c - a) points the same way.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The flip lets callers pass corners in either order, which Fan needs because its angle
        // may be negative.
        const glm::vec3 f =
            glm::cross(mVerts[b].position - mVerts[a].position, mVerts[c].position - mVerts[a].position);
        if (glm::dot(f, mNormal) >= 0.f) {
            mIndices.insert(mIndices.end(), {a, b, c});
        } else {
            mIndices.insert(mIndices.end(), {a, c, b});
        }
    }

    // A fan around `centre` from direction `from` turning by `angle`, with
    // at most a quarter turn / (perQuarter + 1) per step.
    void Fan(const glm::vec3& centre, float s, const glm::vec3& from, float angle, int perQuarter) {
        const float h = HalfWidth(s);
        if (h <= 0.f || std::abs(angle) < 1e-4f) return;
        const float maxStep = glm::half_pi<float>() / float(std::max(perQuarter, 0) + 1);
        // With perQuarter 4 a step is at most 18 degrees, so a half turn takes 10. The small
        // subtraction stops rounding error from adding an eleventh.
        const int steps = std::max(1, int(std::ceil(std::abs(angle) / maxStep - 1e-4f)));
        const uint32_t c = Add(centre, s, 0.5f);
        uint32_t prev = Add(centre + from * h, s, 0.f);
        for (int i = 1; i <= steps; ++i) {
            const glm::vec3 dir = Rotate(from, mNormal, angle * float(i) / float(steps));
            const uint32_t next = Add(centre + dir * h, s, float(i) / float(steps));
            Triangle(c, prev, next);
            prev = next;
        }
    }

    // Half turn from `from` to `-from`, passing through `towards`.
    void HalfTurn(const glm::vec3& centre, float s, const glm::vec3& from, const glm::vec3& towards,
                  int perQuarter) {
        float angle = glm::pi<float>();
        // The direction halfway through the turn shows which way round it goes; if that points
        // away from `towards`, the turn is reversed.
        if (glm::dot(Rotate(from, mNormal, angle * 0.5f), towards) < 0.f) angle = -angle;
        Fan(centre, s, from, angle, perQuarter);
    }

    // The outer-side fan where segment sides `a` (incoming) and `b` meet.
    void Join(const glm::vec3& p, float s, const glm::vec3& a, const glm::vec3& b, const glm::vec3& dirIn,
              const glm::vec3& dirOut) {
        const float sinT = glm::dot(mNormal, glm::cross(a, b));
        const float cosT = glm::dot(a, b);
        if (std::abs(std::atan2(sinT, cosT)) < 1e-4f) return;  // straight on
        // When the path bends towards side `a`, the gap between the two quads opens on the
        // opposite side, so both sides are negated. With a = +x and dirOut = +x, the fan starts at
        // -x.
        const float side = glm::dot(a, dirOut) > 0.f ? -1.f : 1.f;
        const glm::vec3 u0 = a * side, u1 = b * side;
        float angle = std::atan2(glm::dot(mNormal, glm::cross(u0, u1)), glm::dot(u0, u1));
        // Near 180 degrees rounding can give the angle either sign, so the incoming direction
        // picks the way round instead.
        if (std::abs(angle) > glm::pi<float>() - 1e-3f) {
            // A full reversal: go round the front of the incoming segment.
            HalfTurn(p, s, u0, dirIn, mOptions.cornerVertices);
            return;
        }
        Fan(p, s, u0, angle, mOptions.cornerVertices);
    }

    void Segment(const glm::vec3& p0, float s0, const glm::vec3& p1, float s1, const glm::vec3& side) {
        const float h0 = HalfWidth(s0), h1 = HalfWidth(s1);
        const uint32_t a = Add(p0 - side * h0, s0, 0.f), b = Add(p0 + side * h0, s0, 1.f);
        const uint32_t c = Add(p1 + side * h1, s1, 1.f), d = Add(p1 - side * h1, s1, 0.f);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

  private:
    const LineRibbon::Options& mOptions;
    glm::vec3 mNormal;
    float mTotal;
    std::vector<Vertex>& mVerts;
    std::vector<uint32_t>& mIndices;
};

}  // namespace

void LineRibbon::Build(std::span<const glm::vec3> points, const Options& options, Mesh& out) {
    out.Vertices().clear();
    out.Indices().clear();
    out.SetSubMeshes({});

    glm::vec3 n = options.normal;
    n = glm::length(n) > kEpsilon ? glm::normalize(n) : glm::vec3(0.f, 1.f, 0.f);

    std::vector<glm::vec3> pts;
    pts.reserve(points.size() + 1);
    for (const glm::vec3& p : points) {
        // One non-finite point would spoil every running length after it, and a repeated point
        // would give a segment without direction.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        if (pts.empty() || glm::distance(pts.back(), p) > kEpsilon) pts.push_back(p);
    }
    const bool loop = options.loop && pts.size() >= 3;
    // Drops an authored closing point before the first point is appended, so the closing segment
    // exists exactly once and counts towards the total length.
    if (loop && glm::distance(pts.front(), pts.back()) <= kEpsilon) pts.pop_back();
    if (loop) pts.push_back(pts.front());

    std::vector<float> s(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i)
        s[i] = s[i - 1] + glm::distance(pts[i - 1], pts[i]);
    Builder b(options, n, s.empty() ? 0.f : s.back(), out);

    if (pts.size() == 1) {
        // A single point shows as a dot when the ends are round.
        if (options.capVertices > 0) {
            b.Fan(pts[0], 0.f, AnyPerpendicular(n), glm::two_pi<float>(), options.capVertices);
        }
        out.MarkChanged();
        return;
    }

    // Direction and side of every segment within the ribbon's plane; a
    // segment along the normal keeps the previous side.
    const size_t segments = pts.size() >= 2 ? pts.size() - 1 : 0;
    std::vector<glm::vec3> dirs(segments), sides(segments);
    // Starting values for a line whose first segments run along the normal; they agree with each
    // other, as cross(n, lastDir) gives lastSide.
    glm::vec3 lastSide = AnyPerpendicular(n);
    glm::vec3 lastDir = glm::cross(lastSide, n);
    for (size_t i = 0; i < segments; ++i) {
        glm::vec3 d = pts[i + 1] - pts[i];
        // Removes the part along the normal: with n = (0, 1, 0), a step of (3, 4, 0) becomes (3,
        // 0, 0). The running length still counts the full 5.
        d -= n * glm::dot(d, n);
        if (glm::length(d) > kEpsilon) {
            lastDir = glm::normalize(d);
            lastSide = glm::normalize(glm::cross(n, lastDir));
        }
        dirs[i] = lastDir;
        sides[i] = lastSide;
    }

    for (size_t i = 0; i < segments; ++i)
        b.Segment(pts[i], s[i], pts[i + 1], s[i + 1], sides[i]);
    for (size_t i = 1; i < segments; ++i)
        b.Join(pts[i], s[i], sides[i - 1], sides[i], dirs[i - 1], dirs[i]);
    if (loop) {
        // The last point repeats the first, so the seam is joined here from the last segment to
        // the first, and a loop gets no caps.
        b.Join(pts.back(), s.back(), sides.back(), sides.front(), dirs.back(), dirs.front());
    } else if (segments > 0 && options.capVertices > 0) {
        // Caps bulge away from the line: against the first direction at the start, along the last
        // one at the end.
        b.HalfTurn(pts.front(), s.front(), sides.front(), -dirs.front(), options.capVertices);
        b.HalfTurn(pts.back(), s.back(), sides.back(), dirs.back(), options.capVertices);
    }
    out.MarkChanged();
}

}  // namespace platform
