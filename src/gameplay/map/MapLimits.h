#pragma once

#include <cstddef>

namespace carline {

// What a map file may hold. The authored maps stay far inside these; they
// exist so that a damaged or hostile file is refused by the content check
// and the loader alike instead of building something that cannot be
// played (or exhausts memory on the way). docs/map-format.md lists them.
struct MapLimits {
    // Every plane coordinate (terrain corners, positions, points, centres).
    static constexpr float kMaxCoordinate = 200.f;
    // Counts per section.
    static constexpr size_t kMaxCars = 12;  // start points, and as many end points
    static constexpr size_t kMaxRoads = 64;
    static constexpr size_t kMinRoadPoints = 2;
    static constexpr size_t kMaxRoadPoints = 64;
    static constexpr size_t kMaxAreas = 32;
    static constexpr size_t kMaxRoundabouts = 8;
    static constexpr size_t kMaxBridges = 16;
    static constexpr size_t kMaxHoles = 16;
    static constexpr size_t kMaxBoxes = 32;
    static constexpr size_t kMaxLifts = 8;
    static constexpr size_t kMaxLiftParts = 8;
    static constexpr size_t kMaxContainers = 8;
    static constexpr size_t kMaxPickups = 32;
    static constexpr size_t kMaxScenery = 128;
    // All items of a map together (road points included).
    static constexpr size_t kMaxItems = 1024;
    // Sizes in world units.
    static constexpr float kMinWidth = 2.f;  // roads, ring roads, bridges: a car must fit
    static constexpr float kMaxWidth = 20.f;
    static constexpr float kMaxRoundaboutRadius = 40.f;
    static constexpr float kMaxBridgeLength = 100.f;
    static constexpr float kMaxAreaSize = 100.f;
    static constexpr float kMaxHoleSize = 200.f;
    static constexpr float kMaxObstacleSize = 20.f;  // boxes, lift parts, containers: every side
    static constexpr float kMaxLiftOffset = 20.f;
    static constexpr float kMaxSceneryScale = 5.f;
    // Turns in degrees.
    static constexpr float kMaxRotation = 3600.f;
};

}  // namespace carline
