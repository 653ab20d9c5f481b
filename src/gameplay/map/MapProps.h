#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

namespace platform {
class Mesh;
}

namespace carline {

// The procedural meshes of the things placed on a map: pick-ups,
// obstacles and the markings of start and end points. Each is built around
// its object's origin (y up) with vertex colours, to be drawn with a white
// material.
class MapProps {
  public:
    // Colour of a car colour name ("red", ...); grey for other names.
    static glm::vec4 CarColor(std::string_view name);

    // A gold coin standing on its rim, centred on the origin.
    static std::shared_ptr<platform::Mesh> Coin();
    // A golden key standing upright, centred on the origin.
    static std::shared_ptr<platform::Mesh> Key();
    // A corrugated shipping container of `size` (centred on the origin).
    static std::shared_ptr<platform::Mesh> Container(const glm::vec3& size, std::string_view color);
    // Fixed obstacles standing on y = 0: "barrier", "crates", "cones".
    static std::shared_ptr<platform::Mesh> Obstacle(std::string_view kind, const glm::vec3& size);
    // A lift barrier: a red and white striped bar on posts, standing on y = 0.
    static std::shared_ptr<platform::Mesh> LiftBar(const glm::vec2& size);
    // Yellow and black hazard stripes on the road, in the xz plane.
    static std::shared_ptr<platform::Mesh> HazardStripes(const glm::vec2& size);
    // A parking bay in the car's colour with a white frame and a "P", in the xz plane.
    static std::shared_ptr<platform::Mesh> ParkingBay(const glm::vec2& size, const glm::vec4& color);
    // The start slot: white corner marks, in the xz plane.
    static std::shared_ptr<platform::Mesh> StartSlot(const glm::vec2& size);
    // The touch marker: a ring and an arrow pointing +z, in the xz plane.
    static std::shared_ptr<platform::Mesh> StartMarker(const glm::vec4& color);
    // A soft glowing ring for a parked car.
    static std::shared_ptr<platform::Mesh> GlowRing(float radius, const glm::vec4& color);
};

}  // namespace carline
