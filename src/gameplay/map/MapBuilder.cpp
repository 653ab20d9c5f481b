/*
 * Turns a map file into scene objects and places the camera that shows them. Load and Parse
 * produce the plain map data, Instantiate validates it, and Build creates the object tree, with
 * one helper for each kind of item. The helpers register starts, ends, obstacles and pick-ups with
 * the UMap on the root, through which the level reaches them. FitCamera is independent of the
 * built objects: it works from the rectangle that Bounds derives from the data.
 */
#include "gameplay/map/MapBuilder.h"

#include <algorithm>
#include <cmath>

#include "gameplay/map/BoxObstacle.h"
#include "gameplay/map/ContainerObstacle.h"
#include "gameplay/map/Currency.h"
#include "gameplay/map/Lift.h"
#include "gameplay/map/LiftObstacle.h"
#include "gameplay/map/MapGeometry.h"
#include "gameplay/map/MapProps.h"
#include "gameplay/map/PointEnd.h"
#include "gameplay/map/PointStart.h"
#include "gameplay/map/UMap.h"
#include "gameplay/support/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace carline {

namespace {

using platform::GameObject;

constexpr float kRoad = MapData::kRoadHeight;
// Start slot and parking bay footprint (x, z).
constexpr glm::vec2 kSlotSize{3.4f, 5.4f};

// Physics layers the map uses; added when a test engine lacks them.
struct Layers {
    // Layer indices looked up once for each build. Members are initialised in the order declared
    // here, which is also the order in which absent layers are added.
    int def, start, end, ground, background, boundary, obstacles;
    explicit Layers(platform::Engine& e)
        : def(e.Layers().GetOrAdd("Default")),
          start(e.Layers().GetOrAdd("Start")),
          end(e.Layers().GetOrAdd("End")),
          ground(e.Layers().GetOrAdd("Ground")),
          background(e.Layers().GetOrAdd("Background")),
          boundary(e.Layers().GetOrAdd("Boundary")),
          obstacles(e.Layers().GetOrAdd("RigidbodyObs")) {}
};

// Degrees about the vertical axis. "up" and unknown words both give 0, which matches the edir_up
// that BuildStart falls back to.
float HeadingYaw(std::string_view heading) {
    if (heading == "right") return 90.f;
    if (heading == "down") return 180.f;
    if (heading == "left") return -90.f;
    return 0.f;
}

// An unknown colour name becomes ect_null and does not stop the build.
EColorType ColorOf(std::string_view name) {
    return ColorFromShortName(name).value_or(EColorType::ect_null);
}

// Position and yaw (in degrees) are relative to the parent. The layer is given for each object, so
// a trigger can sit on its own layer beneath a parent on "Default".
GameObject& Child(platform::Scene& scene, GameObject& parent, std::string name, int layer,
                  const glm::vec3& position = glm::vec3(0.f), float yaw = 0.f) {
    GameObject& g = scene.CreateObject(std::move(name), &parent);
    g.SetLayer(layer);
    g.GetTransform().SetLocalPosition(position);
    if (yaw != 0.f) g.GetTransform().SetLocalEulerAngles({0.f, yaw, 0.f});
    return g;
}

// Callers go on to change what they get (BuildPickup sets emissive, Build sets the shading), so
// the material must not be shared between renderers. Depth offsets grow with what lies on top: 0
// for the road, 1 for paint on it, 2 for markers and glows over the paint.
std::shared_ptr<platform::Material> Surface(int depthOffset = 0) {
    auto m = platform::Material::Make(glm::vec4(1.f));
    m->depthOffset = depthOffset;
    return m;
}

platform::MeshRenderer& Renderer(GameObject& g, std::shared_ptr<platform::Mesh> mesh,
                                 std::shared_ptr<platform::Material> material, bool castShadows = true) {
    auto& r = g.AddComponent<platform::MeshRenderer>();
    r.SetMesh(std::move(mesh));
    r.SetMaterial(std::move(material));
    r.castShadows = castShadows;
    return r;
}

platform::BoxCollider& Box(GameObject& g, const glm::vec3& size, const glm::vec3& center, bool trigger) {
    auto& c = g.AddComponent<platform::BoxCollider>();
    c.SetSize(size);
    c.SetCenter(center);
    c.SetTrigger(trigger);
    return c;
}

// Copies the triangles out of the mesh and moves them into the collider. The mesh is needed only
// during the call, which lets Build pass a temporary one.
void StaticMesh(GameObject& g, const platform::Mesh& mesh, bool trigger) {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    MapGeometry::Triangles(mesh, vertices, indices);
    auto& c = g.AddComponent<platform::MeshCollider>();
    c.SetMesh(std::move(vertices), std::move(indices));
    c.SetTrigger(trigger);
}

// Sparkles rising from a ring: the start invitation and the parking glow.
platform::ParticleSystem& Sparkles(GameObject& g, const glm::vec4& color, float radius, float rate) {
    auto& p = g.AddComponent<platform::ParticleSystem>();
    p.main.duration = 1.f;
    p.main.looping = true;
    p.main.startLifetime = platform::MinMax(0.7f, 1.1f);
    p.main.startSpeed = platform::MinMax(1.2f, 2.2f);
    p.main.startSize = platform::MinMax(0.25f, 0.45f);
    // Moves the colour 35 percent towards white: pure red (1, 0, 0) becomes (1, 0.35, 0.35).
    p.main.startColor =
        platform::ColorRange(glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.f), 0.35f), 0.9f));
    // Leaves ample room: the highest rate used here, 20 per second, with a lifetime of at most 1.1
    // s keeps about 22 particles alive.
    p.main.maxParticles = 64;
    p.emission.rateOverTime = platform::MinMax(rate);
    p.shape.type = platform::ParticleShape::Circle;
    p.shape.radius = radius;
    p.shape.radiusThickness = 0.f;
    p.shape.angle = 0.f;
    // Pairs of time and alpha: a particle fades in over the first fifth of its life and then out
    // until its end.
    p.colorOverLifetime.alphas = {{0.f, 0.f}, {0.2f, 1.f}, {1.f, 0.f}};
    return p;
}

// The parent object carries position and heading, so the trigger, slot, marker and particles below
// it are all laid out as if facing "up". PointStart receives pointers to the marker and the
// particles to control them later.
void BuildStart(platform::Scene& scene, GameObject& parent, const Layers& L, const MapPoint& p, size_t i,
                UMap& map) {
    const glm::vec4 color = MapProps::CarColor(p.color);
    GameObject& g = Child(scene, parent, "PointStart_" + std::to_string(i) + "_" + p.color, L.def,
                          {p.position.x, kRoad, p.position.y}, HeadingYaw(p.heading));
    auto& ps = g.AddComponent<PointStart>();
    ps.SetColorType(ColorOf(p.color));
    ps.SetDirection(ParseHeading(p.heading).value_or(EDirection::edir_up));

    GameObject& collider = Child(scene, g, "Collider", L.start);
    // The trigger covers the slot's footprint from 0.2 below the road to 2.2 above it.
    Box(collider, {kSlotSize.x, 2.4f, kSlotSize.y}, {0.f, 1.f, 0.f}, true);

    // The small lift above the road and the depth offset keep the paint from flickering against
    // the surface. The marker sits higher again, at 0.02, over the slot.
    GameObject& slot = Child(scene, g, "Slot", L.def, {0.f, 0.012f, 0.f});
    Renderer(slot, MapProps::StartSlot(kSlotSize), Surface(1), false);

    GameObject& marker = Child(scene, g, "ClickObj", L.def, {0.f, 0.02f, 0.f});
    auto markerMat = platform::Material::Make(glm::vec4(1.f, 1.f, 1.f, 0.9f), platform::Shading::Unlit,
                                              platform::BlendMode::Alpha);
    markerMat->depthOffset = 2;
    Renderer(marker, MapProps::StartMarker(color), markerMat, false);
    ps.SetClickObj(&marker);

    GameObject& holder = Child(scene, g, "ParticleRoot", L.def);
    GameObject& particle = Child(scene, holder, "Particle", L.def, {0.f, 0.1f, 0.f});
    ps.SetParticle(&Sparkles(particle, color, 2.4f, 14.f));
    map.AddPointStart(&ps);
}

// Laid out like a start point, with a trigger on the layer "End" that reaches from the road's
// surface to 1 above it.
void BuildEnd(platform::Scene& scene, GameObject& parent, const Layers& L, const MapPoint& p, size_t i,
              UMap& map) {
    const glm::vec4 color = MapProps::CarColor(p.color);
    GameObject& g = Child(scene, parent, "PointEnd_" + std::to_string(i) + "_" + p.color, L.def,
                          {p.position.x, kRoad, p.position.y}, HeadingYaw(p.heading));
    auto& pe = g.AddComponent<PointEnd>();
    pe.SetColorType(ColorOf(p.color));

    GameObject& collider = Child(scene, g, "Collider", L.end);
    Box(collider, {kSlotSize.x, 1.f, kSlotSize.y}, {0.f, 0.5f, 0.f}, true);

    GameObject& plane = Child(scene, g, "Plane", L.def, {0.f, 0.012f, 0.f});
    Renderer(plane, MapProps::ParkingBay(kSlotSize, color), Surface(1), false);

    GameObject& fx = Child(scene, g, "AchieveFx", L.def, {0.f, 0.03f, 0.f});
    auto glow =
        platform::Material::Make(glm::vec4(1.f), platform::Shading::Unlit, platform::BlendMode::Additive);
    glow->depthOffset = 2;
    Renderer(fx, MapProps::GlowRing(3.1f, glm::vec4(glm::vec3(color), 1.f)), glow, false);
    Sparkles(fx, color, 2.8f, 20.f);
    // The effect is built in full but starts hidden; PointEnd gets a pointer to it below.
    fx.SetActive(false);
    pe.SetAchieveFx(&fx);
    map.AddPointEnd(&pe);
}

void BuildBox(platform::Scene& scene, GameObject& parent, const Layers& L, const MapBox& b, UMap& map) {
    GameObject& g =
        Child(scene, parent, "Box_" + b.id, L.def, {b.position.x, kRoad, b.position.y}, b.rotation);
    // The object's origin lies on the road, so the box is raised by half its height: a size.y of 2
    // spans 0 to 2.
    Box(g, b.size, {0.f, b.size.y * 0.5f, 0.f}, false);
    map.AddBoxObstacle(&g.AddComponent<BoxObstacle>());
    GameObject& model = Child(scene, g, "Model", L.def);
    Renderer(model, MapProps::Obstacle(b.kind, b.size), Surface());
}

void BuildLift(platform::Scene& scene, GameObject& root, GameObject& parent, const Layers& L,
               const MapLift& l, UMap& map) {
    // Placed on the map root's plane: its local height is what rises and sinks.
    GameObject& g =
        Child(scene, parent, "Lift_" + l.id, L.def, {l.position.x, 0.f, l.position.y}, l.rotation);
    auto& lift = g.AddComponent<LiftObstacle>();
    for (size_t k = 0; k < l.parts.size(); ++k) {
        const MapLiftPart& part = l.parts[k];
        GameObject& pg =
            Child(scene, g, "Part_" + std::to_string(k), L.def, {part.offset.x, 0.f, part.offset.y});
        // Tall enough to reach a car on the road while sunk, and to stop it once raised.
        auto& c = Box(pg, {part.size.x, 5.5f, part.size.y}, {0.f, kRoad + 2.25f, 0.f}, true);
        auto& lp = pg.AddComponent<Lift>();
        // Set explicitly, so Lift::Awake keeps this collider and does not look for one.
        lp.SetCollider(&c);
        lift.AddLift(&lp);
        GameObject& bar = Child(scene, pg, "Bar", L.def, {0.f, kRoad, 0.f});
        Renderer(bar, MapProps::LiftBar(part.size), Surface());
        // The slot in the road shows where the barrier will come up.
        const float yaw = glm::radians(l.rotation);
        // The mark hangs on the map root so that it stays on the road while the lift moves. It
        // therefore does not inherit the lift's rotation, and the offset is turned by hand: at 90
        // degrees an offset of (2, 0) becomes (0, -2).
        const glm::vec2 off(part.offset.x * std::cos(yaw) + part.offset.y * std::sin(yaw),
                            -part.offset.x * std::sin(yaw) + part.offset.y * std::cos(yaw));
        GameObject& mark = Child(scene, root, "LiftMark_" + l.id + "_" + std::to_string(k), L.def,
                                 {l.position.x + off.x, kRoad + 0.012f, l.position.y + off.y}, l.rotation);
        // The stripes are at least 0.6 deep, so a part only 0.2 deep still gets a visible mark.
        Renderer(mark, MapProps::HazardStripes({part.size.x, std::max(part.size.y, 0.6f)}), Surface(1),
                 false);
    }
    const glm::vec3 p = g.GetTransform().LocalPosition();
    // Sinks the whole group after the parts were placed at height 0. Each trigger spans kRoad -
    // 0.5 to kRoad + 5 in the lift's space, so sunk by 4.5 it still reaches 0.5 above the road,
    // where a car can enter it.
    g.GetTransform().SetLocalPosition({p.x, -4.5f, p.z});
    map.AddLiftObstacle(&lift);
}

void BuildContainer(platform::Scene& scene, GameObject& parent, const Layers& L, const MapContainer& c,
                    const MapTerrain& terrain, UMap& map) {
    // The origin is the container's centre, hence half the height, plus a gap of 0.02 so that it
    // does not start out overlapping the road.
    const glm::vec3 pos(c.position.x, kRoad + c.size.y * 0.5f + 0.02f, c.position.y);
    GameObject& g = Child(scene, parent, "Container_" + c.id, L.obstacles, pos, c.rotation);
    auto& body = g.AddComponent<platform::Rigidbody>();
    body.SetMass(4.f);
    body.SetDrag(0.6f);
    body.SetAngularDrag(0.8f);
    Box(g, c.size, glm::vec3(0.f), false);
    auto& co = g.AddComponent<ContainerObstacle>();
    co.SetRigidbody(&body);
    // The same position and rotation the object was created with, so a reset returns it exactly
    // here.
    co.SetInitPose(pos, {0.f, c.rotation, 0.f});
    // Half its narrow side in from the edge, so it never tips over it.
    const float inset = std::min(c.size.x, c.size.z) * 0.5f;
    // With an edge at -20 and a narrow side of 2.4 the limit is -18.8. A container authored nearer
    // the edge, say at -19, widens the limit to its own position, so it is not moved on the first
    // update. This also keeps min at or below max, which the clamp in ContainerObstacle::Update
    // needs.
    co.SetBoard(glm::min(terrain.min + inset, c.position), glm::max(terrain.max - inset, c.position));
    map.AddContainerObstacle(&co);
    GameObject& model = Child(scene, g, "Model", L.obstacles);
    Renderer(model, MapProps::Container(c.size, c.color), Surface());
}

void BuildPickup(platform::Scene& scene, GameObject& parent, const Layers& L, const MapPickup& p, UMap& map) {
    // Every type other than "key" is built as a coin.
    const bool key = p.type == "key";
    GameObject& g = Child(scene, parent, (key ? "Key_" : "Coin_") + p.id, L.def,
                          {p.position.x, kRoad + 1.2f, p.position.y});
    // The trigger is centred 1.2 above the road and 2.2 high, so it spans 0.1 to 2.3 above the
    // surface.
    Box(g, {1.8f, 2.2f, 1.8f}, glm::vec3(0.f), true);
    auto& cur = g.AddComponent<Currency>();
    // Type and angles have to be in place before Currency::Awake runs, because it reads both; with
    // the default type a key would get no glow.
    cur.SetType(key ? ECurrencyType::ect_key : ECurrencyType::ect_coin);
    cur.SetInitQuaEuler({0.f, p.rotation, 0.f});
    map.AddCurrency(&cur);
    GameObject& model = Child(scene, g, "Model", L.def);
    auto mat = Surface();
    mat->emissive = glm::vec3(0.25f, 0.17f, 0.f);
    Renderer(model, key ? MapProps::Key() : MapProps::Coin(), mat);
}

// Scenery is purely visual: it gets no collider and is not registered with the UMap.
void BuildScenery(platform::Scene& scene, GameObject& parent, const Layers& L, const MapScenery& s) {
    GameObject& g = Child(scene, parent, "Scenery_" + s.id, L.def,
                          {s.position.x, MapData::kTerrainHeight, s.position.y}, s.rotation);
    g.GetTransform().SetLocalScale(glm::vec3(s.scale));
    auto& r = g.AddComponent<platform::MeshRenderer>();
    std::string model = "Models/Scenery/" + s.kind;
    // The colour counts only for houses: "house" with "red" asks for Models/Scenery/house_red,
    // while other kinds ignore it.
    if (s.kind == "house" && !s.color.empty()) model += "_" + s.color;
    r.SetMeshName(model);
}

}  // namespace

// The match is exact and in lower case; other text gives no value, so the caller chooses the
// fallback.
std::optional<EDirection> ParseHeading(std::string_view heading) {
    if (heading == "up") return EDirection::edir_up;
    if (heading == "down") return EDirection::edir_down;
    if (heading == "left") return EDirection::edir_left;
    if (heading == "right") return EDirection::edir_right;
    return std::nullopt;
}

// Lets the layer "ExcavatorPush" touch "RigidbodyObs" and nothing else, not even itself. The loop
// runs over every possible index, so layers registered later are covered too. Repeating it for
// each build gives the same result.
void MapBuilder::ConfigureLayers(platform::LayerRegistry& layers) {
    const int push = layers.GetOrAdd("ExcavatorPush");
    const int obstacles = layers.GetOrAdd("RigidbodyObs");
    for (int i = 0; i < platform::LayerRegistry::kMaxLayers; ++i)
        layers.SetCollides(push, i, i == obstacles);
}

std::string MapBuilder::ResourcePath(int mapNumber) {
    return "Map/Map_" + std::to_string(mapNumber);
}

std::optional<MapData> MapBuilder::Parse(std::string_view text, std::string_view file,
                                         MapValidation& validation) {
    platform::JsonErrors errors;
    MapData map;
    const bool ok = platform::FromJsonText(text, map, errors, file);
    for (const auto& e : errors.All())
        validation.Add(file,
                       e.field.empty() ? (e.line > 0 ? "line " + std::to_string(e.line) : "file") : e.field,
                       e.message);
    if (!ok) return std::nullopt;
    return map;
}

std::optional<MapData> MapBuilder::Load(platform::Resources& resources, std::string_view path,
                                        MapValidation& validation) {
    // Resolving first separates a file that is not there from one that is found but cannot be
    // read.
    if (!resources.Resolve(path, {".json"})) {
        validation.Add(path, "file", "map file not found in " + resources.Assets().Describe());
        return std::nullopt;
    }
    auto text = resources.LoadText(path);
    if (!text) {
        validation.Add(path, "file", "map file cannot be read");
        return std::nullopt;
    }
    return Parse(*text, path, validation);
}

// Nothing is added to the scene unless the data has loaded and passed validation; otherwise the
// problems go to the log and the result is null.
platform::GameObject* MapBuilder::Instantiate(int mapNumber, platform::Scene& scene) {
    platform::Engine& engine = scene.GetEngine();
    const std::string path = ResourcePath(mapNumber);
    MapValidation validation;
    std::optional<MapData> map = Load(engine.GetResources(), path, validation);
    // Validate's findings replace the report from loading, so the log shows either loading
    // problems or broken map rules.
    if (map) validation = Validate(*map, path);
    if (!map || !validation.Ok()) {
        for (const auto& issue : validation.errors)
            engine.GetLog().Error("map: not built: " + issue.Text());
        return nullptr;
    }
    return Build(*map, "Map_" + std::to_string(mapNumber), scene);
}

// Does not check the data itself, so a caller that skips Instantiate has to validate the map
// first. The scene owns the returned root.
platform::GameObject* MapBuilder::Build(const MapData& map, std::string_view name, platform::Scene& scene) {
    platform::Engine& engine = scene.GetEngine();
    ConfigureLayers(engine.Layers());
    const Layers L(engine);
    const MapGeometry geo(map);
    // Stays open until the return, so it spans the creation of every object and component below.
    platform::Scene::BuildScope scope(scene);

    GameObject& root = scene.CreateObject(std::string(name));
    root.SetLayer(L.def);
    auto& umap = root.AddComponent<UMap>();
    umap.SetBounds(Bounds(map));

    GameObject& road = Child(scene, root, "Road", L.ground);
    auto roadMesh = geo.RoadMesh();
    StaticMesh(road, *geo.RoadMesh(false), false);
    Renderer(road, roadMesh, Surface(), false);
    GameObject& markings = Child(scene, road, "Markings", L.ground);
    auto markMat = Surface(1);
    markMat->shading = platform::Shading::Unlit;
    Renderer(markings, geo.MarkingMesh(), markMat, false);

    GameObject& terrain = Child(scene, root, "Terrain", L.background);
    auto terrainMesh = geo.TerrainMesh();
    StaticMesh(terrain, *terrainMesh, false);
    Renderer(terrain, terrainMesh, Surface(), false);
    // The holes are only drawn; the terrain's collider comes from the terrain mesh alone.
    if (!map.terrain.holes.empty()) {
        GameObject& holes = Child(scene, terrain, "Holes", L.background);
        Renderer(holes, geo.HoleMesh(), Surface(), false);
    }
    GameObject& structures = Child(scene, root, "Structures", L.def);
    Renderer(structures, geo.StructureMesh(), Surface());

    // Invisible edge walls: the drawing projects a finger that left the road onto them.
    GameObject& boundary = Child(scene, root, "Boundary", L.boundary);
    StaticMesh(boundary, *geo.BoundaryMesh(kRoad - 1.f, kRoad + 2.f), true);

    GameObject& points = Child(scene, root, "Points", L.def);
    for (size_t i = 0; i < map.starts.size(); ++i)
        BuildStart(scene, points, L, map.starts[i], i, umap);
    for (size_t i = 0; i < map.ends.size(); ++i)
        BuildEnd(scene, points, L, map.ends[i], i, umap);

    GameObject& obstacles = Child(scene, root, "Obstacles", L.def);
    for (const auto& b : map.boxes)
        BuildBox(scene, obstacles, L, b, umap);
    // Lifts also need the root, because their marks must not move with them.
    for (const auto& l : map.lifts)
        BuildLift(scene, root, obstacles, L, l, umap);
    for (const auto& c : map.containers)
        BuildContainer(scene, obstacles, L, c, map.terrain, umap);

    GameObject& pickups = Child(scene, root, "Pickups", L.def);
    for (const auto& p : map.pickups)
        BuildPickup(scene, pickups, L, p, umap);

    GameObject& scenery = Child(scene, root, "Scenery", L.def);
    for (const auto& s : map.scenery)
        BuildScenery(scene, scenery, L, s);
    return &root;
}

MapBounds MapBuilder::Bounds(const MapData& map) {
    // Starts inside out so that the first item added sets both corners. If nothing is added, min
    // stays above max, which the test further down uses to fall back to the terrain.
    MapBounds b{glm::vec2(1e9f), glm::vec2(-1e9f)};
    auto add = [&](const glm::vec2& p, float r) {
        b.min = glm::min(b.min, p - glm::vec2(r));
        b.max = glm::max(b.max, p + glm::vec2(r));
    };
    for (const auto& r : map.roads)
        for (const auto& p : r.points)
            add(p, r.width * 0.5f);
    // Half the diagonal covers an area however it is turned: a size of 6 by 8 adds 5 on each side.
    for (const auto& a : map.areas)
        add(a.center, glm::length(a.size) * 0.5f);
    for (const auto& r : map.roundabouts)
        add(r.center, r.radius + r.width * 0.5f);
    for (const auto& br : map.bridges) {
        add(br.from, br.width * 0.5f);
        add(br.to, br.width * 0.5f);
    }
    // A margin of 3 is more than half the slot's length of 5.4, whichever of the four headings it
    // has.
    for (const auto& p : map.starts)
        add(p.position, 3.f);
    for (const auto& p : map.ends)
        add(p.position, 3.f);
    if (b.min.x > b.max.x) {
        b.min = map.terrain.min;
        b.max = map.terrain.max;
    }
    // A little grass around the roads, and the whole board: a board wider
    // than its roads must not be cut at the screen's edge.
    b.min = glm::min(b.min - glm::vec2(1.5f), map.terrain.min);
    // With roads ending at 10 and terrain at 11 the edge is 11.5; with terrain at 14 it is 14.
    b.max = glm::max(b.max + glm::vec2(1.5f), map.terrain.max);
    return b;
}

void MapBuilder::FitCamera(platform::Camera& camera, const MapData& map, const platform::Screen& screen) {
    FitCamera(camera, Bounds(map), screen);
}

// Pitch and field of view are fixed, so only the distance and the sideways position are searched
// for. The rotation has to be set before the camera's axes are read, as the whole calculation runs
// along them.
void MapBuilder::FitCamera(platform::Camera& camera, const MapBounds& bounds,
                           const platform::Screen& screen) {
    camera.projection = platform::Projection::Perspective;
    camera.fieldOfView = 40.f;
    camera.backgroundColor = {0.62f, 0.84f, 0.97f, 1.f};
    auto& t = camera.GetTransform();
    t.SetRotation(glm::angleAxis(glm::radians(kCameraPitch), glm::vec3(1.f, 0.f, 0.f)));
    const glm::vec3 f = t.Forward(), r = t.Right(), u = t.Up();

    // The part of the screen the map may use: the safe area minus the HUD's
    // bars at the top and the bottom (the bottom one's buttons stand above
    // its tray), in normalised device units. The HUD keeps its width across
    // the screen, so its bars grow with the width: a wide screen gives the
    // board a smaller share of its height. A tall one keeps the share of a
    // phone's 9:16, so the boards there stay as they were drawn.
    const float W = float(std::max(screen.width, 1)), H = float(std::max(screen.height, 1));
    const float hudScale = W / kHudReferenceWidth;
    const float left = float(screen.safeLeft) + 0.0175f * W,
                right = W - float(screen.safeRight) - 0.0175f * W;
    // Runs from 0 at 9:16 or taller to 1 at 3:4 or wider: a height of 14/9 of the width lies
    // halfway and gives 0.5.
    const float wide = std::clamp((16.f / 9.f - H / W) / (16.f / 9.f - 4.f / 3.f), 0.f, 1.f);
    const float topBand = kHudTopBand + (kHudTopBandWide - kHudTopBand) * wide;
    // Each band is the larger of a share of the height and the scaled HUD bar: at a height of 2000
    // the top keeps at least 260 and the bottom at least 310, on top of the safe insets.
    const float top = float(screen.safeTop) + std::max(0.13f * H, topBand * hudScale),
                bottom = H - float(screen.safeBottom) - std::max(0.155f * H, kHudBottomBand * hudScale);
    // Screen y grows downwards and device y upwards, so the bottom edge supplies the minimum. With
    // W = 1000 and left = 17.5 the left limit is -0.965.
    const glm::vec2 ndcMin(2.f * left / W - 1.f, 1.f - 2.f * bottom / H);
    const glm::vec2 ndcMax(2.f * right / W - 1.f, 1.f - 2.f * top / H);
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float tanX = tanY * W / H;

    std::vector<glm::vec3> corners;
    // Bounds are flat, so their y is the world's z. Together with the two heights this gives the
    // eight corners of a box around the board.
    for (float x : {bounds.min.x, bounds.max.x})
        for (float z : {bounds.min.y, bounds.max.y})
            for (float y : {MapData::kBoardBottom, kRoad + 2.5f})
                corners.push_back({x, y, z});
    const glm::vec3 centre((bounds.min.x + bounds.max.x) * 0.5f, kRoad, (bounds.min.y + bounds.max.y) * 0.5f);

    auto project = [&](const glm::vec3& eye, glm::vec2& lo, glm::vec2& hi) {
        lo = glm::vec2(1e9f);
        hi = glm::vec2(-1e9f);
        for (const auto& c : corners) {
            const glm::vec3 d = c - eye;
            // A corner level with the eye or behind it would divide by zero or flip sides; the
            // small minimum makes it project very far out instead, so that distance counts as too
            // close.
            const float z = std::max(glm::dot(d, f), 1e-3f);
            const glm::vec2 ndc(glm::dot(d, r) / (z * tanX), glm::dot(d, u) / (z * tanY));
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
    };
    glm::vec3 target = centre;
    float distance = 60.f;
    // Sliding the target changes the perspective and with it the size, so distance and position
    // are refined in turn over several passes.
    for (int pass = 0; pass < 6; ++pass) {
        // Closest distance at which the map's projection fits the frame's size.
        float nearD = 1.f, farD = 2000.f;
        // Halves the interval between too close and far enough. Only the size is compared, not the
        // place, since the slide below takes care of that. 40 halvings of 1999 go beyond float
        // precision.
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (nearD + farD);
            glm::vec2 lo, hi;
            project(target - f * mid, lo, hi);
            const bool fits =
                (hi.x - lo.x) <= (ndcMax.x - ndcMin.x) && (hi.y - lo.y) <= (ndcMax.y - ndcMin.y);
            (fits ? farD : nearD) = mid;
        }
        // farD is the nearest distance found to fit; if none fits it stays at the limit of 2000.
        distance = farD;
        // Slide sideways so the projection's centre lands on the frame's centre.
        glm::vec2 lo, hi;
        const glm::vec3 eye = target - f * distance;
        project(eye, lo, hi);
        const glm::vec2 shift = (lo + hi) * 0.5f - (ndcMin + ndcMax) * 0.5f;
        const float depth = glm::dot(centre - eye, f);
        // Turns the offset from device units into world units at the centre's depth: a vertical
        // shift of 0.1 at depth 50 with tanY of 0.364 is 1.82. Moving the camera towards the
        // offset moves the picture the other way, onto the frame's centre.
        target += r * (shift.x * depth * tanX) + u * (shift.y * depth * tanY);
    }
    t.SetPosition(target - f * distance);
    // The far plane is only ever pushed out, so a larger value set elsewhere is kept.
    camera.farClip = std::max(camera.farClip, distance * 3.f);
}

}  // namespace carline
