#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/map/MapData.h"

namespace platform {
class Mesh;
}

namespace carline {

// One piece of pavement in the map plane. Roads are chains of capsules (so
// joints are round), areas and bridges are turned rectangles, roundabouts
// are rings.
struct PavedShape {
    enum class Kind { Capsule, Rect, Ring };
    Kind kind = Kind::Capsule;
    glm::vec2 a{0.f}, b{0.f};        // capsule ends
    float half = 3.f;                // capsule half width
    glm::vec2 center{0.f};           // rect, ring
    glm::vec2 halfSize{1.f};         // rect
    float angle = 0.f;               // rect, radians about y
    float inner = 0.f, outer = 0.f;  // ring radii
    int group = -1;                  // shapes of one road share a group
    bool centerLine = false;
    bool bridge = false;
    std::string item;  // "roads[2]" etc., for messages
};

// A short straight piece of an outline.
struct OutlinePiece {
    glm::vec2 a{0.f}, b{0.f};
};

// The plane geometry of a map: where the pavement is, its outline, and the
// meshes of road, markings, curbs, terrain and water built from it.
class MapGeometry {
  public:
    explicit MapGeometry(const MapData& map);

    const std::vector<PavedShape>& Shapes() const { return mShapes; }
    // Negative inside the pavement, the distance to its edge outside.
    float SignedDistance(const glm::vec2& p) const;
    static float SignedDistance(const PavedShape& s, const glm::vec2& p);
    bool InHole(const glm::vec2& p) const;
    const MapHole* HoleAt(const glm::vec2& p) const;

    // The outline of the union of all shapes, moved `inset` inwards, as
    // pieces of about `step` length.
    std::vector<OutlinePiece> Outline(float inset, float step = 0.5f) const;

    // Asphalt top, and the curbs unless left out (vertex coloured).
    std::shared_ptr<platform::Mesh> RoadMesh(bool curbs = true) const;
    // White edge lines and dashed centre lines, just above the road.
    std::shared_ptr<platform::Mesh> MarkingMesh() const;
    // Green top, earth sides, hole walls (vertex coloured).
    std::shared_ptr<platform::Mesh> TerrainMesh() const;
    // Water surfaces and chasm floors.
    std::shared_ptr<platform::Mesh> HoleMesh() const;
    // Bridge railings and pillars, roundabout islands.
    std::shared_ptr<platform::Mesh> StructureMesh() const;
    // Vertical quads along the pavement's outline, for the edge walls.
    std::shared_ptr<platform::Mesh> BoundaryMesh(float bottom, float top) const;

    // Triangles of the top of a mesh for a collider.
    static void Triangles(const platform::Mesh& mesh, std::vector<glm::vec3>& vertices,
                          std::vector<uint32_t>& indices);

  private:
    // Closed outlines of one shape, `inset` inwards, sampled every `step`.
    static std::vector<std::vector<glm::vec2>> Loops(const PavedShape& s, float inset, float step);

    const MapData& mMap;
    std::vector<PavedShape> mShapes;
};

}  // namespace carline
