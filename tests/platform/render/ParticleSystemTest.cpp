/*
 * Drives a ParticleSystem through bursts, rates, stopping, density, simulation space, seeding,
 * shapes and quad building without opening a window. The fixture hands over a system that is
 * stopped and empty with a zero rate, so a test sets up main, emission and shape first and then
 * calls Play or Emit. Time advances through the engine's RunFrames and RunSeconds, or through
 * Simulate on the system alone. Results are read from ParticleCount, Particles, WorldCenter or the
 * mesh filled by AppendQuads. Reconfiguring between runs goes through Stop(false, true), which
 * drops the old particles so they can't enter the next count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

using namespace platform;

namespace {

// A headless engine with one particle system, not yet playing.
class Particles : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& go = engine.ActiveScene().CreateObject("Fx");
        ps = &go.AddComponent<ParticleSystem>();
        // The first argument says whether children are stopped too, the second whether live
        // particles are dropped at once; a plain Stop() lets them live out their time.
        ps->Stop(false, true);
        ps->main.looping = false;
        ps->main.duration = 1.f;
        ps->main.startLifetime = 0.5f;
        ps->main.startSpeed = 0.f;
        ps->emission.rateOverTime = 0.f;
        ps->seed = 7;
    }
    // Owns the scene that ps points into, so ps is valid only as long as this engine; both are new
    // for each test.
    Engine engine;
    ParticleSystem* ps = nullptr;
};

TEST_F(Particles, BurstEmitsItsCountOnceAndParticlesExpire) {
    ps->emission.bursts = {{0.f, 30.f}};
    int stopped = 0;
    ps->onStopped = [&](ParticleSystem&) { ++stopped; };
    ps->Play();
    engine.RunFrames(1);
    EXPECT_EQ(ps->ParticleCount(), 30u);
    EXPECT_TRUE(ps->IsPlaying());
    engine.RunFrames(20);
    EXPECT_EQ(ps->ParticleCount(), 30u) << "a burst fires once per cycle";
    // At 60 frames a second, for example, the 21 frames so far make 0.35 s, and 0.2 s more gives
    // 0.55 s: beyond the lifetime but inside the duration.
    engine.RunSeconds(0.2);  // past the 0.5 s lifetime
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_TRUE(ps->IsPlaying()) << "still within its 1 s duration";
    EXPECT_EQ(stopped, 0);
    engine.RunSeconds(0.5);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(stopped, 1);
    engine.RunSeconds(0.5);
    EXPECT_EQ(stopped, 1);
}

TEST_F(Particles, RepeatedBurstCyclesAndLoopsRestartThem) {
    ps->main.startLifetime = 100.f;
    // Time, count, cycles and interval: five particles at 0.1, 0.3 and 0.5 s make 15. The 100 s
    // lifetime lets none expire, so the count is a running total.
    ps->emission.bursts = {{0.1f, 5.f, 3, 0.2f}};
    ps->Play();
    engine.RunSeconds(1.0);
    EXPECT_EQ(ps->ParticleCount(), 15u);
    ps->main.looping = true;
    ps->Stop(false, true);
    ps->Play();
    // Two cycles give 2 x 15. A third would start at 2.0 s but first bursts at 2.1 s, so the end
    // of the run can't add a stray burst.
    engine.RunSeconds(2.0);
    EXPECT_EQ(ps->ParticleCount(), 30u) << "three bursts in each of two cycles";
}

TEST_F(Particles, ContinuousRateOverASecond) {
    ps->main.looping = true;
    ps->main.startLifetime = 10.f;
    ps->emission.rateOverTime = 50.f;
    ps->Play();
    engine.RunSeconds(1.0);
    EXPECT_NEAR(double(ps->ParticleCount()), 50.0, 1.0);
    // With a short life the count settles at rate x lifetime.
    ps->Stop(false, true);
    ps->main.startLifetime = 0.25f;
    ps->emission.rateOverTime = 100.f;
    ps->Play();
    engine.RunSeconds(1.0);
    // 100 per second x 0.25 s = 25 alive at once; the tolerance allows for births and deaths
    // falling on either side of the last frame.
    EXPECT_NEAR(double(ps->ParticleCount()), 25.0, 2.0);
    for (const auto& p : ps->Particles())
        EXPECT_LT(p.age, p.lifetime);
}

TEST_F(Particles, LowerDensityThinsEveryKindOfEmissionButNotItsTiming) {
    // The renderer's density reaches effects even without a GL context.
    auto& render = engine.AddSystem<RenderSystem>(engine);
    // Expected counts scale with density: a burst of 40 at 0.25 gives 10, a rate of 50 gives 12.5,
    // a cap of 12 gives 3. At density 0 a burst and the cap still leave one particle, while a rate
    // gives none.
    const struct {
        float density;
        size_t burst, rate, capped, single;
    } cases[] = {{1.f, 40, 50, 12, 1}, {0.5f, 20, 25, 6, 1}, {0.25f, 10, 12, 3, 1}, {0.f, 1, 0, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.density);
        render.Settings().particleDensity = c.density;
        ps->Stop(false, true);
        ps->main.startLifetime = 10.f;
        ps->main.maxParticles = 1000;
        ps->emission.bursts = {{0.f, 40.f}};
        ps->emission.rateOverTime = 0.f;
        ps->Play();
        engine.RunFrames(1);
        EXPECT_EQ(ps->ParticleCount(), c.burst) << "a burst";

        ps->Stop(false, true);
        ps->emission.bursts.clear();
        ps->emission.rateOverTime = 50.f;
        ps->Play();
        // Running past the 1 s cycle shows that emission ends with it: at full density 50
        // particles are expected, not 55.
        engine.RunSeconds(1.1);
        EXPECT_NEAR(double(ps->ParticleCount()), double(c.rate), 1.0) << "a rate over its 1 s cycle";
        EXPECT_FALSE(ps->IsPlaying()) << "the 1 s cycle ends on time whatever the density";

        ps->Stop(false, true);
        ps->emission.rateOverTime = 0.f;
        ps->main.maxParticles = 12;
        ps->Emit(40);
        EXPECT_EQ(ps->ParticleCount(), c.capped) << "the cap thins with the rest";
        ps->Clear(false);
        ps->Emit(1);
        EXPECT_EQ(ps->ParticleCount(), c.single) << "a single particle is never thinned away";
        ps->Clear(false);
    }
}

TEST_F(Particles, StopEndsEmissionAndClearEndsParticles) {
    ps->main.looping = true;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 60.f;
    ps->Play();
    engine.RunSeconds(0.3);
    const size_t before = ps->ParticleCount();
    ASSERT_GT(before, 10u);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "particles still live out their time";
    engine.RunFrames(1);
    EXPECT_LE(ps->ParticleCount(), before);
    engine.RunSeconds(0.6);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_TRUE(ps->IsStopped());

    ps->Play();
    engine.RunSeconds(0.2);
    ps->Stop(true, true);
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(Particles, StartDelayCapAndChildren) {
    ps->main.startDelay = 0.5f;
    ps->main.maxParticles = 12;
    ps->emission.bursts = {{0.f, 40.f}};
    // Being a child of ps's object is what lets Play() and Stop(true, true) on ps reach this
    // system.
    GameObject& child = engine.ActiveScene().CreateObject("Smoke", &ps->GetGameObject());
    auto& inner = child.AddComponent<ParticleSystem>();
    inner.Stop(false, true);
    inner.main.looping = false;
    inner.emission.rateOverTime = 0.f;
    inner.emission.bursts = {{0.f, 3.f}};
    ps->Play();  // with children
    engine.RunSeconds(0.4);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_EQ(inner.ParticleCount(), 3u);
    engine.RunSeconds(0.2);
    EXPECT_EQ(ps->ParticleCount(), 12u) << "capped by maxParticles";
    EXPECT_FLOAT_EQ(ps->TotalDuration(), 1.5f);
    ps->Stop(true, true);
    EXPECT_EQ(inner.ParticleCount(), 0u);
    EXPECT_TRUE(inner.IsAlive(false) == false);
}

TEST_F(Particles, GravityAndSimulationSpace) {
    ps->main.startLifetime = 5.f;
    ps->main.gravityModifier = 1.f;
    ps->shape.type = ParticleShape::Point;
    ps->main.simulationSpace = SimulationSpace::World;
    ps->emission.bursts = {{0.f, 1.f}};
    ps->GetTransform().SetPosition({3.f, 0.f, 0.f});
    ps->Play();
    engine.RunSeconds(1.0);
    ASSERT_EQ(ps->ParticleCount(), 1u);
    const auto p = ps->Particles()[0];
    // Half of 9.81 x 1² is about 4.9; the tolerance absorbs the error of stepping frame by frame.
    EXPECT_NEAR(p.position.y, -4.9f, 0.2f) << "free fall for a second";
    EXPECT_NEAR(p.position.x, 3.f, 1e-4f);
    // World-space particles stay where they were emitted...
    ps->GetTransform().SetPosition({10.f, 0.f, 0.f});
    EXPECT_NEAR(ps->WorldCenter().x, 3.f, 1e-4f);
    // ...local-space ones move with their object.
    ps->Stop(false, true);
    ps->main.simulationSpace = SimulationSpace::Local;
    ps->main.gravityModifier = 0.f;
    ps->Play();
    engine.RunFrames(1);
    ps->GetTransform().SetPosition({20.f, 0.f, 0.f});
    // No frame runs after the move, so the centre must be worked out from the object's current
    // transform.
    EXPECT_NEAR(ps->WorldCenter().x, 20.f, 1e-4f);
}

TEST_F(Particles, SameSeedGivesTheSameParticles) {
    GameObject& other = engine.ActiveScene().CreateObject("Twin");
    auto& twin = other.AddComponent<ParticleSystem>();
    for (ParticleSystem* s : {ps, &twin}) {
        s->Stop(false, true);
        s->seed = 42;
        s->main = ps->main;
        s->main.startSpeed = MinMax(1.f, 5.f);
        s->main.startSize = MinMax(0.1f, 0.3f);
        s->shape.type = ParticleShape::Sphere;
        s->emission.rateOverTime = 0.f;
        s->emission.bursts = {{0.f, 20.f}};
    }
    ps->Play();
    twin.Play();
    engine.RunFrames(3);
    ASSERT_EQ(ps->ParticleCount(), twin.ParticleCount());
    bool anyDifferentSizes = false;
    for (size_t i = 0; i < ps->ParticleCount(); ++i) {
        // Exact equality holds only if both systems draw the same random numbers in the same order
        // and take the same steps.
        EXPECT_EQ(ps->Particles()[i].position, twin.Particles()[i].position);
        anyDifferentSizes |= ps->Particles()[i].size != ps->Particles()[0].size;
    }
    EXPECT_TRUE(anyDifferentSizes) << "ranges are sampled per particle";
}

TEST_F(Particles, ShapesEmitWithinTheirVolumes) {
    ps->main.startLifetime = 10.f;
    ps->main.startSpeed = 1.f;
    ps->emission.bursts = {{0.f, 200.f}};
    struct Case {
        ParticleShape shape;
        float maxDistance;
        bool upward;
    };
    // 0.87 is just over half the diagonal of a unit cube, sqrt(3) / 2 = 0.866, the farthest a
    // corner lies from the centre.
    for (const Case c : {Case{ParticleShape::Sphere, 1.f, false}, Case{ParticleShape::Hemisphere, 1.f, true},
                         Case{ParticleShape::Cone, 1.f, true}, Case{ParticleShape::Box, 0.87f, true}}) {
        ps->Stop(false, true);
        ps->shape.type = c.shape;
        ps->shape.radius = 1.f;
        ps->Play();
        ps->Simulate(1e-4f);
        ASSERT_EQ(ps->ParticleCount(), 200u);
        for (const auto& p : ps->Particles()) {
            // Stepping back along the velocity by the particle's age recovers its spawn point,
            // which is what must lie inside the shape.
            EXPECT_LE(glm::length(p.position - p.velocity * p.age), c.maxDistance + 1e-3f);
            if (c.upward) {
                EXPECT_GE(p.velocity.y, -1e-4f);
            }
            EXPECT_NEAR(glm::length(p.velocity), 1.f, 1e-3f);
        }
    }
}

TEST_F(Particles, QuadsFaceTheCameraAndFollowSizeAndColourOverLife) {
    ps->main.startSize = 2.f;
    ps->main.startLifetime = 1.f;
    ps->main.startColor = ColorRange(glm::vec4(1.f, 0.5f, 0.f, 1.f));
    ps->sizeOverLifetime = Curve({{0.f, 1.f}, {1.f, 0.f}});
    ps->colorOverLifetime.alphas = {{0.f, 1.f}, {1.f, 0.f}};
    ps->emission.bursts = {{0.f, 1.f}};
    ps->Play();
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 1u);
    ParticleSystem::View view;
    view.forward = glm::normalize(glm::vec3(0.f, -1.f, 1.f));
    view.right = {1.f, 0.f, 0.f};
    // forward x right gives (0, 0.71, 0.71), which points upwards; the reverse order would flip
    // the quad's up axis.
    view.up = glm::cross(view.forward, view.right);
    Mesh mesh;
    ps->AppendQuads(view, mesh);
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    const auto& v = mesh.Vertices();
    // Half the life: half the size (1 unit across) and half the alpha.
    EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 1.f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(v[2].position - v[0].position, view.forward)), 0.f, 1e-5f);
    EXPECT_NEAR(v[0].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(v[0].color.g, 0.5f, 1e-4f);
}

}  // namespace
