/*
 * Turns a map into a grid of distances to the road edge, boxes, containers and lifts, then
 * searches that grid for drivable paths. The constructor fills the grids once and the searches
 * only read them, with the caller's Options deciding what is closed or costly. Path spreads costs
 * outward from the start with DistanceField, walks back down them from the target and straightens
 * the result with Smooth or Simplify. PathVia chains such paths through given stops. An empty path
 * or an infinite cost means that no way was found.
 */
#include "devtools/levels/SolverPathSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace carline {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Around a path's own start and end the car stands in its slot, which may be
// closer to the edge than a driving car keeps.
constexpr float kEndpointZone = 3.f;
constexpr float kEndpointEdge = 0.6f;
constexpr float kEndpointObstacle = 1.2f;
// Extra cost per unit near the edge, in a lift's slot and in another car's bay.
constexpr float kEdgeBand = 0.8f;
constexpr float kEdgePenalty = 0.4f;
constexpr float kLiftPenalty = 4.f;
constexpr float kBayRadius = 2.6f;
constexpr float kBayPenalty = 3.f;
// Extra cost per unit of depth short of the lane's middle, for the middle style.
constexpr float kMiddlePenalty = 3.f;
constexpr float kMiddleTolerance = 0.3f;

// An angle of 90 degrees takes (0, 1) to (1, 0), that is +z to +x; the negative angle undoes it.
glm::vec2 Turn(const glm::vec2& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// Squared distance to the nearest zero of f along one row: the lower
// envelope of parabolas rooted at every cell (f is 0 or kFar).
constexpr float kFar = 1e10f;

// v holds the roots of the parabolas in the envelope, and z[k] the place from which parabola k is
// the lowest. For {0, kFar, 0} the middle root is dropped again when q reaches 2, the outer two
// meet at 1, and the result is {0, 1, 0}. Needs n of at least 1.
void Transform1D(std::vector<float>& f, size_t n) {
    std::vector<double> z(n + 1);
    std::vector<float> d(n);
    std::vector<size_t> v(n);
    size_t k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    // In double, because floats near 1e10 are 1024 apart and would lose small squares. kFar is
    // finite so that two far cells subtract to a number and not to NaN.
    auto key = [&](size_t q) { return double(f[q]) + double(q) * double(q); };
    for (size_t q = 1; q < n; ++q) {
        double s = (key(q) - key(v[k])) / (2.0 * double(q) - 2.0 * double(v[k]));
        while (s <= z[k] && k > 0) {
            --k;
            s = (key(q) - key(v[k])) / (2.0 * double(q) - 2.0 * double(v[k]));
        }
        if (s <= z[k]) {
            // k == 0: the new parabola lies below the first everywhere.
            v[0] = q;
            z[1] = kFar;
            continue;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    k = 0;
    for (size_t q = 0; q < n; ++q) {
        while (z[k + 1] < double(q))
            ++k;
        const double dq = double(q) - double(v[k]);
        d[q] = float(std::min(double(kFar), dq * dq + double(f[v[k]])));
    }
    f = std::move(d);
}

// Squared Euclidean distance (in cells) of every cell to the nearest zero cell.
void DistanceTransform(std::vector<float>& grid, int width, int height) {
    // Columns first, then rows over the column results: a zero cell 4 down and 3 across gives 16,
    // then 16 + 9 = 25, a distance of 5 cells.
    std::vector<float> line;
    for (int x = 0; x < width; ++x) {
        line.resize(size_t(height));
        for (int z = 0; z < height; ++z)
            line[size_t(z)] = grid[size_t(z * width + x)];
        Transform1D(line, size_t(height));
        for (int z = 0; z < height; ++z)
            grid[size_t(z * width + x)] = line[size_t(z)];
    }
    for (int z = 0; z < height; ++z) {
        line.assign(grid.begin() + z * width, grid.begin() + (z + 1) * width);
        Transform1D(line, size_t(width));
        std::copy(line.begin(), line.end(), grid.begin() + z * width);
    }
}

}  // namespace

float SolverRect::SignedDistance(const glm::vec2& p) const {
    const glm::vec2 local = Turn(p - center, -angle);
    const glm::vec2 q = glm::abs(local) - half;
    // The first term is the distance outside, the second the negative depth inside, and at least
    // one of them is zero. With half (2, 1), the local point (5, 5) gives 5 and (1.5, 0) gives
    // -0.5.
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f);
}

// mGeometry is built from the member mMap and not from the argument, because the reference it
// keeps must outlive this call.
SolverPathSearch::SolverPathSearch(const MapData& map, float cell) : mMap(map), mGeometry(mMap), mCell(cell) {
    for (const MapBox& b : mMap.boxes)
        mBoxes.push_back({b.position, {b.size.x / 2.f, b.size.z / 2.f}, glm::radians(b.rotation)});
    std::vector<SolverRect> lifts;
    for (const MapLift& l : mMap.lifts)
        for (const MapLiftPart& part : l.parts)
            lifts.push_back({l.position + Turn(part.offset, glm::radians(l.rotation)), part.size / 2.f,
                             glm::radians(l.rotation)});
    for (const MapContainer& c : mMap.containers)
        mContainers.push_back({c.position, {c.size.x / 2.f, c.size.z / 2.f}, glm::radians(c.rotation)});

    mOrigin = mMap.terrain.min;
    const glm::vec2 extent = mMap.terrain.max - mMap.terrain.min;
    // Rounded up so that a last partial cell is covered, and at least 1 because Transform1D needs
    // a nonempty line.
    mWidth = std::max(1, int(std::ceil(extent.x / mCell)));
    mHeight = std::max(1, int(std::ceil(extent.y / mCell)));
    const size_t n = size_t(mWidth) * size_t(mHeight);
    mRoadDepth.resize(n);
    mBoxDistance.assign(n, kInf);
    mContainerDistance.assign(n, kInf);
    mLiftDistance.assign(n, kInf);
    for (int z = 0; z < mHeight; ++z)
        for (int x = 0; x < mWidth; ++x) {
            const int i = Index(x, z);
            const glm::vec2 p = CellCenter(x, z);
            mRoadDepth[i] = -mGeometry.SignedDistance(p);
            for (const SolverRect& r : mBoxes)
                mBoxDistance[i] = std::min(mBoxDistance[i], r.SignedDistance(p));
            for (const SolverRect& r : mContainers)
                mContainerDistance[i] = std::min(mContainerDistance[i], r.SignedDistance(p));
            for (const SolverRect& r : lifts)
                mLiftDistance[i] = std::min(mLiftDistance[i], r.SignedDistance(p));
        }
    // The pavement is a union of shapes: where two overlap, the distance to
    // one shape's edge says nothing about the union's edge. The distance to
    // the nearest cell outside all of them does.
    std::vector<float> outside(n);
    for (size_t i = 0; i < n; ++i)
        outside[i] = mRoadDepth[i] > 0.f ? kFar : 0.f;
    DistanceTransform(outside, mWidth, mHeight);
    // The transform measures from centre to centre, while the edge lies about half a cell before
    // the outside centre: 4 cells of 0.5 give 2 - 0.25 = 1.75. The larger depth is kept, and cells
    // outside the road keep their negative value.
    for (size_t i = 0; i < n; ++i)
        if (mRoadDepth[i] > 0.f)
            mRoadDepth[i] = std::max(mRoadDepth[i], std::sqrt(outside[i]) * mCell - 0.5f * mCell);
}

glm::vec2 SolverPathSearch::CellCenter(int x, int z) const {
    return mOrigin + glm::vec2((float(x) + 0.5f) * mCell, (float(z) + 0.5f) * mCell);
}

std::optional<std::pair<int, int>> SolverPathSearch::CellOf(const glm::vec2& p) const {
    const int x = int(std::floor((p.x - mOrigin.x) / mCell));
    const int z = int(std::floor((p.y - mOrigin.y) / mCell));
    if (x < 0 || z < 0 || x >= mWidth || z >= mHeight) return std::nullopt;
    return std::pair{x, z};
}

// The road depth is that of the cell holding p, while boxes and containers are measured from p
// itself. A point off the grid is not free.
bool SolverPathSearch::Free(const glm::vec2& p, const Options& options) const {
    auto cell = CellOf(p);
    if (!cell || mRoadDepth[size_t(Index(cell->first, cell->second))] < kEdgeClearance) return false;
    for (const SolverRect& r : mBoxes)
        if (r.SignedDistance(p) < kObstacleClearance) return false;
    if (!options.pushesContainers)
        for (const SolverRect& r : mContainers)
            if (r.SignedDistance(p) < kObstacleClearance) return false;
    return true;
}

bool SolverPathSearch::SegmentFree(const glm::vec2& a, const glm::vec2& b, const Options& options) const {
    const float len = glm::distance(a, b);
    // Samples lie at most half a cell apart: a length of 1.1 with cells of 0.5 makes 5 steps and 6
    // tests. The minimum of 1 avoids dividing by zero when a equals b.
    const int steps = std::max(1, int(std::ceil(len / (mCell * 0.5f))));
    for (int k = 0; k <= steps; ++k)
        if (!Free(glm::mix(a, b, float(k) / float(steps)), options)) return false;
    return true;
}

bool SolverPathSearch::CellOpen(int i, const Options& options,
                                const std::vector<glm::vec2>& endpoints) const {
    const float box = std::min(mBoxDistance[i], options.pushesContainers ? kInf : mContainerDistance[i]);
    if (mRoadDepth[i] >= kEdgeClearance && box >= kObstacleClearance) return true;
    // Tighter spots pass only near an endpoint: with no obstacle close by, a cell at depth 0.8 is
    // open 2 units from the target and closed 4 units from both ends.
    if (mRoadDepth[i] < kEndpointEdge || box < kEndpointObstacle) return false;
    const glm::vec2 p = CellCenter(i % mWidth, i / mWidth);
    for (const glm::vec2& e : endpoints)
        if (glm::distance(p, e) < kEndpointZone) return true;
    return false;
}

float SolverPathSearch::CellCost(int i, const Options& options) const {
    float cost = 1.f;
    // The surcharge starts at depth 2.1 and reaches its full 0.4 at 1.3. Depth 1.7 gives half of
    // that, a cost of 1.2 when nothing else is added.
    const float band = kEdgeClearance + kEdgeBand - mRoadDepth[i];
    if (band > 0.f) cost += kEdgePenalty * std::min(band / kEdgeBand, 1.f);
    if (options.middle) cost += kMiddlePenalty * std::max(0.f, kLaneMiddle - mRoadDepth[i]);
    if (mLiftDistance[i] < 1.f && !options.ignoreLifts) cost += kLiftPenalty;
    if (!options.avoid.empty()) {
        const glm::vec2 p = CellCenter(i % mWidth, i / mWidth);
        for (const glm::vec2& bay : options.avoid)
            if (glm::distance(p, bay) < kBayRadius) cost += kBayPenalty;
    }
    return cost;
}

// Dijkstra's search without a heuristic, so every reachable cell gets a value. Values are length
// times cell cost and equal the plain length only where the cost is 1. The start cell is not
// tested for being open, which lets a car leave a tight slot.
std::vector<float> SolverPathSearch::DistanceField(const glm::vec2& from, const Options& options,
                                                   const std::vector<glm::vec2>& endpoints) const {
    std::vector<float> dist(mRoadDepth.size(), kInf);
    auto start = CellOf(from);
    if (!start) return dist;
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const int s = Index(start->first, start->second);
    dist[s] = 0.f;
    open.push({0.f, s});
    static constexpr int kDx[] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDz[] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        auto [d, i] = open.top();
        open.pop();
        // An outdated entry: the cell was reached more cheaply after this one was queued.
        if (d > dist[i]) continue;
        const int x = i % mWidth, z = i / mWidth;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k], nz = z + kDz[k];
            if (nx < 0 || nz < 0 || nx >= mWidth || nz >= mHeight) continue;
            const int j = Index(nx, nz);
            if (!CellOpen(j, options, endpoints)) continue;
            // No corner cutting past a closed cell.
            if (k >= 4 &&
                (!CellOpen(Index(nx, z), options, endpoints) || !CellOpen(Index(x, nz), options, endpoints)))
                continue;
            const float step = (k >= 4 ? 1.41421356f : 1.f) * mCell * CellCost(j, options);
            if (d + step < dist[j]) {
                dist[j] = d + step;
                open.push({dist[j], j});
            }
        }
    }
    return dist;
}

float SolverPathSearch::FieldAt(const std::vector<float>& field, const glm::vec2& p) const {
    auto c = CellOf(p);
    return c ? field[Index(c->first, c->second)] : kInf;
}

std::vector<glm::vec2> SolverPathSearch::Path(const glm::vec2& from, const glm::vec2& to,
                                              const Options& options) const {
    // Walking down the distance field from the target gives the cheapest path.
    const std::vector<glm::vec2> endpoints{from, to};
    const std::vector<float> field = DistanceField(from, options, endpoints);
    auto goal = CellOf(to);
    if (!goal || !std::isfinite(field[Index(goal->first, goal->second)])) return {};
    std::vector<glm::vec2> raw{to};
    int i = Index(goal->first, goal->second);
    while (field[i] > 0.f) {
        const int x = i % mWidth, z = i / mWidth;
        // No predecessors are stored; each step takes the lowest neighbour. The value strictly
        // falls, so the walk cannot loop, and it ends at the start cell, the only one holding 0.
        int best = i;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= mWidth || nz >= mHeight) continue;
                const int j = Index(nx, nz);
                if (field[j] < field[best]) best = j;
            }
        if (best == i) return {};
        i = best;
        raw.push_back(CellCenter(i % mWidth, i / mWidth));
    }
    raw.back() = from;
    std::reverse(raw.begin(), raw.end());
    // Smooth would pull straight lines across the road and undo the middle style, so that style
    // just loses its small kinks.
    return options.middle ? Simplify(raw, kMiddleTolerance) : Smooth(raw, options);
}

std::vector<glm::vec2> SolverPathSearch::PathVia(const glm::vec2& from, const std::vector<glm::vec2>& via,
                                                 const glm::vec2& to, const Options& options) const {
    std::vector<glm::vec2> stops{from};
    stops.insert(stops.end(), via.begin(), via.end());
    stops.push_back(to);
    std::vector<glm::vec2> path;
    // Each leg is searched on its own, so the relaxed clearance also applies around via points,
    // and one failed leg empties the whole path.
    for (size_t k = 1; k < stops.size(); ++k) {
        std::vector<glm::vec2> leg = Path(stops[k - 1], stops[k], options);
        if (leg.empty()) return {};
        // A later leg begins with the stop that ended the one before, so A, V and V, B join to A,
        // V, B.
        path.insert(path.end(), path.empty() ? leg.begin() : leg.begin() + 1, leg.end());
    }
    return path;
}

std::vector<glm::vec2> SolverPathSearch::Smooth(const std::vector<glm::vec2>& raw,
                                                const Options& options) const {
    // Keeps the first and last point (they may stand in a relaxed slot) and
    // jumps to the farthest point in clear view.
    if (raw.size() <= 2) return raw;
    std::vector<glm::vec2> out{raw.front()};
    size_t i = 0;
    while (i + 1 < raw.size()) {
        // The next raw point is taken untested when no longer jump is clear, so the loop always
        // advances.
        size_t next = i + 1;
        for (size_t j = raw.size() - 1; j > i + 1; --j) {
            const glm::vec2 a = raw[i], b = raw[j];
            // The slot ends are tested from just outside them.
            const bool fromEnd = i == 0, toEnd = j + 1 == raw.size();
            // Moved up to 3 units towards the other point, out of the zone where the slot may be
            // tighter than SegmentFree accepts.
            const glm::vec2 a2 =
                fromEnd ? glm::mix(a, b, std::min(1.f, kEndpointZone / glm::distance(a, b))) : a;
            const glm::vec2 b2 =
                toEnd ? glm::mix(b, a, std::min(1.f, kEndpointZone / glm::distance(a, b))) : b;
            if ((fromEnd && toEnd && glm::distance(a, b) <= 2.f * kEndpointZone) ||
                SegmentFree(a2, b2, options)) {
                next = j;
                break;
            }
        }
        out.push_back(raw[next]);
        i = next;
    }
    return out;
}

std::vector<glm::vec2> SolverPathSearch::Simplify(const std::vector<glm::vec2>& raw, float tolerance) {
    // Douglas-Peucker: keep the farthest point off the chord while it is
    // farther than the tolerance.
    if (raw.size() <= 2) return raw;
    std::vector<bool> keep(raw.size(), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<size_t, size_t>> spans{{0, raw.size() - 1}};
    while (!spans.empty()) {
        auto [a, b] = spans.back();
        spans.pop_back();
        const glm::vec2 chord = raw[b] - raw[a];
        const float length = glm::length(chord);
        float worst = 0.f;
        size_t at = a;
        for (size_t k = a + 1; k < b; ++k) {
            const glm::vec2 d = raw[k] - raw[a];
            const float off =
                length > 1e-6f ? std::abs(chord.x * d.y - chord.y * d.x) / length : glm::length(d);
            if (off > worst) {
                worst = off;
                at = k;
            }
        }
        // With a tolerance of 0.3, the point (1, 0.2) between (0, 0) and (2, 0) is 0.2 off the
        // chord and is dropped.
        if (worst <= tolerance) continue;
        keep[at] = true;
        spans.push_back({a, at});
        spans.push_back({at, b});
    }
    std::vector<glm::vec2> out;
    for (size_t k = 0; k < raw.size(); ++k)
        if (keep[k]) out.push_back(raw[k]);
    return out;
}

std::vector<glm::vec2> SolverPathSearch::ViaPoints(float spacing, const Options& options) const {
    std::vector<glm::vec2> points;
    // A spacing of 4 with cells of 0.5 gives a stride of 8, starting at index 4. A closed sample
    // is dropped and not moved, and with no endpoints given the full clearances apply.
    const int stride = std::max(1, int(std::round(spacing / mCell)));
    for (int z = stride / 2; z < mHeight; z += stride)
        for (int x = stride / 2; x < mWidth; x += stride)
            if (CellOpen(Index(x, z), options, {})) points.push_back(CellCenter(x, z));
    return points;
}

float SolverPathSearch::Length(const std::vector<glm::vec2>& path) {
    float sum = 0.f;
    // Starting at 1 makes empty and single-point paths come out as 0.
    for (size_t i = 1; i < path.size(); ++i)
        sum += glm::distance(path[i - 1], path[i]);
    return sum;
}

}  // namespace carline
