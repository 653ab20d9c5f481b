#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace platform {

// Builds the triangles of a flat ribbon through a polyline: one quad per
// segment, round (fan) joins on the outer side of every bend and round caps
// at both ends. The ribbon lies across `normal` (the ground's up by
// default), so a path drawn on the road is a flat band seen from above.
// Repeated points are merged and straight runs add no join, so any input
// gives finite geometry.
class LineRibbon {
  public:
    struct Options {
        float startWidth = 1.f;
        float endWidth = 1.f;
        glm::vec4 startColor{1.f};
        glm::vec4 endColor{1.f};
        glm::vec3 normal{0.f, 1.f, 0.f};
        // Extra vertices per quarter turn of a join or cap; 0 gives bevelled
        // joins and square ends.
        int cornerVertices = 4;
        int capVertices = 4;
        bool loop = false;
        // Offset along the normal, to sit just above the surface.
        float lift = 0.f;
    };

    // Replaces `out`'s content with the ribbon.
    static void Build(std::span<const glm::vec3> points, const Options& options, Mesh& out);
};

}  // namespace platform
