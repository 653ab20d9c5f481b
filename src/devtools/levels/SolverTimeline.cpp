/*
 * Models where cars are in each frame and tests their bodies for contact. The constructor turns a
 * polyline into one pose per frame, and Body makes a turned rectangle of a pose. The conflict
 * tests compare such rectangles frame by frame through Overlap; Pushed supplies the moving
 * container for one of them. At holds the last pose after the line has ended, so timelines of
 * unequal length can be compared.
 */
#include "devtools/levels/SolverTimeline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace carline {

namespace {

// The excavator's blade: a bar 1.25 ahead of its centre.
constexpr float kBladeAhead = 1.25f;
constexpr glm::vec2 kBladeHalf{1.1f, 0.4f};
constexpr float kLiftCloseDelay = 0.1f;

float AngleOf(const glm::vec2& heading) {
    // Turning +z towards +x, as the map's rotations do.
    return std::atan2(heading.x, heading.y);
}

}  // namespace

// Poses are spaced evenly along the whole line, across its corners. With a step of 1 and legs of
// 2.5 and 2, the first leg gives poses at 1 and 2, and the 0.5 left in carry puts the next ones at
// 0.5 and 1.5 of the second leg. The speed must be above zero, or the inner loop does not end.
SolverTimeline::SolverTimeline(const std::vector<glm::vec2>& path, const glm::vec2& initialHeading,
                               const glm::vec2& half, float speed)
    : mHalf(half) {
    SolverPose pose{path.empty() ? glm::vec2(0.f) : path.front(), initialHeading};
    // Pushed even for an empty path, because At needs at least one pose.
    mPoses.push_back(pose);
    const float step = speed * kStep;
    float carry = 0.f;  // distance still to go in the current frame
    for (size_t i = 1; i < path.size(); ++i) {
        const glm::vec2 d = path[i] - path[i - 1];
        const float len = glm::length(d);
        if (len < 1e-4f) continue;
        const glm::vec2 dir = d / len;
        pose.heading = dir;
        float along = carry > 0.f ? step - carry : step;
        while (along <= len) {
            pose.position = path[i - 1] + dir * along;
            mPoses.push_back(pose);
            along += step;
        }
        carry = len - (along - step);
        pose.position = path[i];
    }
    // The last partial step gets a frame of its own, so the car stops exactly at the line's end.
    if (carry > 0.f) mPoses.push_back(pose);
}

const SolverPose& SolverTimeline::At(int frame) const {
    return mPoses[size_t(std::clamp(frame, 0, Frames() - 1))];
}

SolverRect SolverTimeline::Body(int frame, float margin) const {
    const SolverPose& p = At(frame);
    return {p.position, mHalf + glm::vec2(margin), AngleOf(p.heading)};
}

// Separating axis test, after a cheap check of the enclosing circles: the rectangles are apart if
// their shadows on one of the four side directions are. Edges that just touch do not overlap: half
// sizes of 1 and centres 2 apart give 2 >= 1 + 1.
bool SolverTimeline::Overlap(const SolverRect& a, const SolverRect& b) {
    const glm::vec2 d = b.center - a.center;
    const float reach = glm::length(a.half) + glm::length(b.half);
    if (glm::dot(d, d) > reach * reach) return false;
    auto axes = [](const SolverRect& r) {
        const float c = std::cos(r.angle), s = std::sin(r.angle);
        return std::pair{glm::vec2(c, -s), glm::vec2(s, c)};
    };
    const auto [a0, a1] = axes(a);
    const auto [b0, b1] = axes(b);
    for (const glm::vec2& axis : {a0, a1, b0, b1}) {
        const float ra = a.half.x * std::abs(glm::dot(a0, axis)) + a.half.y * std::abs(glm::dot(a1, axis));
        const float rb = b.half.x * std::abs(glm::dot(b0, axis)) + b.half.y * std::abs(glm::dot(b1, axis));
        if (std::abs(glm::dot(d, axis)) >= ra + rb) return false;
    }
    return true;
}

bool SolverTimeline::Conflict(const SolverTimeline& a, const SolverTimeline& b, float margin) {
    const int frames = std::max(a.Frames(), b.Frames());
    for (int f = 0; f < frames; ++f)
        if (Overlap(a.Body(f, margin), b.Body(f, margin))) return true;
    return false;
}

bool SolverTimeline::Conflict(const SolverTimeline& car, const std::vector<SolverRect>& moving,
                              float margin) {
    // Also guards the index below, which needs a last rectangle.
    if (moving.empty()) return false;
    const int frames = std::max(car.Frames(), int(moving.size()));
    for (int f = 0; f < frames; ++f)
        if (Overlap(car.Body(f, margin), moving[size_t(std::min(f, int(moving.size()) - 1))])) return true;
    return false;
}

std::vector<SolverRect> SolverTimeline::Pushed(const SolverTimeline& excavator, const SolverRect& container,
                                               int frames) {
    std::vector<SolverRect> out;
    SolverRect box = container;
    for (int f = 0; f < frames; ++f) {
        // Frame 0 has no earlier pose to measure a move from, and after the excavator's last frame
        // the container stays put. It is shifted but keeps its angle.
        if (f > 0 && f < excavator.Frames()) {
            const SolverPose& p = excavator.At(f);
            const SolverRect blade{p.position + p.heading * kBladeAhead, kBladeHalf, AngleOf(p.heading)};
            if (Overlap(blade, box)) {
                // Pushed ahead of the blade along the excavator's way.
                const glm::vec2 moved = p.position - excavator.At(f - 1).position;
                box.center += p.heading * std::max(0.f, glm::dot(moved, p.heading));
            }
        }
        out.push_back(box);
    }
    return out;
}

bool SolverTimeline::LiftConflict(const std::vector<const SolverTimeline*>& cars, const SolverRect& part) {
    std::vector<std::pair<int, int>> visits;  // frames a car is on the part
    for (const SolverTimeline* car : cars) {
        int in = -1;
        for (int f = 0; f < car->Frames(); ++f) {
            const bool on = Overlap(car->Body(f, 0.f), part);
            if (on && in < 0) in = f;
            if (!on && in >= 0) {
                visits.push_back({in, f});
                in = -1;
            }
        }
        // Parked on the lift: it never closes behind this car.
        if (in >= 0) visits.push_back({in, 1 << 30});
    }
    // Sorted by entry, so each gap runs from the latest exit so far. Visits {10, 40}, {42, 70} and
    // {90, 95} pass the first gap of 2 frames, but the 20 frames after 70 are 0.33 s, a conflict.
    std::sort(visits.begin(), visits.end());
    int lastOut = -1;
    for (const auto& [in, out] : visits) {
        if (lastOut >= 0 && float(in - lastOut) * kStep > kLiftCloseDelay) return true;
        lastOut = std::max(lastOut, out);
    }
    return false;
}

}  // namespace carline
