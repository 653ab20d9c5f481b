/*
 * Checks the object pool and the effect manager that reuses objects through it, against two small
 * prefabs written out before each test. The pool tests fetch a pool by resource, spawn and return
 * objects, and look at its count and at the state of what comes back. The effect tests play an
 * effect in the world or on an object, then advance timers or frames until it leaves the manager's
 * list. Both managers are singletons, and the tests read their containers directly.
 */
#include <glm/gtc/quaternion.hpp>

#include "LevelCoreFixture.h"
#include "gameplay/support/UEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"

namespace carline::test {

namespace {
// The scalar part w comes first in this glm constructor, so 1, 0, 0, 0 means no rotation.
const glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);
}

class PoolAndEffectTest : public LevelCoreTest {
  protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        WriteAsset("Fx/Box.prefab.json", R"({"name":"Box","children":[{"name":"Inner"}]})");
        // Burst has two particle systems so that the longest has to be searched for: the root ends
        // after 0.5 s, the child after 0.2 + 0.5 = 0.7 s. Box has none, so its playing time can
        // only come from the caller.
        WriteAsset(
            "Fx/Burst.prefab.json",
            R"({"name":"Burst","components":[{"type":"ParticleSystem","main":{"duration":0.5,"looping":false}}],
                      "children":[{"name":"Late","components":[{"type":"ParticleSystem",
                        "main":{"duration":0.5,"startDelay":0.2,"looping":false}}]}]})");
    }
    platform::Scene& Scene() { return engine->ActiveScene(); }
};

TEST_F(PoolAndEffectTest, PoolPreparesInactiveInstancesAndIsKeyedByResource) {
    auto pool = ObjectPoolManager::Instance().GetPool("effect", "Fx/Box", 2);
    ASSERT_EQ(pool->Count(), 2u);
    for (auto& ref : pool->mPool)
        EXPECT_FALSE(ref->ActiveSelf());
    // A different first argument and size still give the same pool, because the resource alone is
    // the key. The size of 5 does not top up the pool either: the count stays at 2.
    EXPECT_EQ(ObjectPoolManager::Instance().GetPool("other", "Fx/Box", 5), pool);
    EXPECT_EQ(pool->Count(), 2u);

    platform::GameObject* a = pool->Spawn(true);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(pool->Count(), 1u);
    // This takes the second and last prepared instance, which stays inactive because Spawn(false)
    // does not switch it on.
    EXPECT_FALSE(pool->Spawn(false)->ActiveSelf());
    // Empty pool: a fresh instance, active as the prefab made it.
    platform::GameObject* c = pool->Spawn(false);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->ActiveSelf());
}

TEST_F(PoolAndEffectTest, UnspawnDetachesDeactivatesAndKeepsLocalValuesAsWorld) {
    auto pool = ObjectPoolManager::Instance().GetPool("effect", "Fx/Box", 0);
    platform::GameObject* go = pool->Spawn(true);
    // The parent is moved, scaled and turned so that keeping the world pose would show: the scale,
    // for instance, would come out as 3 * 2 = 6 and not as the local 2.
    auto& parent = Scene().CreateObject("Parent");
    parent.GetTransform().SetPosition({10.f, 0.f, 0.f});
    parent.GetTransform().SetLocalScale(glm::vec3(3.f));
    parent.GetTransform().SetLocalEulerAngles({0.f, 45.f, 0.f});
    go->SetParent(&parent, false);
    const glm::quat localRot = platform::math::EulerToQuat({0.f, 90.f, 0.f});
    go->GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
    go->GetTransform().SetLocalScale(glm::vec3(2.f));
    go->GetTransform().SetLocalRotation(localRot);

    pool->Unspawn(go);
    EXPECT_EQ(go->Parent(), nullptr);
    EXPECT_FALSE(go->ActiveSelf());
    const glm::vec3 p = go->GetTransform().Position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(1.f, 2.f, 3.f)), 0.f, 1e-4f);
    EXPECT_NEAR(go->GetTransform().LossyScale().x, 2.f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(go->GetTransform().Rotation(), localRot)), 1.f, 1e-4f);
    EXPECT_EQ(pool->Count(), 1u);
    pool->Unspawn(go);  // twice is still one entry
    pool->Unspawn(nullptr);
    EXPECT_EQ(pool->Count(), 1u);
    EXPECT_EQ(pool->Spawn(true), go);
}

TEST_F(PoolAndEffectTest, MissingPrefabIsLoggedAndSpawnsNothing) {
    auto pool = ObjectPoolManager::Instance().GetPool("effect", "Fx/Nope", 3);
    // Three instances were asked for, yet the missing prefab is logged just once, and the pool
    // returned is still usable.
    EXPECT_EQ(CountLogs("pools: prefab Fx/Nope does not exist"), 1);
    EXPECT_EQ(pool->Spawn(true), nullptr);
}

TEST_F(PoolAndEffectTest, DestroyDisposesPoolsAndTheirInstances) {
    auto pool = ObjectPoolManager::Instance().GetPool("effect", "Fx/Box", 2);
    // The handle is taken before Destroy and tested after a tick, so the test does not demand that
    // the instances vanish the moment Destroy returns.
    platform::Ref<platform::GameObject> kept = pool->mPool.front();
    ObjectPoolManager::Instance().Destroy();
    EXPECT_TRUE(pool->IsDisposed());
    EXPECT_TRUE(ObjectPoolManager::Instance().PoolHash().empty());
    engine->Tick();
    EXPECT_FALSE(kept);
}

TEST_F(PoolAndEffectTest, WorldEffectIsReturnedByItsTimerAndReused) {
    auto& fx = UEffectManager::Instance();
    UEffect* e = fx.PlayEffectInWorld("Fx/Box", true, {4.f, 3.f, 5.f}, kIdentity, false, 1.f);
    ASSERT_NE(e, nullptr);
    platform::GameObject* go = &e->GetGameObject();
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform().Position(), glm::vec3(4.f, 3.f, 5.f));
    EXPECT_EQ(fx.mEffectList.size(), 1u);

    TickTimers(1, 0.9f);
    EXPECT_TRUE(go->ActiveSelf());
    // 0.9 s leaves the 1 s effect playing; another 0.1 s completes its time and sends it back.
    TickTimers(1, 0.1f);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(fx.mEffectList.empty());

    // Getting the same object and the same component shows that the timer returned the effect to
    // its pool and did not destroy it.
    UEffect* again = fx.PlayEffectInWorld("Fx/Box", true, {0.f, 3.f, 0.f}, kIdentity, false, 1.f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->GetGameObject(), go);
    EXPECT_EQ(again, e);
}

TEST_F(PoolAndEffectTest, KeptEffectStaysUntilDestroyEffect) {
    auto& fx = UEffectManager::Instance();
    UEffect* e = fx.PlayEffectInWorld("Fx/Burst", true, {0.f, 0.f, 0.f}, kIdentity, true, 0.1f);
    ASSERT_NE(e, nullptr);
    // The kept effect outlasts both limits that could end it: the 0.1 s passed in and the 0.7 s of
    // Burst's particles.
    TickTimers(10, 1.f);
    engine->RunFrames(90);
    EXPECT_TRUE(e->GetGameObject().ActiveSelf());
    EXPECT_EQ(fx.mEffectList.size(), 1u);
    fx.DestroyEffect(e);
    EXPECT_FALSE(e->GetGameObject().ActiveSelf());
    EXPECT_TRUE(fx.mEffectList.empty());
    fx.DestroyEffect(nullptr);
}

TEST_F(PoolAndEffectTest, EffectOnObjectEndsWithItsLongestParticleSystem) {
    auto& fx = UEffectManager::Instance();
    auto& car = Scene().CreateObject("Car");
    car.GetTransform().SetPosition({5.f, 0.f, 0.f});
    // No playing time is passed here, so the effect has to work it out from its particle systems.
    UEffect* e = fx.PlayEffectInObj("Fx/Burst", true, &car, {0.f, 1.f, 0.f}, kIdentity, false);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->LifeTime, 0.7f);  // 0.5 duration + 0.2 start delay of the child
    EXPECT_EQ(e->GetGameObject().Parent(), &car);
    EXPECT_NEAR(glm::distance(e->GetTransform().Position(), glm::vec3(5.f, 1.f, 0.f)), 0.f, 1e-4f);

    // The two checks lie 0.1 s either side of the 0.7 s life, so the exact frame of the return
    // does not matter.
    engine->RunFrames(36);  // 0.6 s
    EXPECT_TRUE(e->GetGameObject().ActiveSelf());
    engine->RunFrames(12);  // 0.8 s
    EXPECT_FALSE(e->GetGameObject().ActiveSelf());
    EXPECT_EQ(e->GetGameObject().Parent(), nullptr);
    EXPECT_TRUE(fx.mEffectList.empty());
}

TEST_F(PoolAndEffectTest, MissingEffectResourceYieldsNoEffect) {
    auto& fx = UEffectManager::Instance();
    EXPECT_EQ(fx.PlayEffectInWorld("Fx/Missing", false, {}, kIdentity, false, 1.f), nullptr);
    EXPECT_EQ(CountLogs("effects: no effect named \"Fx/Missing\""), 1);
    EXPECT_TRUE(fx.mEffectList.empty());
}

TEST_F(PoolAndEffectTest, SceneEndReturnsEveryListedEffect) {
    auto& fx = UEffectManager::Instance();
    // One effect is pooled and kept, the other unpooled with 5 s still to run, so Destroy has to
    // handle both kinds before either would end by itself.
    UEffect* pooled = fx.PlayEffectInWorld("Fx/Box", true, {}, kIdentity, true, 0.f);
    UEffect* plain = fx.PlayEffectInWorld("Fx/Box", false, {}, kIdentity, false, 5.f);
    ASSERT_TRUE(pooled && plain);
    // The unpooled effect is destroyed, not returned, so its raw pointer must not be used
    // afterwards; the handle can still be asked.
    platform::Ref<UEffect> plainRef(plain);
    fx.Destroy();
    EXPECT_TRUE(fx.mEffectList.empty());
    EXPECT_FALSE(pooled->GetGameObject().ActiveSelf());
    engine->Tick();
    EXPECT_FALSE(plainRef);
    // The removal timer of the destroyed effect finds nothing left to do.
    TickTimers(1, 5.f);
}

}  // namespace carline::test
