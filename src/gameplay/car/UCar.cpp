/*
 * Runs a car as a state machine over mState: idle at its start, running along the drawn line, then
 * stopped short, arrived or in collision. Move begins a drive and AddMovePoint loads one line
 * segment at a time; Update moves and turns the car within it and asks for the next when its time
 * is used up. Contacts break this off: an impulse throws the car, physics carries it on, and
 * touching the ground then sets it on fire. Init has to come first, as it supplies the context,
 * body and line the rest relies on.
 */
#include "gameplay/car/UCar.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "foundation/core/GameServices.h"
#include "gameplay/car/ULine.h"
#include "gameplay/level/CarContext.h"
#include "gameplay/level/LevelEvents.h"
#include "gameplay/map/PointEnd.h"
#include "gameplay/map/PointStart.h"
#include "gameplay/support/GameGlobal.h"
#include "gameplay/support/UEffect.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/device/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "services/AudioPlayManager.h"

namespace carline {

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};

// Null means the colour has no line resource; Init logs that and builds a plain line instead.
const char* LineResource(EColorType c) {
    switch (c) {
        case EColorType::ect_red:
            return "Line/Line_R";
        case EColorType::ect_yellow:
            return "Line/Line_Y";
        case EColorType::ect_blue:
            return "Line/Line_B";
        case EColorType::ect_green:
            return "Line/Line_G";
        case EColorType::ect_white:
            return "Line/Line_White";
        case EColorType::ect_black:
            return "Line/Line_Blcak";
        case EColorType::ect_excavator:
            return "Line/Line_Excavator";
        default:
            return nullptr;
    }
}

glm::vec3 HeadingOf(EDirection dir) {
    switch (dir) {
        case EDirection::edir_down:
            return {0.f, 0.f, -1.f};
        case EDirection::edir_left:
            return {-1.f, 0.f, 0.f};
        case EDirection::edir_right:
            return {1.f, 0.f, 0.f};
        case EDirection::edir_up:
        default:
            return {0.f, 0.f, 1.f};
    }
}

// Unsigned angle from 0 to 180 degrees; a zero-length vector gives 0. The clamp matters because
// rounding can push the cosine just past 1, where acos returns NaN.
float AngleDeg(const glm::vec3& a, const glm::vec3& b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.f || lb <= 0.f) return 0.f;
    float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
    return glm::degrees(std::acos(c));
}

// Local rotation that makes `object` face the world direction `dir`.
glm::quat LocalFacing(const platform::Transform& t, const glm::vec3& dir) {
    glm::quat world = platform::math::LookRotation(dir, kUp);
    // World rotation is parent times local, so multiplying by the inverse local leaves the
    // parent's part. Taking that off the wanted world rotation gives the local one.
    glm::quat parent = t.Rotation() * glm::inverse(t.LocalRotation());
    return glm::inverse(parent) * world;
}

}  // namespace

void UCar::Init(CarContext& context, EColorType cType, EDirection dir, carline::PointStart* pointStart,
                carline::PointEnd* pointEnd, const glm::vec3& sPos, const glm::vec3& ePos) {
    mContext = &context;
    mColorType = cType;
    mInitDir = dir;
    mPointStart = pointStart;
    if (pointStart) pointStart->Init(this);
    mPointEnd = pointEnd;
    if (pointEnd) pointEnd->Init(this);
    // Later resets put the car exactly here; only Init adds the height for the drop.
    mStartPosition = sPos;
    mEndPosition = ePos;

    platform::GameObject& go = GetGameObject();
    mCollider = go.GetComponent<platform::Collider>();
    mRigidbody = go.GetComponent<platform::Rigidbody>();
    // Init can run again on the same car, so sound, line and run counters from the earlier setup
    // are cleared before new ones are made.
    StopOwnAudio();
    // A car set up again gets a fresh line; the old one must not linger.
    if (ULine* old = mLine.Get()) old->Destroy();
    mLine.Reset();
    mState = ECarState::ecs_idle;
    mRunPosIndex = 0;
    mRunPosCount = 0;

    // Set before the line is made, because line->Init receives this name.
    go.SetName("Car_" + std::string(ColorEnumName(cType)));

    // It drops onto the road from just above its start.
    platform::Transform& t = GetTransform();
    t.SetPosition({sPos.x, sPos.y + 1.5f, sPos.z});
    FaceInitDir();

    platform::Engine& engine = GetEngine();
    platform::GameObject* lineObj = nullptr;
    if (const char* res = LineResource(cType)) {
        lineObj = engine.GetResources().Instantiate(res, GetScene());
        if (!lineObj) engine.GetLog().Errorf("car: line resource \"{}\" is missing", res);
    } else {
        engine.GetLog().Errorf("car: no line resource for colour {}", ColorEnumName(cType));
    }
    // Without its resource the car still gets a working, plain line.
    if (!lineObj) lineObj = &GetScene().CreateObject("Line");
    ULine* line = lineObj->GetComponent<ULine>();
    if (!line) line = &lineObj->AddComponent<ULine>();
    mLine = line;
    line->Init(context, this, cType, go.Name());

    // The lookup and the first "shake" are skipped when a repeated Init already has an animator.
    if (!mAnimator) {
        if (platform::GameObject* mode = go.FindChild("CarMode"))
            mAnimator = mode->GetComponent<platform::Animator>();
        if (!mAnimator) engine.GetLog().Warningf("car: {}: no animator on the child \"CarMode\"", go.Name());
        PlayAnim("shake");
    }

    // The excavator pushes with a separate body that is made once and kept over a repeated Init.
    // It sits 1.25 ahead of the car and 0.4 above it: for a start at (2, 0, 3) facing up, the car
    // is at (2, 1.5, 3) and the body at (2, 1.9, 4.25). This pose is stored so that
    // _RegressionStartPoint can restore it.
    if (cType == EColorType::ect_excavator && !mExcavatorRb) {
        platform::GameObject* rbObj = engine.GetResources().Instantiate("Cars/ExcavatorRbPower", GetScene());
        if (rbObj) mExcavatorRb = rbObj->GetComponentInChildren<platform::Rigidbody>(true);
        if (auto* rb = mExcavatorRb.Get()) {
            platform::Transform& rt = rb->GetTransform();
            rt.SetPosition(t.Position() + t.Forward() * 1.25f + kUp * 0.4f);
            mExcavatorRbInitPos = rt.Position();
            rt.SetRotation(t.Rotation());
            mExcavatorRbInitEuler = rt.EulerAngles();
        } else {
            engine.GetLog().Error("car: Cars/ExcavatorRbPower has no rigid body");
        }
        mWaitExcavatorRb = 0.f;
    }
}

void UCar::Destroy() {
    // The pushing body and the line are objects of their own, so destroying the car's object alone
    // would leave them in the scene.
    if (auto* rb = mExcavatorRb.Get()) platform::Engine::Destroy(rb->GetGameObject());
    mExcavatorRb.Reset();
    if (auto* line = mLine.Get()) line->Destroy();
    RemoveBombFire();
    platform::Engine::Destroy(GetGameObject());
}

// Narrower than the check in Move, which also accepts an arrived car.
bool UCar::CanDraw() const {
    return mState == ECarState::ecs_idle || mState == ECarState::ecs_stop;
}

bool UCar::IsCanOperation() const {
    // The colour restriction applies only while the context asks for it; without a context every
    // car may be operated.
    if (!mContext || !mContext->OperationChecked()) return true;
    return IsColorCar(mColorType) || mColorType == EColorType::ect_excavator;
}

carline::PointStart* UCar::PointStart() const {
    return mPointStart.Get();
}
carline::PointEnd* UCar::PointEnd() const {
    return mPointEnd.Get();
}
platform::Collider* UCar::GetCollider() const {
    return mCollider.Get();
}
platform::Rigidbody* UCar::GetRigidbody() const {
    return mRigidbody.Get();
}
ULine* UCar::Line() const {
    return mLine.Get();
}
UEffect* UCar::BombFireFx() const {
    return mBombFireFx.Get();
}
platform::Rigidbody* UCar::ExcavatorRb() const {
    return mExcavatorRb.Get();
}

void UCar::StartDraw(const glm::vec3& pos) {
    ULine* line = Line();
    if (!line) return;
    // Only an idle car has its old line cleared here; one in ecs_stop goes to line->StartDraw with
    // its points still there.
    if (mState == ECarState::ecs_idle) line->ClearDraw();
    line->StartDraw(pos);
}

void UCar::Draw(const glm::vec3& pos) {
    if (ULine* line = Line()) line->Draw(pos);
    LevelEvents::Instance().NotifyEvent(ELevelEvent::CarDrawn, this);
}

void UCar::EndDraw() {
    if (ULine* line = Line()) line->EndDraw();
    LevelEvents::Instance().NotifyEvent(ELevelEvent::CarDrawEnded, this);
}

void UCar::Move() {
    bool canStart =
        mState == ECarState::ecs_idle || mState == ECarState::ecs_stop || mState == ECarState::ecs_arrive;
    ULine* line = Line();
    // Two points are the least that make a segment. A thrown car is refused until
    // RegressionStartPoint makes it idle again.
    if (!canStart || !line || line->PointCount() < 2) return;
    // Every drive begins from the start pose, even if the last one stopped halfway. This also puts
    // out a fire and restores the pushing body without touching mState.
    _RegressionStartPoint();
    mState = ECarState::ecs_run;
    if (auto* ps = PointStart()) ps->Show();
    mRunPosIndex = 0;
    mRunPosCount = line->PointCount();
    AddMovePoint();
    PlayAnim("static");
}

// Puts the car on point mRunPosIndex and loads the segment to the next one. With three points,
// Move's call loads 0 to 1, the second call loads 1 to 2, and the third finds no next point and
// ends the drive with mRunPosIndex 2 and mRunPosCount 0.
void UCar::AddMovePoint() {
    ULine* line = Line();
    if (!line) return;
    platform::Transform& t = GetTransform();
    while (mRunPosIndex < mRunPosCount) {
        glm::vec3 p = line->Point(mRunPosIndex);
        // Height is left as it is, because physics still decides how the car falls and rests.
        t.SetPosition({p.x, t.Position().y, p.z});
        HoldBodyToLine();
        if (mRunPosIndex + 1 < mRunPosCount) {
            glm::vec3 q = line->Point(mRunPosIndex + 1);
            glm::vec3 d{q.x - p.x, 0.f, q.z - p.z};
            float len = glm::length(d);
            mRunSpeed = GameGlobal::MoveSpeed;
            // Points that nearly coincide have no usable direction and would divide by almost
            // zero. Skipping goes on with the next point in the same call, so a duplicate at the
            // end still finishes the drive.
            if (len <= 0.001f) {
                ++mRunPosIndex;
                continue;
            }
            mRunDir = d / len;
            // Time, not distance, tracks progress: a segment of length 2 at speed 4 lasts 0.5
            // seconds.
            mRunSTime = len / mRunSpeed;
            mRunFrom = p;
            mRunSegmentTime = mRunSTime;
            Turn(mRunDir);
        }
        // Between points this body moves by its velocity; setting it back in front of the car at
        // each point keeps any drift from building up.
        if (auto* rb = mExcavatorRb.Get()) {
            platform::Transform& rt = rb->GetTransform();
            glm::vec3 ahead = p + rt.Forward() * 1.25f;
            rt.SetPosition({ahead.x, rt.Position().y, ahead.z});
        }
        ++mRunPosIndex;
        if (mRunPosIndex < mRunPosCount) return;

        mState = ECarState::ecs_stop;
        mRunPosIndex = mRunPosCount - 1;
        mRunPosCount = 0;
        SetExcavatorRbVelocity(glm::vec3(0.f));
        // Only a car with a pushing body can have containers on the move.
        if (mExcavatorRb) EndPushes();
        // A locked line counts as arrival, and a white car arrives wherever its line ends.
        // CarDriveEnded follows in both cases, after the event that tells how the drive ended.
        if (line->IsLock() || mColorType == EColorType::ect_white)
            ReachTheEnd();
        else
            LevelEvents::Instance().NotifyEvent(ELevelEvent::CarStoppedShort, this);
        LevelEvents::Instance().NotifyEvent(ELevelEvent::CarDriveEnded, this);
        return;
    }
}

// Chooses by the angle to the car's actual heading: above the maximum it snaps round, below the
// minimum it keeps its heading, and between them it turns over time. Because the actual heading is
// measured, small bends in one direction add up until they pass the minimum. Both outer cases also
// cancel a turn still in progress.
void UCar::Turn(const glm::vec3& dir) {
    platform::Transform& t = GetTransform();
    float a = AngleDeg(dir, t.Forward());
    if (a > GameGlobal::TurnLimitAngleMax) {
        FaceWorld(dir);
        mTurnTime = mTurnTotalTime = 0.f;
        ExcavatorRbFaceCar();
    } else if (a < GameGlobal::TurnLimitAngleMin) {
        mTurnTime = mTurnTotalTime = 0.f;
    } else {
        mSourceQuaternion = t.LocalRotation();
        mTargetQuaternion = LocalFacing(t, dir);
        // Smaller angles take longer: at the maximum angle the turn lasts TurnUnitTime, at half of
        // it twice as long.
        mTurnTime = mTurnTotalTime = GameGlobal::TurnLimitAngleMax * GameGlobal::TurnUnitTime / a;
    }
}

// Segment time and point index are left alone; Update just stops advancing them outside ecs_run.
void UCar::Stop() {
    if (mState == ECarState::ecs_run) mState = ECarState::ecs_stop;
}

void UCar::Update(float dt) {
    if (GameGlobal::GamePause) {
        // Held where the pause found it; only its fall goes on.
        if (mState == ECarState::ecs_run) HoldBodyToLine();
        if (mState == ECarState::ecs_arrive) HoldBodyParked();
        // Returning here freezes the turn, segment and wait timers, so the drive goes on from the
        // same spot after the pause.
        return;
    }
    if (mState == ECarState::ecs_arrive) HoldBodyParked();
    // A driving or thrown car is what the player watches: every frame drawn.
    if (mState == ECarState::ecs_run || mState == ECarState::ecs_collision)
        if (auto* render = GetEngine().GetSystem<platform::RenderSystem>()) render->NoteActivity();
    platform::Transform& t = GetTransform();
    if (mState == ECarState::ecs_run && mTurnTime > 0.f) {
        mTurnTime -= dt;
        if (mTurnTime <= 0.f) {
            mTurnTime = 0.f;
            // The last step sets the exact target, so no rounding from the interpolation stays in
            // the heading.
            t.SetLocalRotation(mTargetQuaternion);
        } else {
            // The factor is the part of the turn already done: with 0.05 of 0.2 seconds left it is
            // 0.75.
            t.SetLocalRotation(
                glm::slerp(mSourceQuaternion, mTargetQuaternion, 1.f - mTurnTime / mTurnTotalTime));
        }
        ExcavatorRbFaceCar();
    }
    if (mState == ECarState::ecs_run && mRunSTime > 0.f) {
        mRunSTime -= dt;
        if (mRunSTime <= 0.f) {
            // Time beyond the end of the segment is dropped, not carried into the next one: the
            // car stands exactly on the point for this frame.
            mRunSTime = 0.f;
            AddMovePoint();
        } else {
            // Placed on the segment from its start, so nothing that moved the
            // body since the last frame adds up.
            const glm::vec3 p = mRunFrom + mRunDir * (mRunSpeed * (mRunSegmentTime - mRunSTime));
            t.SetPosition({p.x, t.Position().y, p.z});
            HoldBodyToLine();
            // The pushing body gets a velocity instead of a position, so the physics engine moves
            // it and it can shove what it meets.
            SetExcavatorRbVelocity(mRunDir * mRunSpeed);
        }
    }
    if (mWaitExcavatorRb > 0.f) {
        mWaitExcavatorRb -= dt;
        // Resumes only a car that is still stopped; a reset or crash during the wait has changed
        // the state and wins.
        if (mWaitExcavatorRb <= 0.f && mState == ECarState::ecs_stop) mState = ECarState::ecs_run;
    }
}

// The state goes to idle first, so an explosion still waiting in TriggerBombFire finds the car no
// longer in collision and gives up. With clearLine false the drawn points and run counters stay.
void UCar::RegressionStartPoint(bool clearLine) {
    mState = ECarState::ecs_idle;
    _RegressionStartPoint();
    RestartBody(mRigidbody.Get());
    if (clearLine) {
        mRunPosIndex = mRunPosCount = 0;
        if (ULine* line = Line()) line->ClearDraw();
    }
    if (auto* ps = PointStart()) ps->Hide();
    PlayAnim("shake");
}

// Resets pose and effects only. State, line and animation belong to the callers, which is why Move
// can use it just before a drive.
void UCar::_RegressionStartPoint() {
    GetTransform().SetPosition(mStartPosition);
    FaceInitDir();
    RemoveBombFire();
    if (auto* pe = PointEnd()) pe->HideAchieveFx();
    if (auto* rb = mExcavatorRb.Get()) {
        platform::Transform& rt = rb->GetTransform();
        rt.SetPosition(mExcavatorRbInitPos);
        rt.SetEulerAngles(mExcavatorRbInitEuler);
        rb->SetVelocity(glm::vec3(0.f));
        RestartBody(rb);
        mWaitExcavatorRb = 0.f;
        // ApplyImpulse switches this object off when the car is thrown, so it has to come back on
        // here.
        rb->GetGameObject().SetActive(true);
    }
}

void UCar::ReachTheEnd() {
    mState = ECarState::ecs_arrive;
    // Taken while the car stands on the last point of its line; HoldBodyParked returns it to this
    // x and z from the next Update on.
    mParkedAt = GetTransform().Position();
    RestartBody(mRigidbody.Get());
    LevelEvents::Instance().NotifyEvent(ELevelEvent::CarArrived, this);
    AudioPlayManager::Instance().PlaySound("Vel_Parking", true);
    if (auto* pe = PointEnd()) pe->ShowAchieveFx();
}

void UCar::PlayAnim(std::string_view name) {
    if (auto* animator = mAnimator.Get()) animator->Play(name);
}

void UCar::FaceInitDir() {
    platform::Transform& t = GetTransform();
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    FaceWorld(HeadingOf(mInitDir));
}

void UCar::FaceWorld(const glm::vec3& dir) {
    platform::Transform& t = GetTransform();
    t.SetLocalRotation(LocalFacing(t, dir));
}

void UCar::ExcavatorRbFaceCar() {
    auto* rb = mExcavatorRb.Get();
    if (!rb) return;
    // Built from the forward direction and the world's up, so the pushing body does not take over
    // the car's roll.
    rb->GetTransform().SetRotation(platform::math::LookRotation(GetTransform().Forward(), kUp));
}

void UCar::EndPushes() {
    if (mContext) mContext->EndContainerPushes();
}

void UCar::SetExcavatorRbVelocity(const glm::vec3& velocity) {
    if (auto* rb = mExcavatorRb.Get()) rb->SetVelocity(velocity);
}

void UCar::RestartBody(platform::Rigidbody* body) {
    // Kinematic and back discards whatever motion the body had.
    if (!body) return;
    body->SetKinematic(true);
    // The body leaves here non-kinematic even if it came in kinematic.
    body->SetKinematic(false);
}

void UCar::HoldBodyToLine() {
    platform::Rigidbody* body = mRigidbody.Get();
    // A kinematic body is not moved by its velocity, so there is nothing to hold.
    if (!body || body->IsKinematic()) return;
    body->SetVelocity({0.f, body->Velocity().y, 0.f});
    body->SetAngularVelocity(glm::vec3(0.f));
}

void UCar::HoldBodyParked() {
    platform::Rigidbody* body = mRigidbody.Get();
    if (!body || body->IsKinematic()) return;
    platform::Transform& t = GetTransform();
    const glm::vec3 p = t.Position();
    // Untouched while it rests there, so a parked car can fall asleep.
    if (p.x != mParkedAt.x || p.z != mParkedAt.z) t.SetPosition({mParkedAt.x, p.y, mParkedAt.z});
    const glm::vec3 v = body->Velocity();
    if (v.x != 0.f || v.z != 0.f) body->SetVelocity({0.f, v.y, 0.f});
    if (body->AngularVelocity() != glm::vec3(0.f)) body->SetAngularVelocity(glm::vec3(0.f));
}

void UCar::PlayOwnAudio() {
    if (mAudioClip.empty()) return;
    platform::AudioSystem& audio = GameServices::Audio(GetEngine());
    // The previous sound is stopped first, since overwriting its handle would leave a looping clip
    // that could no longer be stopped.
    audio.StopHandle(mAudioHandle);
    mAudioHandle = audio.PlaySound(mAudioClip, mAudioLoop);
}

void UCar::StopOwnAudio() {
    if (mAudioHandle == platform::kNoSound) return;
    GameServices::Audio(GetEngine()).StopHandle(mAudioHandle);
    mAudioHandle = platform::kNoSound;
}

bool UCar::AudioPlaying() const {
    return mAudioHandle != platform::kNoSound &&
           GameServices::Audio(GetEngine()).IsHandlePlaying(mAudioHandle);
}

// A number for telling whether two contacts belong to the same physics step; the frame count
// stands in when the scene has no physics world.
uint64_t UCar::PhysicsStep() const {
    if (auto* world = platform::PhysicsWorld::Find(GetScene())) return world->StepCount();
    return GetEngine().Time().frameCount;
}

ECarState UCar::StateAtContact() const {
    // Both cars of a crash get their own callback in one step. If two running cars meet in step
    // 120 and the first is already in ecs_collision when the second asks, the matching step still
    // yields ecs_run. From the next step on the real state counts.
    return mContactStep == PhysicsStep() ? mStateBeforeContact : mState;
}

platform::GameObject* UCar::ContactObject(const platform::Collision& collision) {
    // A contact names the other body's object: the one holding its rigid body,
    // else the collider's own.
    if (collision.rigidbody) return &collision.rigidbody->GetGameObject();
    return collision.gameObject;
}

void UCar::OnCollisionEnter(const platform::Collision& collision) {
    platform::GameObject* other = ContactObject(collision);
    if (!other) return;
    const platform::LayerRegistry& layers = GetEngine().Layers();
    int layer = other->Layer();
    // A layer name that is not registered matches nothing.
    auto is = [&](std::string_view name) {
        auto id = layers.Find(name);
        return id && *id == layer;
    };
    if (is("Car")) {
        ContactWithCar(collision);
    } else if (is("RigidbodyObs")) {
        if (mColorType == EColorType::ect_excavator)
            ExcavatorCollision();
        else
            AddCollisionForce(collision);
    } else if (is("Ground") || is("Background")) {
        // Cars touch the ground in normal driving too; TriggerBombFire ignores that unless the car
        // has been thrown.
        TriggerBombFire();
    }
}

void UCar::ContactWithCar(const platform::Collision& collision) {
    // A parked car is not thrown off its place, and a thrown car is not counted as crashed twice.
    if (mState == ECarState::ecs_arrive || mState == ECarState::ecs_collision) return;
    platform::Transform& t = GetTransform();
    glm::vec3 pos = t.Position();
    glm::vec3 contact = collision.contacts.empty() ? pos : collision.contacts.front().point;
    // An object on the Car layer may lack a UCar: no impulse is given then, but the car still goes
    // into collision and the event carries a null partner.
    UCar* other = ContactObject(collision)->GetComponent<UCar>();
    ECarState before = mState;
    if (other) {
        bool otherRuns = other->StateAtContact() == ECarState::ecs_run;
        glm::vec3 otherForward = other->GetTransform().Forward();
        if (mState == ECarState::ecs_run) {
            // A running car is thrown along the other's heading if that one runs too, else
            // straight back. The force acts at the contact point, so it can also spin the car.
            ApplyImpulse(otherRuns ? otherForward : -t.Forward(), contact);
        } else {
            glm::vec3 dir = otherForward;
            if (!otherRuns) {
                // Two standing cars are pushed apart horizontally: a car at (2, 0, 5) touched at
                // (2, 0, 3) gets the direction (0, 0, 1).
                glm::vec3 away{pos.x - contact.x, 0.f, pos.z - contact.z};
                float len = glm::length(away);
                // A contact right under the car has no horizontal side: it only lifts.
                dir = len > 1e-6f ? away / len : glm::vec3(0.f);
            }
            ApplyImpulse(dir, pos);
            if (auto* ps = PointStart()) ps->Show();
        }
    }
    mStateBeforeContact = before;
    mContactStep = PhysicsStep();
    mState = ECarState::ecs_collision;
    LevelEvents::Instance().NotifyEvent(ELevelEvent::CarCrashed, this, contact, other, true);
}

// Adding the up vector gives a horizontal unit direction an equal lift, a throw at 45 degrees; a
// zero direction throws straight up.
void UCar::ApplyImpulse(const glm::vec3& dir, const glm::vec3& point) {
    if (auto* rb = mRigidbody.Get())
        rb->AddForceAtPosition((dir + kUp) * GameGlobal::CarCollisionForce, point,
                               platform::ForceMode::Impulse);
    PlayAnim("static");
    LevelEvents::Instance().NotifyEvent(ELevelEvent::CarThrown, this);
    if (auto* rb = mExcavatorRb.Get()) rb->GetGameObject().SetActive(false);
}

void UCar::AddCollisionForce(const platform::Collision& contact) {
    // Parked and already thrown cars are left out, so touching more obstacles in one tumble
    // reports no further crash.
    if (mState != ECarState::ecs_idle && mState != ECarState::ecs_run && mState != ECarState::ecs_stop)
        return;
    platform::Transform& t = GetTransform();
    float angle = GameServices::Rand(GetEngine()).Range(-30.f, 30.f);
    // Thrown backwards with up to 30 degrees of random spread to either side. The force acts at
    // the car's position, not at the contact.
    glm::vec3 dir = glm::angleAxis(glm::radians(angle), kUp) * -t.Forward();
    ApplyImpulse(dir, t.Position());
    mStateBeforeContact = mState;
    mContactStep = PhysicsStep();
    mState = ECarState::ecs_collision;
    glm::vec3 point = contact.contacts.empty() ? t.Position() : contact.contacts.front().point;
    if (auto* ps = PointStart()) ps->Show();
    // A car thrown back by an obstacle never reaches its target: without the
    // reset offered only the pause dialog's retry would get the player on.
    LevelEvents::Instance().NotifyEvent(ELevelEvent::CarCrashed, this, point, static_cast<UCar*>(nullptr),
                                        true);
}

void UCar::ExcavatorCollision() {
    if (mState != ECarState::ecs_run) return;
    // An obstacle only holds the excavator up. Segment time and point index are kept, so after the
    // short wait Update goes on in the same segment.
    mState = ECarState::ecs_stop;
    mWaitExcavatorRb = 0.02f;
}

void UCar::TriggerBombFire() {
    if (mState != ECarState::ecs_collision || mBombFire) return;
    // Set at once, before the delayed effect exists, so a thrown car that bounces on the ground
    // schedules only one explosion.
    mBombFire = true;
    if (mBombFireFx || !mContext) return;
    // The callbacks run later, when the car may be gone, so they hold a Ref and check it instead
    // of keeping a raw pointer.
    platform::Ref<UCar> self(this);
    mContext->After(0.5f, [self] {
        UCar* car = self.Get();
        if (!car || car->mState != ECarState::ecs_collision) return;
        car->mBombFireFx =
            car->mContext->PlayEffectOn("Effect/Prefabs_3d/3D_03_Car_explosion", car->GetGameObject());
        AudioPlayManager::Instance().PlaySound("Vel_Blast1", true);
        car->mContext->After(0.5f, [self] {
            UCar* burning = self.Get();
            // The fire sound starts about a second after the landing, and only if the effect is
            // still there. Otherwise a reset in between would be followed by a sound that
            // RemoveBombFire had no chance to stop.
            if (burning && burning->mBombFireFx) burning->PlayOwnAudio();
        });
    });
}

void UCar::RemoveBombFire() {
    if (UEffect* fx = mBombFireFx.Get()) {
        if (mContext) mContext->DestroyEffect(fx);
        mBombFireFx.Reset();
        AudioPlayManager::Instance().StopSound(std::string_view("Vel_Blast1"));
        StopOwnAudio();
    }
    // Cleared even when no effect was playing, so the next crash can start a fire again.
    mBombFire = false;
}

}  // namespace carline
