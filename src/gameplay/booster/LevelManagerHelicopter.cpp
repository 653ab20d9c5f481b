// The helicopter booster's steps of the running level.
#include <algorithm>
#include <limits>

#include "foundation/core/GameContext.h"
#include "gameplay/booster/Helicopter.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelHud.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace carline {

namespace {

platform::Engine& E() {
    return GameContext::Engine();
}

// Where a helicopter coming from world -z appears: behind the scenery in
// that direction, or far enough out to start off-screen.
glm::vec3 ApproachStart(const glm::vec3& target) {
    // With no hit, the start stays 60 units toward -z of the target at the same x and height: a
    // target at (3, 2, 10) gives (3, 2, -50).
    glm::vec3 start = target + glm::vec3(0.f, 0.f, -60.f);
    platform::Engine& engine = E();
    if (auto layer = engine.Layers().Find("Default")) {
        platform::RaycastHit hit;
        // The mask holds only the Default layer's bit, so objects on other layers cannot stop the
        // ray.
        if (platform::PhysicsWorld::For(engine.ActiveScene())
                .Raycast(target, {0.f, 0.f, -1.f}, std::numeric_limits<float>::infinity(), 1u << *layer, hit))
            start = hit.point;
    }
    return start;
}

}  // namespace

bool LevelManager::CanUseHelicopter() const {
    // A second use while a choice is still open is refused, and so is one after victory; past
    // that, one colour car is enough.
    if (InputManager::Instance().InputType() == EInputType::e_helicopter || mVictory) return false;
    const auto cars = Cars();
    return std::any_of(cars.begin(), cars.end(), [](const UCar* car) { return car->IsColor(); });
}

void LevelManager::ClickUseHelicopter() {
    LevelHud* hud = LevelHud::Current();
    for (UCar* car : Cars()) {
        // Passing false leaves the line to the explicit ClearDraw below. The car still goes back
        // to its start in ecs_idle, so none drives on while the player chooses.
        car->RegressionStartPoint(false);
        if (ULine* line = car->Line()) line->ClearDraw();
        if (hud && car->IsColor()) hud->ShowHelicopterFinger(car);
    }
    Reset();
    GuideManager::Instance().HideGuideDrawLine();
    InputManager::Instance().SetInputType(EInputType::e_helicopter);
}

void LevelManager::UseHelicopter(UCar* car) {
    if (!car || car->IsDestroyed()) return;
    if (LevelHud* hud = LevelHud::Current()) hud->HideAllHelicopterFinger();
    // Kinematic and without a collider, the car can neither fall nor be thrown while the
    // helicopter comes, and the ray in ApproachStart cannot hit it.
    if (platform::Rigidbody* body = car->GetRigidbody()) body->SetKinematic(true);
    if (platform::Collider* collider = car->GetCollider()) collider->SetEnabled(false);
    std::erase_if(mCarList, [car](const platform::Ref<UCar>& ref) { return ref.Get() == car; });

    const glm::vec3 at = car->GetTransform().Position();
    const glm::vec3 target(at.x, GameGlobal::GroundHeight + 2.f, at.z);
    const glm::vec3 start = ApproachStart(target);
    platform::GameObject* go = E().GetResources().Instantiate(Helicopter::kResource, E().ActiveScene());
    Helicopter* helicopter = go ? go->GetComponent<Helicopter>() : nullptr;
    if (!helicopter) {
        // Without the helicopter the car would stay chosen and the input
        // would wait for a flight that never ends: take the car off at once.
        E().GetLog().Errorf("level: helicopter resource {} is missing or has no Helicopter",
                            Helicopter::kResource);
        // The object can exist without the component; it would otherwise stay in the scene.
        if (go) platform::Engine::Destroy(*go);
        EndUseHelicopter(car);
        return;
    }
    mHelicopter = helicopter;
    helicopter->Init(car, start, target);
}

// Also the way out when no helicopter could be made, so mHelicopter may be empty here; car may be
// null or already destroyed.
void LevelManager::EndUseHelicopter(UCar* car) {
    mHelicopter.Reset();
    if (car && !car->IsDestroyed()) car->Destroy();
    GuideManager::Instance().PromptAgainShowGuideDrawLine();
    LevelHud* hud = LevelHud::Current();
    // Normal input returns only once the fingers are hidden, which UseHelicopter does when a car
    // is picked. Without a HUD there is nothing to wait for.
    if (!hud || hud->IsHideAllHelicopterFinger()) InputManager::Instance().SetInputType(EInputType::e_normal);
    Victory(false);
}

}  // namespace carline
