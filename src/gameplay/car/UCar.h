#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/support/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Animator;
class GameObject;
class Collider;
class Rigidbody;
struct Collision;
struct ContactPoint;
}  // namespace platform

namespace carline {

class CarContext;

class PointStart;
class PointEnd;
class ULine;
class UEffect;

// One car on the map. It owns its drawn line, drives along it at constant
// speed when the player lets go, turns smoothly, parks when the line ended on
// its own target, and turns physics contacts into a throw off the road; a
// thrown car that lands catches fire. While driving it is placed by code every
// frame; once thrown, the physics engine moves it.
class UCar : public platform::Component {
  public:
    void Init(CarContext& context, EColorType cType, EDirection dir, carline::PointStart* pointStart,
              carline::PointEnd* pointEnd, const glm::vec3& sPos, const glm::vec3& ePos);
    // Removes the pushing body, the line's object and the fire, then the car.
    void Destroy();

    bool CanDraw() const;
    bool IsCanOperation() const;
    bool IsColor() const { return IsColorCar(mColorType); }

    void StartDraw(const glm::vec3& pos);
    void Draw(const glm::vec3& pos);
    void EndDraw();

    // Starts the drive along the line from the start point.
    void Move();
    void AddMovePoint();
    void Turn(const glm::vec3& dir);
    void Stop();
    void RegressionStartPoint(bool clearLine);
    void _RegressionStartPoint();
    void ReachTheEnd();
    // Thrown back by an obstacle.
    void AddCollisionForce(const platform::Collision& contact);
    void ExcavatorCollision();
    void TriggerBombFire();
    void PlayAnim(std::string_view name);

    EColorType ColorType() const { return mColorType; }
    EDirection InitDir() const { return mInitDir; }
    carline::PointStart* PointStart() const;
    carline::PointEnd* PointEnd() const;
    const glm::vec3& StartPosition() const { return mStartPosition; }
    const glm::vec3& EndPosition() const { return mEndPosition; }
    platform::Collider* GetCollider() const;
    platform::Rigidbody* GetRigidbody() const;
    ULine* Line() const;
    ECarState State() const { return mState; }

    int RunPosIndex() const { return mRunPosIndex; }
    int RunPosCount() const { return mRunPosCount; }
    float RunSTime() const { return mRunSTime; }
    const glm::vec3& RunDir() const { return mRunDir; }
    float TurnTime() const { return mTurnTime; }
    float TurnTotalTime() const { return mTurnTotalTime; }
    const glm::quat& TargetQuaternion() const { return mTargetQuaternion; }
    bool BombFire() const { return mBombFire; }
    UEffect* BombFireFx() const;
    platform::Rigidbody* ExcavatorRb() const;
    float WaitExcavatorRb() const { return mWaitExcavatorRb; }
    // The clip of the car's own sound (an audio resource path).
    const std::string& AudioClip() const { return mAudioClip; }
    bool AudioPlaying() const;

    void Update(float dt) override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    CL_JSON_FIELDS_FRIEND(UCar, mAudioClip, mAudioLoop)

  private:
    void FaceInitDir();
    void FaceWorld(const glm::vec3& dir);
    void ApplyImpulse(const glm::vec3& dir, const glm::vec3& point);
    static platform::GameObject* ContactObject(const platform::Collision& collision);
    void ContactWithCar(const platform::Collision& collision);
    void RemoveBombFire();
    void PlayOwnAudio();
    void StopOwnAudio();
    void PlaceExcavatorRb();
    void ExcavatorRbFaceCar();
    void SetExcavatorRbVelocity(const glm::vec3& velocity);
    // The excavator's drive is over: the containers it shoved stop.
    void EndPushes();
    void RestartBody(platform::Rigidbody* body);
    // While code drives the car, physics keeps only its fall: motion the
    // solver gave it (a road seam, a touch) would otherwise carry across
    // every placement.
    void HoldBodyToLine();
    // A parked car keeps the spot it parked on. The drive leaves it pressed
    // a little into the road, and the solver would push it out sideways
    // against the road's edge triangles; physics keeps only its height.
    void HoldBodyParked();
    uint64_t PhysicsStep() const;
    // The state other cars judge a contact by: both sides of one crash see
    // each other as they were before the crash.
    ECarState StateAtContact() const;

    EColorType mColorType = EColorType::ect_null;
    EDirection mInitDir = EDirection::edir_up;
    platform::Ref<carline::PointStart> mPointStart;
    platform::Ref<carline::PointEnd> mPointEnd;
    glm::vec3 mStartPosition{0.f};
    glm::vec3 mEndPosition{0.f};
    platform::Ref<platform::Collider> mCollider;
    platform::Ref<platform::Rigidbody> mRigidbody;
    platform::Ref<ULine> mLine;
    CarContext* mContext = nullptr;
    ECarState mState = ECarState::ecs_idle;
    int mRunPosIndex = 0;
    int mRunPosCount = 0;
    float mRunSTime = 0.f;
    // The segment being driven: its first point and its whole time.
    glm::vec3 mRunFrom{0.f};
    glm::vec3 mParkedAt{0.f};
    float mRunSegmentTime = 0.f;
    glm::vec3 mRunDir{0.f};
    float mRunSpeed = 0.f;
    float mTurnTime = 0.f;
    float mTurnTotalTime = 0.f;
    glm::quat mSourceQuaternion{1.f, 0.f, 0.f, 0.f};
    glm::quat mTargetQuaternion{1.f, 0.f, 0.f, 0.f};
    bool mBombFire = false;
    platform::Ref<UEffect> mBombFireFx;
    // The car's own sound source: an authored clip played through the
    // engine's audio system.
    std::string mAudioClip = "Audio/Car_Fire";
    bool mAudioLoop = true;
    unsigned mAudioHandle = 0;
    ECarState mStateBeforeContact = ECarState::ecs_idle;
    uint64_t mContactStep = ~uint64_t(0);
    platform::Ref<platform::Animator> mAnimator;
    platform::Ref<platform::Rigidbody> mExcavatorRb;
    glm::vec3 mExcavatorRbInitPos{0.f};
    glm::vec3 mExcavatorRbInitEuler{0.f};
    float mWaitExcavatorRb = 0.f;
};

}  // namespace carline
