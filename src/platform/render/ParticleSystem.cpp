/*
 * Simulates particles on the CPU and turns the live ones into quads. Restart arms a play by
 * resetting the clock, delay and burst counters. Simulate then ages and moves mParticles, walks
 * the emission windows that fit into the step and hands each batch to Spawn, which asks
 * SampleShape for a start position and direction. Random values come from mRng, so the order of
 * the draws is part of what a fixed seed reproduces. Positions stay in the simulation space, and
 * WorldCenter and AppendQuads convert local ones on the way out.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"

namespace platform {

namespace {

// Scaled by main.gravityModifier, whose default of 0 lets particles float until an effect asks for
// gravity.
constexpr float kGravity = 9.81f;

}  // namespace

void ParticleSystem::Awake() {
    // Restart may already have seeded the generator if Play came before Awake; reseeding here
    // would break into that sequence.
    if (mSeeded) return;
    // Repeatable for a given engine seed, yet different for each system.
    uint64_t h = GetEngine().Config().seed * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(GetEngine().ActiveScene().ComponentCount()) * 0xBF58476D1CE4E5B9ull;
    h ^= std::hash<std::string>{}(GetGameObject().Path());
    const auto s = seed ? seed : uint32_t(h ^ (h >> 32));
    mRng.seed(s ? s : 1u);
    mSeeded = true;
}

void ParticleSystem::OnEnable() {
    // Starts this system alone, since each child system has its own OnEnable and its own
    // playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    mPlaying = false;
    mParticles.clear();
    // An effect cut off by disabling does not count as finished, so onStopped is not called for it
    // later.
    mNotifyStop = false;
}

void ParticleSystem::Update(float dt) {
    Simulate(main.useUnscaledTime ? GetEngine().Time().unscaledDeltaTime : dt);
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        // A system that is already playing keeps its clock and burst counters, so repeated calls
        // to Play do not restart it.
        if (!ps.mPlaying) ps.Restart();
    });
}

void ParticleSystem::Restart() {
    // A fixed seed replays the same effect on every play.
    if (seed || !mSeeded) {
        // With seed 0 an already seeded generator simply runs on, so successive plays differ.
        mRng.seed(seed ? seed : 1u);
        mSeeded = true;
    }
    mPlaying = true;
    mNotifyStop = true;
    mTime = 0.f;
    mEmitCarry = 0.f;
    mDelayLeft = std::max(0.f, main.startDelay.Sample(mRng));
    mBurstCycles.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& ps) {
        // Only emission ends here. Live particles age out in Simulate, which also calls onStopped,
        // so the callback never runs inside Stop, even with `clear`.
        ps.mPlaying = false;
        if (clear) ps.mParticles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.mParticles.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Emit works without Play, so it arms the callback itself: onStopped then follows once the
    // last of these particles is gone.
    mNotifyStop = true;
    Spawn(Thinned(count, Density()), 0.f, 0.f);
}

float ParticleSystem::Density() const {
    const auto* render = GetEngine().GetSystem<RenderSystem>();
    const float d = render ? render->Settings().particleDensity : 1.f;
    // clamp would pass a NaN through, so a setting that is not finite counts as full density.
    return std::isfinite(d) ? std::clamp(d, 0.f, 1.f) : 1.f;
}

int ParticleSystem::Thinned(int count, float density) {
    if (count <= 0 || density >= 1.f) return count;
    // A thinned effect still shows: one particle at the least.
    return std::max(1, int(std::lround(float(count) * density)));
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (mPlaying || !mParticles.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps->mPlaying || !ps->mParticles.empty()) return true;
    return false;
}

float ParticleSystem::Random01() {
    return std::uniform_real_distribution<float>(0.f, 1.f)(mRng);
}

glm::vec3 ParticleSystem::RandomUnit() {
    // A height drawn evenly from [-1, 1] with an even angle around the axis covers the sphere
    // uniformly; two even angles would crowd the poles. The max below keeps rounding from giving
    // sqrt a negative number.
    const float z = Random01() * 2.f - 1.f;
    const float a = Random01() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

void ParticleSystem::SampleShape(glm::vec3& position, glm::vec3& direction) {
    const ShapeModule& s = shape;
    const float thickness = std::clamp(s.radiusThickness, 0.f, 1.f);
    switch (s.type) {
        case ParticleShape::Point:
            position = glm::vec3(0.f);
            direction = RandomUnit();
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            direction = RandomUnit();
            if (s.type == ParticleShape::Hemisphere) direction.y = std::abs(direction.y);
            // The cube root spreads particles evenly through the volume, as most of a ball lies
            // near its surface: with thickness 1 a draw of 0.125 lands at half the radius.
            // Thickness 0 puts every particle on the surface.
            const float r = s.radius * (1.f - thickness + thickness * std::cbrt(Random01()));
            position = direction * r;
            break;
        }
        case ParticleShape::Cone:
        case ParticleShape::Circle: {
            const float phi = Random01() * glm::two_pi<float>();
            // The square root does for a disc's area what the cube root does for a ball: a draw of
            // 0.25 lands at half the radius.
            const float fraction = 1.f - thickness + thickness * std::sqrt(Random01());
            const float r = s.radius * fraction;
            const glm::vec3 radial(std::cos(phi), 0.f, std::sin(phi));
            position = radial * r;
            if (s.type == ParticleShape::Circle) {
                direction = radial;
            } else {
                // Particles lean out with their distance from the axis, so the
                // spray fills the cone; a point cone picks any direction in it.
                const float lean = glm::radians(std::clamp(s.angle, 0.f, 90.f)) *
                                   (s.radius > 0.f ? fraction : std::sqrt(Random01()));
                direction = radial * std::sin(lean) + glm::vec3(0.f, std::cos(lean), 0.f);
            }
            break;
        }
        case ParticleShape::Box:
            position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * s.boxSize;
            direction = {0.f, 1.f, 0.f};
            break;
    }
    if (s.randomDirection > 0.f) {
        const glm::vec3 mixed = glm::mix(direction, RandomUnit(), std::clamp(s.randomDirection, 0.f, 1.f));
        const float len = glm::length(mixed);
        // Mixing two opposite directions can cancel to almost nothing, which cannot be normalized,
        // so a new random direction is taken instead.
        direction = len > 1e-5f ? mixed / len : RandomUnit();
    }
    // Rotation comes before the offset, so s.position moves the shape along the object's own axes,
    // not the rotated ones.
    if (s.rotation != glm::vec3(0.f)) {
        const glm::quat q = math::EulerToQuat(s.rotation);
        position = q * position;
        direction = q * direction;
    }
    position += s.position;
}

// Emits `count` particles whose emission times spread evenly over
// `ageSpread` seconds before the moment `ageOffset` seconds before the end
// of this step; each is advanced by its age so that continuous emission
// looks smooth at any frame rate.
void ParticleSystem::Spawn(int count, float ageSpread, float ageOffset) {
    const bool world = main.simulationSpace == SimulationSpace::World;
    glm::mat4 toWorld(1.f);
    glm::quat rotation(1.f, 0.f, 0.f, 0.f);
    if (world) {
        toWorld = GetTransform().LocalToWorld();
        rotation = GetTransform().Rotation();
    }
    // The cap shrinks with density too, but maxParticles of 0 stays 0. Particles over the cap are
    // dropped, not postponed.
    const size_t cap = size_t(Thinned(std::max(main.maxParticles, 0), Density()));
    for (int k = 0; k < count && mParticles.size() < cap; ++k) {
        Particle p;
        glm::vec3 dir;
        SampleShape(p.position, dir);
        p.velocity = dir * main.startSpeed.Sample(mRng);
        if (world) {
            p.position = glm::vec3(toWorld * glm::vec4(p.position, 1.f));
            // Velocity takes only the rotation, so the object's scale spreads the start positions
            // but leaves the speed alone.
            p.velocity = rotation * p.velocity;
        }
        // The lower bound keeps age / lifetime in AppendQuads from dividing by zero.
        p.lifetime = std::max(main.startLifetime.Sample(mRng), 1e-3f);
        p.size = std::max(main.startSize.Sample(mRng), 0.f);
        p.rotation = glm::radians(main.startRotation.Sample(mRng));
        p.angularVelocity = glm::radians(rotationOverLifetime.Sample(mRng));
        p.color = main.startColor.Sample(mRng);
        // The first particle is the oldest: 4 particles over 0.1 s get ages 0.0875, 0.0625, 0.0375
        // and 0.0125, plus the offset. One that would already have outlived its lifetime is
        // skipped.
        p.age = ageOffset + (count > 1 ? ageSpread * (float(count - 1 - k) + 0.5f) / float(count) : 0.f);
        if (p.age >= p.lifetime) continue;
        p.position += (p.velocity + velocityOverLifetime) * p.age;
        mParticles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.f)) return;
    // Existing particles first; the newly emitted ones advance themselves.
    glm::vec3 gravity(0.f, -kGravity * main.gravityModifier, 0.f);
    // Local particles turn with the object, so world-down gravity is brought into the object's
    // frame to keep them falling downwards in the world.
    if (main.simulationSpace == SimulationSpace::Local && gravity != glm::vec3(0.f))
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    const float damping = std::max(0.f, 1.f - main.drag * dt);
    for (size_t i = 0; i < mParticles.size();) {
        Particle& p = mParticles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. The index stays put because the moved particle has not been advanced yet.
            p = mParticles.back();
            mParticles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * damping;
        // velocityOverLifetime is added to the movement only, so it neither builds up in
        // p.velocity nor suffers drag.
        p.position += (p.velocity + velocityOverLifetime) * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    // The part of the step left after the delay still emits: with 0.25 s of delay and steps of 0.1
    // s, the third step emits for 0.05 s.
    float remaining = dt;
    if (mPlaying && mDelayLeft > 0.f) {
        const float used = std::min(mDelayLeft, remaining);
        mDelayLeft -= used;
        remaining -= used;
    }
    // A duration of zero would make every window empty, and a looping system would never leave the
    // loop below.
    const float duration = std::max(main.duration, 1e-3f);
    const float density = mPlaying ? Density() : 1.f;
    while (mPlaying && remaining > 0.f) {
        // A window ends at the cycle's end, so one step can span several: at 4.9 s of a 5 s loop,
        // a step of 0.3 s becomes windows of 0.1 s and 0.2 s.
        const float step = std::min(remaining, duration - mTime);
        const float t0 = mTime, t1 = mTime + step;
        // Time left in this call after the end of this window.
        const float after = remaining - step;
        if (emission.enabled) {
            // Fractions carry over between steps: a rate of 10 with 0.016 s steps adds 0.16 each
            // time, so the first particle comes in the seventh step. Density scales the rate
            // directly here, without the minimum of one that Thinned gives to bursts.
            mEmitCarry += std::max(emission.rateOverTime.Sample(mRng), 0.f) * density * step;
            const int n = int(mEmitCarry);
            mEmitCarry -= float(n);
            if (n > 0) Spawn(n, step, after);
            for (size_t b = 0; b < emission.bursts.size(); ++b) {
                const Burst& burst = emission.bursts[b];
                // Bursts may have been added since Restart sized the counters.
                if (b >= mBurstCycles.size()) mBurstCycles.resize(b + 1, 0);
                int& done = mBurstCycles[b];
                const float interval = std::max(burst.interval, 1e-3f);
                while (burst.cycles <= 0 || done < burst.cycles) {
                    const float at = burst.time + float(done) * interval;
                    // Windows include their start but not their end, so a burst exactly at t1
                    // fires once, in the next window. `done` also counts bursts that are missed or
                    // lose the probability draw, so those are not tried again in this cycle.
                    if (at >= t1 || at >= duration) break;
                    ++done;
                    if (at < t0) continue;  // passed while not playing
                    if (burst.probability < 1.f && Random01() >= burst.probability) continue;
                    Spawn(Thinned(int(std::lround(burst.count.Sample(mRng))), density), 0.f,
                          (t1 - at) + after);
                }
            }
        }
        mTime = t1;
        remaining = after;
        // The small tolerance absorbs rounding, so a cycle is not left with a sliver of time to
        // run.
        if (mTime >= duration - 1e-6f) {
            if (main.looping) {
                mTime = 0.f;
                std::fill(mBurstCycles.begin(), mBurstCycles.end(), 0);
            } else {
                mTime = duration;
                mPlaying = false;
            }
        }
    }

    if (mNotifyStop && !mPlaying && mParticles.empty()) {
        // Cleared before the call, so a callback that plays or emits again arms the next
        // notification without it being wiped.
        mNotifyStop = false;
        if (onStopped) onStopped(*this);
    }
}

glm::vec3 ParticleSystem::WorldCenter() const {
    glm::vec3 c(0.f);
    if (mParticles.empty()) return GetTransform().Position();
    for (const Particle& p : mParticles)
        c += p.position;
    c /= float(mParticles.size());
    // Averaging first and transforming once gives the same point as transforming every particle,
    // because the transform is affine.
    if (main.simulationSpace == SimulationSpace::Local) c = GetTransform().TransformPoint(c);
    return c;
}

void ParticleSystem::AppendQuads(const View& view, Mesh& out) const {
    if (mParticles.empty()) return;
    const bool local = main.simulationSpace == SimulationSpace::Local;
    const glm::mat4 toWorld = local ? GetTransform().LocalToWorld() : glm::mat4(1.f);
    const glm::mat3 toWorldDir = glm::mat3(toWorld);

    std::vector<uint32_t> order(mParticles.size());
    std::iota(order.begin(), order.end(), 0u);
    std::vector<glm::vec3> world(mParticles.size());
    for (size_t i = 0; i < mParticles.size(); ++i)
        world[i] =
            local ? glm::vec3(toWorld * glm::vec4(mParticles[i].position, 1.f)) : mParticles[i].position;
    // Alpha blending depends on drawing order, so the farthest along the view direction goes
    // first. Additive sums come out the same in any order and skip the sort.
    if (renderer.blend == BlendMode::Alpha) {
        std::vector<float> depth(world.size());
        for (size_t i = 0; i < world.size(); ++i)
            depth[i] = glm::dot(world[i] - view.position, view.forward);
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return depth[a] > depth[b]; });
    }

    auto& verts = out.Vertices();
    auto& idx = out.Indices();
    verts.reserve(verts.size() + order.size() * 4);
    idx.reserve(idx.size() + order.size() * 6);
    const glm::vec3 normal = -view.forward;
    for (uint32_t i : order) {
        const Particle& p = mParticles[i];
        const float t = p.age / p.lifetime;
        const float size = p.size * sizeOverLifetime.Evaluate(t, 1.f);
        if (size <= 0.f) continue;
        const glm::vec4 color = p.color * colorOverLifetime.Evaluate(t);
        const glm::vec3 centre = world[i];
        glm::vec3 right, up;
        if (renderer.mode == ParticleRenderMode::Stretched) {
            glm::vec3 v = local ? toWorldDir * p.velocity : p.velocity;
            // Only the motion across the screen stretches the quad. A particle flying straight at
            // the camera has none left, so view.up stands in as its axis.
            v -= view.forward * glm::dot(v, view.forward);
            const float speed = glm::length(v);
            const glm::vec3 axis = speed > 1e-5f ? v / speed : view.up;
            // For example size 0.2, lengthScale 1, velocityScale 0.1 and speed 5 give a length of
            // 0.2 + 0.5 = 0.7.
            const float length = size * renderer.lengthScale + speed * renderer.velocityScale;
            up = axis * (length * 0.5f);
            right = glm::normalize(glm::cross(view.forward, axis)) * (size * 0.5f);
        } else {
            const float c = std::cos(p.rotation), s = std::sin(p.rotation);
            const glm::vec3 baseRight =
                renderer.mode == ParticleRenderMode::Horizontal ? glm::vec3(1, 0, 0) : view.right;
            const glm::vec3 baseUp =
                renderer.mode == ParticleRenderMode::Horizontal ? glm::vec3(0, 0, 1) : view.up;
            right = (baseRight * c + baseUp * s) * (size * 0.5f);
            up = (baseUp * c - baseRight * s) * (size * 0.5f);
        }
        // The mesh may already hold other quads, so indices count from its current vertex total.
        const auto base = uint32_t(verts.size());
        verts.push_back(Vertex{centre - right - up, normal, {0.f, 0.f}, color});
        verts.push_back(Vertex{centre + right - up, normal, {1.f, 0.f}, color});
        verts.push_back(Vertex{centre + right + up, normal, {1.f, 1.f}, color});
        verts.push_back(Vertex{centre - right + up, normal, {0.f, 1.f}, color});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace platform
