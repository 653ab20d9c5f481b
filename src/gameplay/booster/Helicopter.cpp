/*
 * Carries a car away in three chained tweens: Init flies to the hover point, BlastOff takes the
 * car as a child and climbs, and Leave flies along +z to an exit point. Each tween's completion
 * starts the next step, so Init is enough to set off the whole flight, and Arrive ends it by
 * reporting the car and destroying the object. Meanwhile Update turns the rotors and steps the
 * volume ramp that Init and Leave start.
 */
#include "gameplay/booster/Helicopter.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "foundation/core/GameServices.h"
#include "gameplay/car/UCar.h"
#include "gameplay/level/LevelEvents.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"

namespace carline {

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr glm::vec3 kAxle{1.f, 0.f, 0.f};

// Nose along the flight: the helicopter only ever travels towards world +z.
const glm::quat kFacing(1.f, 0.f, 0.f, 0.f);

}  // namespace

// A missing main rotor is logged but does not stop the flight, because Update checks both rotor
// references before turning them.
void Helicopter::Awake() {
    if (platform::GameObject* rotor = GetGameObject().FindDeep(mPropellerName))
        mObjPropeller = rotor;
    else
        GetEngine().GetLog().Errorf("helicopter: the model has no rotor \"{}\"", mPropellerName);
    if (!mTailPropellerName.empty())
        if (platform::GameObject* tail = GetGameObject().FindDeep(mTailPropellerName))
            mObjTailPropeller = tail;
}

void Helicopter::OnDestroy() {
    if (mSound != platform::kNoSound) GameServices::Audio(GetEngine()).StopHandle(mSound);
    // With the handle cleared, a later SetVolume no longer reaches the audio system.
    mSound = platform::kNoSound;
}

void Helicopter::Init(UCar* car, const glm::vec3& initPos, const glm::vec3& targetPos) {
    mCar = car;
    mPhase = EHelicopterPhase::e_approach;
    platform::Transform& t = GetTransform();
    t.SetPosition(initPos);
    t.SetRotation(kFacing);
    // Flight and volume ramp share this time, so the sound reaches its near level on arrival: 30
    // units at speed 10 take 3 seconds.
    const float t1 = glm::distance(targetPos, initPos) / GameGlobal::HelicopterFlySpeed;

    platform::AudioSystem& audio = GameServices::Audio(GetEngine());
    // A repeated Init would otherwise overwrite the handle and leave the earlier sound with
    // nothing to stop it.
    audio.StopHandle(mSound);
    mSound = audio.PlaySound(mAudioClip, true, mFurthestVolume);
    // Must come before the ramp, which works out its slope from the current mVolume.
    SetVolume(mFurthestVolume);
    StartVolumeRamp(mLatelyVolume, t1);

    // The callback holds a Ref instead of a bare pointer, so nothing runs if the helicopter is
    // gone when the tween completes.
    platform::Ref<Helicopter> me(this);
    platform::TweenSystem::Ensure(GetEngine())
        .DoMove(t, targetPos, t1)
        .SetEase(platform::Ease::OutCirc)
        .OnComplete([me] {
            if (Helicopter* h = me.Get()) h->BlastOff();
        });
}

void Helicopter::BlastOff() {
    mPhase = EHelicopterPhase::e_lift;
    // If the car was destroyed during the approach, the flight simply goes on empty.
    if (UCar* car = mCar.Get(); car && !car->IsDestroyed())
        car->GetGameObject().SetParent(&GetGameObject(), true);
    platform::Transform& t = GetTransform();
    const float rise = GameGlobal::GroundHeight * 5.f;
    platform::Ref<Helicopter> me(this);
    platform::TweenSystem::Ensure(GetEngine())
        .DoMove(t, t.Position() + kUp * rise, rise / GameGlobal::HelicopterBlastSpeed)
        .SetEase(platform::Ease::Linear)
        .OnComplete([me] {
            if (Helicopter* h = me.Get()) h->Leave();
        });
}

void Helicopter::Leave() {
    mPhase = EHelicopterPhase::e_leave;
    platform::Transform& t = GetTransform();
    const glm::vec3 from = t.Position();
    // Fallback exit 100 units ahead; a ray hit on the Default layer replaces it, whether nearer or
    // farther.
    glm::vec3 exit = from + glm::vec3(0.f, 0.f, 100.f);
    platform::Engine& engine = GetEngine();
    if (auto layer = engine.Layers().Find("Default")) {
        platform::RaycastHit hit;
        // The shift turns a layer index into a mask: index 3 gives 8.
        if (platform::PhysicsWorld::For(GetScene())
                .Raycast(from, {0.f, 0.f, 1.f}, std::numeric_limits<float>::infinity(), 1u << *layer, hit))
            exit = hit.point;
    }
    const float t3 = glm::distance(exit, from) / GameGlobal::HelicopterFlySpeed;
    StartVolumeRamp(mFurthestVolume, t3);
    platform::Ref<Helicopter> me(this);
    platform::TweenSystem::Ensure(engine)
        .DoMove(t, exit, t3)
        .SetEase(platform::Ease::Linear)
        .OnComplete([me] {
            if (Helicopter* h = me.Get()) h->Arrive();
        });
}

void Helicopter::Arrive() {
    mPhase = EHelicopterPhase::e_gone;
    UCar* car = mCar.Get();
    mCar.Reset();
    UCar* landed = car && !car->IsDestroyed() ? car : nullptr;
    // Sent before Destroy, so listeners can take the car off while its parent still exists. The
    // car is null if it was lost on the way, but the event still goes out.
    LevelEvents::Instance().NotifyEvent(ELevelEvent::HelicopterLanded, landed);
    platform::Engine::Destroy(GetGameObject());
}

void Helicopter::Update(float dt) {
    // The flight, like the tweens that carry it, ignores the level's pause.
    if (auto* render = GetEngine().GetSystem<platform::RenderSystem>()) render->NoteActivity();
    if (platform::GameObject* rotor = mObjPropeller.Get()) {
        platform::Transform& r = rotor->GetTransform();
        // Multiplying on the left turns the rotor about world up; the tail below multiplies on the
        // right to turn about its own axle. The step is per call, not scaled by dt: 24 degrees
        // here and 36 for the tail.
        r.SetRotation(glm::angleAxis(glm::radians(mPropellerSpeed), kUp) * r.Rotation());
    }
    if (platform::GameObject* tail = mObjTailPropeller.Get()) {
        platform::Transform& r = tail->GetTransform();
        r.SetLocalRotation(r.LocalRotation() * glm::angleAxis(glm::radians(mPropellerSpeed * 1.5f), kAxle));
    }
    UpdateVolume(dt);
}

void Helicopter::StartVolumeRamp(float target, float seconds) {
    mTargetVolume = target;
    // Covers a flight of no length, where the division below would be by zero; the target volume
    // is set at once.
    if (!(seconds > 0.f)) {
        mVolumeTime = 0.f;
        mVolumeSpeed = 0.f;
        SetVolume(target);
        return;
    }
    mVolumeTime = seconds;
    // The slope is signed: 0.15 to 0.8 over 2 seconds gives 0.325 per second, and the way back is
    // negative.
    mVolumeSpeed = (target - mVolume) / seconds;
}

void Helicopter::UpdateVolume(float dt) {
    if (mVolumeTime <= 0.f) return;
    mVolumeTime -= dt;
    if (mVolumeTime <= 0.f) {
        mVolumeTime = 0.f;
        // Ending on the exact target removes any rounding left by the steps.
        SetVolume(mTargetVolume);
        return;
    }
    float v = mVolume + mVolumeSpeed * dt;
    // The clamp follows the direction: a rising ramp is capped from above, a falling one from
    // below.
    v = mVolumeSpeed >= 0.f ? std::min(v, mTargetVolume) : std::max(v, mTargetVolume);
    SetVolume(v);
}

void Helicopter::SetVolume(float volume) {
    // Stored even without a sound, so the ramp still advances.
    mVolume = volume;
    if (mSound != platform::kNoSound) GameServices::Audio(GetEngine()).SetHandleVolume(mSound, volume);
}

}  // namespace carline
