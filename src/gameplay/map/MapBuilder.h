#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "gameplay/map/MapData.h"
#include "gameplay/map/MapValidation.h"
#include "gameplay/support/GameTypes.h"

namespace platform {
class Camera;
class GameObject;
class LayerRegistry;
class Resources;
class Scene;
struct Screen;
}  // namespace platform

namespace carline {

// "up", "down", "left", "right" as a heading; empty for other words.
std::optional<EDirection> ParseHeading(std::string_view heading);

// Plane rectangle of a map: everything that should be in view.
struct MapBounds {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
};

// Turns a map file into the level's object tree: the road on "Ground", the
// terrain on "Background", invisible edge walls on "Boundary", start and end
// points, obstacles, pick-ups and scenery, all under a root that carries
// UMap. A broken map is reported, never half-built.
class MapBuilder {
  public:
    // "Map/Map_<n>".
    static std::string ResourcePath(int mapNumber);

    // Loads, validates and builds map `mapNumber` into `scene`. Null, with an
    // error in the engine's log naming the file and the item, when the file
    // is missing, does not parse or fails validation.
    static platform::GameObject* Instantiate(int mapNumber, platform::Scene& scene);

    // Reads a map file; parse and field errors land in `validation`.
    static std::optional<MapData> Load(platform::Resources& resources, std::string_view path,
                                       MapValidation& validation);
    static std::optional<MapData> Parse(std::string_view text, std::string_view file,
                                        MapValidation& validation);

    // Content checks: unknown colours, headings and kinds, unpaired points,
    // points off the road, obstacles overlapping each other or a point,
    // roads over holes without a bridge, items outside the terrain, ...
    static MapValidation Validate(const MapData& map, std::string_view file);

    // Builds an already validated map.
    static platform::GameObject* Build(const MapData& map, std::string_view name, platform::Scene& scene);

    static MapBounds Bounds(const MapData& map);

    // A fixed camera from above at an angle, framing the map's road network
    // and points inside the screen's safe area (portrait).
    static void FitCamera(platform::Camera& camera, const MapData& map, const platform::Screen& screen);
    static void FitCamera(platform::Camera& camera, const MapBounds& bounds, const platform::Screen& screen);

    // Layers of the map: the excavator's pushing body ("ExcavatorPush")
    // meets only the movable obstacles.
    static void ConfigureLayers(platform::LayerRegistry& layers);

    static constexpr float kCameraPitch = 60.f;
    // The level HUD's bands above and below the board, in its canvas units
    // (1080 across the screen). On a 9:16 screen the board's far corners
    // pass beside the fuel gauge; on a wider one they reach under it, so
    // the top band grows to the gauge's foot by 3:4.
    static constexpr float kHudTopBand = 249.6f;
    static constexpr float kHudTopBandWide = 290.f;
    static constexpr float kHudBottomBand = 297.6f;
    static constexpr float kHudReferenceWidth = 1080.f;
};

}  // namespace carline
