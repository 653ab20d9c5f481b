/*
 * Polls the pointer once per Update and turns it into line drawing or a helicopter choice,
 * depending on the input mode. In normal mode a press selects a car and starts its line, later
 * held frames add points, and the release sets the cars moving and drops the selection. The
 * selected car, the last handled pointer position and the terrain-crossing flag carry the state
 * from frame to frame. World hits go through one ray helper that filters by layer name. Init
 * leaves input switched off, so SetAction must enable it before Update reads anything.
 */
#include "gameplay/level/InputManager.h"

#include <array>
#include <limits>

#include "foundation/core/GameContext.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/LevelHud.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/map/PointEnd.h"
#include "gameplay/map/PointStart.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace carline {

namespace {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Every car of the level goes back to its start; `keep` clears its line.
void SendCarsBack(UCar* keep) {
    keep->RegressionStartPoint(true);
    for (UCar* car : LevelManager::Instance().Cars())
        if (car != keep) car->RegressionStartPoint(false);
}

}  // namespace

void InputManager::Init() {
    mActive = false;
    mCanOperate = true;
    mInputType = EInputType::e_normal;
    mSelectCar.Reset();
    mCheckAcross = false;
    mReleaseHeld = false;
    mHelicopterChosen = false;
    if (platform::Engine* engine = GameContext::TryEngine())
        if (auto* input = engine->GetSystem<platform::Input>()) input->SetMultiTouchEnabled(false);
}

void InputManager::Update(float /*fTick*/) {
    if (!mActive || GameGlobal::GamePause) return;
    platform::Engine* engine = GameContext::TryEngine();
    auto* input = engine ? engine->GetSystem<platform::Input>() : nullptr;
    if (!input) return;
    if (mInputType == EInputType::e_helicopter)
        UpdateHelicopter(*input);
    else
        UpdateNormal(*input);
}

void InputManager::UpdateNormal(platform::Input& input) {
    // A press that landed on the HUD belongs to it, up to its release.
    bool consumed = input.PointerConsumed();
    glm::vec2 pointer = input.PointerPosition();
    if (input.PointerDown() && !consumed) OnPressed(pointer);
    if (input.PointerHeld() && !consumed) OnHeld(pointer);
    // The release is handled even when the HUD consumed the pointer, so a line begun on the road
    // still ends when the finger lifts over a button.
    if (input.PointerUp()) OnReleased();
}

void InputManager::UpdateHelicopter(platform::Input& input) {
    // Held counts as well as down, so a finger that slides onto a colour car can still pick it.
    // After a pick, further presses are ignored until the mode is entered again or Init runs.
    if (mHelicopterChosen || input.PointerConsumed() || !(input.PointerHeld() || input.PointerDown())) return;
    platform::RaycastHit hit;
    UCar* car = nullptr;
    if (PointerRaycast(input.PointerPosition(), {"Car"}, hit) && hit.gameObject)
        car = hit.gameObject->GetComponent<UCar>();
    LevelHud* hud = LevelHud::Current();
    if (!hud) return;
    if (car && car->IsColor()) {
        mHelicopterChosen = true;
        hud->SuccessfulUseHelicopter(car);
    } else if (input.PointerDown()) {
        // Once per press, not on every frame the finger stays down.
        hud->CancelUseHelicopter();
    }
}

bool InputManager::HasGas() const {
    return GasManager::Instance().HaveGas();
}

// Tries the start markers first and the cars second. A start marker whose car cannot be operated
// does not end the press: it falls through to the car test.
void InputManager::OnPressed(const glm::vec2& pointer) {
    mCheckAcross = false;
    // A new press discards a release that the fuel offer was still holding back, so
    // TakeHeldRelease then reports false.
    mReleaseHeld = false;
    mInputWPos = glm::vec3(pointer, 0.f);
    platform::RaycastHit hit;
    if (PointerRaycast(pointer, {"Start"}, hit) && hit.gameObject) {
        // The ray hits the marker's collider object, while PointStart sits on its parent.
        platform::GameObject* parent = hit.gameObject->Parent();
        if (auto* start = parent ? parent->GetComponent<PointStart>() : nullptr) {
            GuideManager::Instance().HideGuideDrawLine();
            UCar* car = start->Car();
            if (car && car->IsCanOperation()) {
                // The cars go back before StartDraw reads the car's position, so the new line
                // begins from where the car stands after that.
                SendCarsBack(car);
                mSelectCar = car;
                car->StartDraw(car->GetTransform().Position());
                LevelManager::Instance().Reset();
                LevelManager::Instance().AddRetryTime();
                return;
            }
        }
    }
    // Fuel is tested only after the start markers, so an empty tank still lets the player restart
    // a car from its start point, which clears its line.
    if (!HasGas()) return;
    if (!PointerRaycast(pointer, {"Car"}, hit) || !hit.gameObject) return;
    UCar* car = hit.gameObject->GetComponent<UCar>();
    if (!car || !car->IsCanOperation() || !car->CanDraw()) return;
    GuideManager::Instance().HideGuideDrawLine();
    // A stopped car keeps its place and its line, which is extended.
    if (car->State() == ECarState::ecs_idle) SendCarsBack(car);
    mSelectCar = car;
    car->StartDraw(car->GetTransform().Position());
    LevelManager::Instance().Reset();
}

void InputManager::OnHeld(const glm::vec2& pointer) {
    UCar* car = mSelectCar.Get();
    ULine* line = car ? car->Line() : nullptr;
    if (!line || line->IsLock() || !HasGas()) return;
    // The limit is compared with the squared distance: a move of 3 across and 4 up counts as 25.
    // The reference position changes only once the limit is passed, so slow small moves add up
    // instead of being lost.
    glm::vec2 moved = pointer - glm::vec2(mInputWPos);
    if (glm::dot(moved, moved) <= GameGlobal::DragLimitValve) return;

    platform::RaycastHit hit;
    if (PointerRaycast(pointer, {"Ground", "Background", "End"}, hit) && hit.gameObject) {
        int layer = hit.gameObject->Layer();
        bool onRoad = layer == LayerOf("Ground");
        if (layer == LayerOf("End")) {
            platform::GameObject* parent = hit.gameObject->Parent();
            auto* end = parent ? parent->GetComponent<PointEnd>() : nullptr;
            if (end && end->ColorType() == car->ColorType()) {
                // The line ends at the marker's own position, not where the ray struck it. Locking
                // it then makes the rest of this drag return early.
                glm::vec3 p = hit.gameObject->GetTransform().Position();
                if (CheckStrideAcross(p)) {
                    car->Draw(p);
                    line->Lock();
                }
            } else {
                // Another colour's target is just road.
                onRoad = true;
            }
        }
        if (onRoad) {
            if (CheckStrideAcross(hit.point)) car->Draw(hit.point);
        } else if (layer == LayerOf("Background")) {
            // From here on, a road point must first pass CheckStrideAcross, because the finger may
            // come back onto the road on the far side of the terrain.
            mCheckAcross = true;
            if (line->PointCount() > 0) {
                glm::vec3 last = line->Point(line->PointCount() - 1);
                glm::vec3 q;
                // While the finger is over terrain, the line follows the road edge instead. Both
                // points are flattened to ground height, so the distances compared are horizontal.
                if (BoundaryDetection({last.x, GameGlobal::GroundHeight, last.z},
                                      {hit.point.x, GameGlobal::GroundHeight, hit.point.z}, q))
                    car->Draw(q);
            }
        }
    }
    mInputWPos = glm::vec3(pointer, 0.f);
}

void InputManager::OnReleased() {
    UCar* car = mSelectCar.Get();
    if (!car) return;
    ULine* line = car->Line();
    LevelHud* hud = LevelHud::Current();
    bool buyGasOpen = hud && hud->IsShowBuyGasDialog();
    // A line with fewer than two points has no stretch to drive, so such a release starts no car.
    if (line && line->PointCount() >= 2) {
        if (buyGasOpen)
            mReleaseHeld = true;
        else
            for (UCar* each : LevelManager::Instance().Cars())
                each->Move();
    }
    // Drawing ends and the selection is dropped whether the cars started or the release was held
    // back.
    car->EndDraw();
    mSelectCar.Reset();
    mCheckAcross = false;
}

bool InputManager::TakeHeldRelease() {
    const bool held = mReleaseHeld;
    mReleaseHeld = false;
    return held;
}

// Passes at once unless the pointer has been over terrain. Otherwise it looks straight down just
// beyond the line's last point, towards the new one, and refuses the point if terrain lies there.
bool InputManager::CheckStrideAcross(const glm::vec3& point) {
    if (!mCheckAcross) return true;
    UCar* car = mSelectCar.Get();
    ULine* line = car ? car->Line() : nullptr;
    if (line && line->PointCount() > 0) {
        glm::vec3 last = line->Point(line->PointCount() - 1);
        glm::vec3 d{point.x - last.x, 0.f, point.z - last.z};
        float len = glm::length(d);
        // A new point directly above or below the last has no horizontal direction; zero avoids
        // dividing by zero and probes at the last point itself.
        glm::vec3 n = len > 0.f ? d / len : glm::vec3(0.f);
        // The probe starts 0.2 along the way and 10 above ground: from x 0, z 0 towards x 3, z 4
        // the length is 5, so it drops at x 0.12, z 0.16.
        glm::vec3 origin{last.x + 0.2f * n.x, GameGlobal::GroundHeight + 10.f, last.z + 0.2f * n.z};
        platform::RaycastHit hit;
        if (Raycast(origin, {0.f, -1.f, 0.f}, {"Ground", "Background"}, hit) && hit.gameObject &&
            hit.gameObject->Layer() == LayerOf("Background"))
            return false;
    }
    // Cleared only on success; after a refusal the flag stays set and the next point is tested
    // too.
    mCheckAcross = false;
    return true;
}

// Casts rays from the pointer's ground point along the four axis directions and keeps the boundary
// hit closest to the line's last point, not to the pointer. The out point is written even when the
// result is false, so callers must check the return value.
bool InputManager::BoundaryDetection(const glm::vec3& LastPoint, const glm::vec3& HitPoint,
                                     glm::vec3& outPoint) {
    static constexpr std::array<glm::vec3, 4> kDirs{glm::vec3{0.f, 0.f, 1.f}, glm::vec3{0.f, 0.f, -1.f},
                                                    glm::vec3{-1.f, 0.f, 0.f}, glm::vec3{1.f, 0.f, 0.f}};
    bool found = false;
    float best = 0.f;
    for (const glm::vec3& dir : kDirs) {
        platform::RaycastHit hit;
        if (!Raycast(HitPoint, dir, {"Boundary"}, hit)) continue;
        glm::vec3 candidate{hit.point.x, GameGlobal::GroundHeight, hit.point.z};
        glm::vec3 d = candidate - LastPoint;
        float dist2 = glm::dot(d, d);
        if (!found || dist2 < best) {
            found = true;
            best = dist2;
            outPoint = candidate;
        }
    }
    if (!found) {
        outPoint = glm::vec3(0.f);
        return false;
    }
    float dist = glm::distance(outPoint, LastPoint);
    // Rejects an edge point almost on top of the last one and one too far to join: a distance of 1
    // is accepted, while 0.1 and 9 are not.
    return dist > 0.125f && dist < 9.f;
}

bool InputManager::PointerRaycast(const glm::vec2& pointer, std::initializer_list<const char*> layers,
                                  platform::RaycastHit& hit) const {
    platform::Engine* engine = GameContext::TryEngine();
    platform::Camera* camera = engine ? platform::Camera::Main(*engine) : nullptr;
    // Without an engine or a main camera the pointer simply hits nothing.
    if (!camera) return false;
    platform::Ray ray = camera->ScreenPointToRay(pointer);
    return Raycast(ray.origin, ray.direction, layers, hit);
}

bool InputManager::Raycast(const glm::vec3& origin, const glm::vec3& dir,
                           std::initializer_list<const char*> layers, platform::RaycastHit& hit) const {
    platform::Engine* engine = GameContext::TryEngine();
    if (!engine) return false;
    platform::PhysicsWorld& world = platform::PhysicsWorld::For(engine->ActiveScene());
    // Trigger volumes (start and end markers) answer rays as solid ones do.
    return world.Raycast(origin, dir, kUnlimited, LayerMask(layers), hit, true);
}

uint32_t InputManager::LayerMask(std::initializer_list<const char*> layers) const {
    uint32_t mask = 0;
    for (const char* name : layers) {
        int layer = LayerOf(name);
        // Unknown names are skipped, since shifting by -1 would be undefined. Layers 3 and 5 give
        // 8 + 32 = 40.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

int InputManager::LayerOf(const char* name) const {
    platform::Engine* engine = GameContext::TryEngine();
    if (!engine) return -1;
    auto layer = engine->Layers().Find(name);
    // Returns -1 for an unknown layer or when there is no engine.
    return layer ? *layer : -1;
}

}  // namespace carline
