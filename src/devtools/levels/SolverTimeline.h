#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "devtools/levels/SolverPathSearch.h"

namespace carline {

// A car's place and heading in one frame.
struct SolverPose {
    glm::vec2 position{0.f};
    glm::vec2 heading{0.f, 1.f};
};

// Where a car is in every frame once all cars are released together: it
// drives its polyline at the game's speed from frame 0 and then stays where
// the line ended. A quick model for sorting out candidate paths before the
// game's own simulation judges them.
class SolverTimeline {
  public:
    static constexpr float kStep = 1.f / 60.f;
    // Half width and half length of a car's body, and of the white car's.
    static constexpr glm::vec2 kCarHalf{0.95f, 1.75f};
    static constexpr glm::vec2 kLongCarHalf{0.95f, 1.98f};

    SolverTimeline(const std::vector<glm::vec2>& path, const glm::vec2& initialHeading, const glm::vec2& half,
                   float speed);

    int Frames() const { return int(mPoses.size()); }
    const SolverPose& At(int frame) const;
    const glm::vec2& Half() const { return mHalf; }
    SolverRect Body(int frame, float margin) const;

    static bool Overlap(const SolverRect& a, const SolverRect& b);
    // Two cars touch in some frame (with `margin` around each body).
    static bool Conflict(const SolverTimeline& a, const SolverTimeline& b, float margin);
    // A car touches a rectangle that moves frame by frame (the last one stays).
    static bool Conflict(const SolverTimeline& car, const std::vector<SolverRect>& moving, float margin);
    // The container in every frame as the excavator's blade pushes it.
    static std::vector<SolverRect> Pushed(const SolverTimeline& excavator, const SolverRect& container,
                                          int frames);
    // A lift closes 0.1 s after the last car left it: a car that arrives
    // later than that is thrown.
    static bool LiftConflict(const std::vector<const SolverTimeline*>& cars, const SolverRect& part);

  private:
    std::vector<SolverPose> mPoses;
    glm::vec2 mHalf;
};

}  // namespace carline
