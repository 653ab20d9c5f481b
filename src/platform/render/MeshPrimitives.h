#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace platform {

// Procedural shapes for the toy-like world, centred on the origin with y up.
// Sizes are full extents; normals face outwards; uvs run 0..1 per face.
class MeshPrimitives {
  public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.f));
    // A box with rounded edges and corners (bevel radius, arc segments).
    static std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size = glm::vec3(1.f), float radius = 0.1f,
                                            int segments = 3);
    // Along y; a different top radius makes a cone or frustum.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24,
                                          float topRadius = -1.f);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along y, `height` including both caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 24,
                                         int capRings = 8);
    // In the xz plane, facing up.
    static std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(1.f), int subdivisions = 1);
    // In the xy plane, facing -z (towards a camera that looks along +z).
    static std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.f));
    // A ramp: full height at +z, zero height at -z.
    static std::shared_ptr<Mesh> Wedge(const glm::vec3& size = glm::vec3(1.f));

    // A shape with default proportions by name: "box", "roundedBox",
    // "cylinder", "cone", "sphere", "capsule", "plane", "quad", "wedge";
    // null for an unknown name.
    static std::shared_ptr<Mesh> ByName(std::string_view name);
};

}  // namespace platform
