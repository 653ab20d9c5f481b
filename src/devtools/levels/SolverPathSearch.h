#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/map/MapData.h"
#include "gameplay/map/MapGeometry.h"

namespace carline {

// A turned rectangle in the map plane: a box, a lift part, a container.
struct SolverRect {
    glm::vec2 center{0.f};
    glm::vec2 half{0.f};
    float angle = 0.f;  // radians, turning +z towards +x

    // Negative inside, the distance to the edge outside.
    float SignedDistance(const glm::vec2& p) const;
};

// Where a car may drive on one map, as a grid over the map plane: on the
// pavement with room for a car, away from boxes (and containers unless the
// car pushes them). Finds short paths between two points on it (A* over
// eight neighbours, then pulled straight between visible corners) and
// distance fields for detours through a via point.
class SolverPathSearch {
  public:
    struct Options {
        bool pushesContainers = false;  // the excavator drives into them
        std::vector<glm::vec2> avoid;   // other cars' parking bays: costly, not closed
        bool ignoreLifts = false;       // a lift's slot costs no more than the road
        // Down the middle of the lane instead of hugging the inside of corners.
        bool middle = false;
    };

    explicit SolverPathSearch(const MapData& map, float cell = 0.5f);

    // Drivable at p, ignoring the relaxed zones around a path's ends.
    bool Free(const glm::vec2& p, const Options& options) const;
    bool SegmentFree(const glm::vec2& a, const glm::vec2& b, const Options& options) const;

    // Shortest drivable path from `from` to `to`, as a polyline starting at
    // `from` and ending at `to`; empty when there is none.
    std::vector<glm::vec2> Path(const glm::vec2& from, const glm::vec2& to, const Options& options) const;
    // Through every via point in order.
    std::vector<glm::vec2> PathVia(const glm::vec2& from, const std::vector<glm::vec2>& via,
                                   const glm::vec2& to, const Options& options) const;

    // Path lengths from one point to every cell (infinity where unreachable).
    std::vector<float> DistanceField(const glm::vec2& from, const Options& options,
                                     const std::vector<glm::vec2>& endpoints) const;
    // Centres of drivable cells about `spacing` apart, for detours.
    std::vector<glm::vec2> ViaPoints(float spacing, const Options& options) const;
    // Distance-field value at a point (nearest cell).
    float FieldAt(const std::vector<float>& field, const glm::vec2& p) const;

    static float Length(const std::vector<glm::vec2>& path);

    static constexpr float kEdgeClearance = 1.3f;
    static constexpr float kObstacleClearance = 1.5f;
    // Depth of the middle of a lane: half the width of a common road.
    static constexpr float kLaneMiddle = 3.f;

  private:
    int Index(int x, int z) const { return z * mWidth + x; }
    glm::vec2 CellCenter(int x, int z) const;
    std::optional<std::pair<int, int>> CellOf(const glm::vec2& p) const;
    // Passable cell; near a path's end the car may stand closer to edges.
    bool CellOpen(int index, const Options& options, const std::vector<glm::vec2>& endpoints) const;
    float CellCost(int index, const Options& options) const;
    std::vector<glm::vec2> Smooth(const std::vector<glm::vec2>& raw, const Options& options) const;
    // Drops the cell centres that lie within `tolerance` of a straight run.
    static std::vector<glm::vec2> Simplify(const std::vector<glm::vec2>& raw, float tolerance);

    MapData mMap;  // the geometry keeps a reference to it
    MapGeometry mGeometry;
    glm::vec2 mOrigin{0.f};
    float mCell = 0.5f;
    int mWidth = 0, mHeight = 0;
    std::vector<float> mRoadDepth;    // distance inside the pavement (negative outside)
    std::vector<float> mBoxDistance;  // to the nearest box or lift part
    std::vector<float> mContainerDistance;
    std::vector<float> mLiftDistance;  // lifts can be crossed once: costly, not closed
    std::vector<SolverRect> mBoxes;
    std::vector<SolverRect> mContainers;
};

}  // namespace carline
