#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ColorRange.h"
#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/MinMax.h"
#include "platform/render/RenderComponent.h"

namespace platform {

class Mesh;

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box, Circle };
enum class SimulationSpace { Local, World };
enum class ParticleRenderMode { Billboard, Stretched, Horizontal };

CL_JSON_ENUM_NAMES(ParticleShape, std::pair{std::string_view("point"), ParticleShape::Point},
                   std::pair{std::string_view("sphere"), ParticleShape::Sphere},
                   std::pair{std::string_view("hemisphere"), ParticleShape::Hemisphere},
                   std::pair{std::string_view("cone"), ParticleShape::Cone},
                   std::pair{std::string_view("box"), ParticleShape::Box},
                   std::pair{std::string_view("circle"), ParticleShape::Circle})
CL_JSON_ENUM_NAMES(SimulationSpace, std::pair{std::string_view("local"), SimulationSpace::Local},
                   std::pair{std::string_view("world"), SimulationSpace::World})
CL_JSON_ENUM_NAMES(ParticleRenderMode,
                   std::pair{std::string_view("billboard"), ParticleRenderMode::Billboard},
                   std::pair{std::string_view("stretched"), ParticleRenderMode::Stretched},
                   std::pair{std::string_view("horizontal"), ParticleRenderMode::Horizontal})

// Particle effects: sparks, fire, smoke, confetti, glitter. The simulation
// runs on the CPU in Update, with or without a GL context, so game code
// that waits for an effect to end behaves the same headless; only drawing
// needs GL. Emission is continuous (rate over time) and/or in bursts within
// each cycle of `duration`; shapes point along the object's +y. Particles
// are camera-facing quads of a procedural sprite, blended additively or by
// alpha (then sorted back to front). A lower picture quality thins every
// effect out (RenderSettings::particleDensity): fewer particles, the same
// timing.
class ParticleSystem : public RenderComponent {
  public:
    struct Burst {
        float time = 0.f;
        MinMax count{10.f};
        int cycles = 1;  // 0: every interval, without end
        float interval = 0.1f;
        float probability = 1.f;
    };
    struct MainModule {
        float duration = 5.f;
        bool looping = true;
        bool playOnAwake = true;
        MinMax startDelay{0.f};
        MinMax startLifetime{5.f};
        MinMax startSpeed{5.f};
        MinMax startSize{1.f};
        MinMax startRotation{0.f};  // degrees
        ColorRange startColor;
        float gravityModifier = 0.f;
        float drag = 0.f;  // fraction of the speed lost per second
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
        bool useUnscaledTime = false;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMax rateOverTime{10.f};
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        ParticleShape type = ParticleShape::Cone;
        float radius = 1.f;
        float radiusThickness = 1.f;  // 0: from the surface, 1: from the whole volume
        float angle = 25.f;           // cone half angle, degrees
        glm::vec3 boxSize{1.f};
        glm::vec3 position{0.f};
        glm::vec3 rotation{0.f};  // Euler degrees
        float randomDirection = 0.f;
    };
    struct RendererModule {
        BlendMode blend = BlendMode::Additive;
        std::string texture = "sprite:soft";
        ParticleRenderMode mode = ParticleRenderMode::Billboard;
        float lengthScale = 1.f;    // stretched: length in sizes
        float velocityScale = 0.f;  // stretched: extra length per unit of speed
        int sortOrder = 0;
    };
    struct Particle {
        glm::vec3 position{0.f};
        glm::vec3 velocity{0.f};
        glm::vec4 color{1.f};
        float size = 1.f;
        float rotation = 0.f;  // radians
        float angularVelocity = 0.f;
        float age = 0.f;
        float lifetime = 1.f;
    };
    // What billboards face: the camera's position and axes in world space.
    struct View {
        glm::vec3 position{0.f};
        glm::vec3 right{1.f, 0.f, 0.f};
        glm::vec3 up{0.f, 1.f, 0.f};
        glm::vec3 forward{0.f, 0.f, 1.f};
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    Curve sizeOverLifetime;      // multiplies the start size; empty: 1
    Gradient colorOverLifetime;  // multiplies the start colour
    glm::vec3 velocityOverLifetime{0.f};
    MinMax rotationOverLifetime{0.f};  // degrees per second
    RendererModule renderer;
    uint32_t seed = 0;  // fixed: every play is the same; 0: derived from the engine's seed

    // Called once when a played system has finished: not emitting and no
    // particle left.
    std::function<void(ParticleSystem&)> onStopped;

    RenderKind Kind() const override { return RenderKind::Particles; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

    // With children: the particle systems of the whole subtree.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool IsPlaying() const { return mPlaying; }
    bool IsEmitting() const { return mPlaying && mDelayLeft <= 0.f; }
    bool IsStopped() const { return !mPlaying && mParticles.empty(); }
    // Playing or still showing particles (here or, with children, below).
    bool IsAlive(bool withChildren = true) const;
    size_t ParticleCount() const { return mParticles.size(); }
    const std::vector<Particle>& Particles() const { return mParticles; }
    // Seconds into the current cycle.
    float Time() const { return mTime; }
    // Longest time one cycle takes including the start delay.
    float TotalDuration() const { return main.duration + main.startDelay.Max(); }

    // Advances the simulation (what Update does with the frame's time).
    void Simulate(float dt);

    // Appends the camera-facing quads of the live particles in world space;
    // alpha-blended systems are sorted back to front.
    void AppendQuads(const View& view, Mesh& out) const;
    // Centre of the particles in world space, for sorting against others.
    glm::vec3 WorldCenter() const;

  private:
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    void Restart();
    // The renderer's particle density (1 without a renderer, so headless
    // runs see every particle).
    float Density() const;
    static int Thinned(int count, float density);
    void Spawn(int count, float ageSpread, float ageOffset);
    void SampleShape(glm::vec3& position, glm::vec3& direction);
    float Random01();
    glm::vec3 RandomUnit();

    std::vector<Particle> mParticles;
    std::vector<int> mBurstCycles;
    std::minstd_rand mRng;
    bool mPlaying = false;
    bool mNotifyStop = false;
    bool mSeeded = false;
    float mTime = 0.f;
    float mDelayLeft = 0.f;
    float mEmitCarry = 0.f;
};

CL_JSON_FIELDS(ParticleSystem::Burst, time, count, cycles, interval, probability)
CL_JSON_FIELDS(ParticleSystem::MainModule, duration, looping, playOnAwake, startDelay, startLifetime,
               startSpeed, startSize, startRotation, startColor, gravityModifier, drag, simulationSpace,
               maxParticles, useUnscaledTime)
CL_JSON_FIELDS(ParticleSystem::EmissionModule, enabled, rateOverTime, bursts)
CL_JSON_FIELDS(ParticleSystem::ShapeModule, type, radius, radiusThickness, angle, boxSize, position, rotation,
               randomDirection)
CL_JSON_FIELDS(ParticleSystem::RendererModule, blend, texture, mode, lengthScale, velocityScale, sortOrder)
CL_JSON_FIELDS(ParticleSystem, main, emission, shape, sizeOverLifetime, colorOverLifetime,
               velocityOverLifetime, rotationOverLifetime, renderer, seed)

}  // namespace platform
