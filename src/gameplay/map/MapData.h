#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/json/JsonBind.h"

namespace carline {

// The authored content of one map file, "Map/Map_<n>" (assets/Map/Map_<n>.json).
// Plane positions are [x, z] in world units; the road surface lies at
// MapData::kRoadHeight. Every item carries an "id" so that problems can be
// named. docs/map-format.md describes the format for level authors.

// A road: a polyline of centre points with one width; its ends are rounded
// off so that segments meeting at a joint leave no gap.
struct MapRoad {
    std::string id;
    std::vector<glm::vec2> points;
    float width = 6.f;
    // White dashed centre line (for two-lane roads).
    bool centerLine = true;
};
CL_JSON_FIELDS(MapRoad, id, points, width, centerLine)

// A rectangular paved area: a parking lot, a crossroads or a square.
struct MapArea {
    std::string id;
    std::string kind = "lot";  // "lot", "crossroad", "square"
    glm::vec2 center{0.f};
    glm::vec2 size{10.f, 10.f};
    float rotation = 0.f;  // degrees about y
};
CL_JSON_FIELDS(MapArea, id, kind, center, size, rotation)

// A ring road around a green island.
struct MapRoundabout {
    std::string id;
    glm::vec2 center{0.f};
    float radius = 8.f;  // to the middle of the ring road
    float width = 6.f;
};
CL_JSON_FIELDS(MapRoundabout, id, center, radius, width)

// A road deck over a gap (water or chasm), from one bank to the other.
struct MapBridge {
    std::string id;
    glm::vec2 from{0.f};
    glm::vec2 to{0.f};
    float width = 6.f;
};
CL_JSON_FIELDS(MapBridge, id, from, to, width)

// A hole in the terrain: water or a chasm. Roads may only cross it on a bridge.
struct MapHole {
    std::string id;
    std::string kind = "water";  // "water", "chasm"
    glm::vec2 center{0.f};
    glm::vec2 size{8.f, 8.f};
};
CL_JSON_FIELDS(MapHole, id, kind, center, size)

// The ground around the roads: a rectangle with holes.
struct MapTerrain {
    glm::vec2 min{-30.f, -40.f};
    glm::vec2 max{30.f, 40.f};
    std::vector<MapHole> holes;
};
CL_JSON_FIELDS(MapTerrain, min, max, holes)

// A start or end point. Start i pairs with end i.
struct MapPoint {
    std::string id;
    std::string color;  // "red", "yellow", "blue", "green", "white", "black", "excavator"
    glm::vec2 position{0.f};
    std::string heading = "up";  // "up" (+z), "down", "left", "right"
};
CL_JSON_FIELDS(MapPoint, id, color, position, heading)

// A fixed obstacle (road barrier, crate stack, cones).
struct MapBox {
    std::string id;
    std::string kind = "barrier";  // "barrier", "crates", "cones"
    glm::vec2 position{0.f};
    glm::vec3 size{4.f, 1.2f, 1.f};  // x, height, z
    float rotation = 0.f;
};
CL_JSON_FIELDS(MapBox, id, kind, position, size, rotation)

// One part of a lift obstacle: a striped bar, relative to the lift.
struct MapLiftPart {
    glm::vec2 offset{0.f};
    glm::vec2 size{5.f, 0.8f};  // x, z
};
CL_JSON_FIELDS(MapLiftPart, offset, size)

struct MapLift {
    std::string id;
    glm::vec2 position{0.f};
    float rotation = 0.f;
    std::vector<MapLiftPart> parts;
};
CL_JSON_FIELDS(MapLift, id, position, rotation, parts)

// A movable shipping container.
struct MapContainer {
    std::string id;
    glm::vec2 position{0.f};
    float rotation = 0.f;
    glm::vec3 size{2.4f, 2.4f, 5.f};
    std::string color = "orange";  // "orange", "blue", "red", "green", "grey"
};
CL_JSON_FIELDS(MapContainer, id, position, rotation, size, color)

// A coin or a key on the road.
struct MapPickup {
    std::string id;
    std::string type = "coin";  // "coin", "key"
    glm::vec2 position{0.f};
    float rotation = 0.f;  // initial spin angle, degrees
};
CL_JSON_FIELDS(MapPickup, id, type, position, rotation)

// Decoration on the terrain.
struct MapScenery {
    std::string id;
    std::string kind = "tree";  // "tree", "pine", "bush", "rock", "house", "flowers", "lamp"
    glm::vec2 position{0.f};
    float rotation = 0.f;
    float scale = 1.f;
    std::string color;  // optional tint name for houses: "red", "blue", "yellow", "white"
};
CL_JSON_FIELDS(MapScenery, id, kind, position, rotation, scale, color)

struct MapData {
    static constexpr float kRoadHeight = 2.0f;
    static constexpr float kTerrainHeight = 1.85f;
    // Foot of the board's earth sides.
    static constexpr float kBoardBottom = -1.5f;

    int version = 1;
    std::string name;
    MapTerrain terrain;
    std::vector<MapRoad> roads;
    std::vector<MapArea> areas;
    std::vector<MapRoundabout> roundabouts;
    std::vector<MapBridge> bridges;
    std::vector<MapPoint> starts;
    std::vector<MapPoint> ends;
    std::vector<MapBox> boxes;
    std::vector<MapLift> lifts;
    std::vector<MapContainer> containers;
    std::vector<MapPickup> pickups;
    std::vector<MapScenery> scenery;
};
CL_JSON_FIELDS(MapData, version, name, terrain, roads, areas, roundabouts, bridges, starts, ends, boxes,
               lifts, containers, pickups, scenery)

}  // namespace carline
