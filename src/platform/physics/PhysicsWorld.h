#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDefaultMotionState;
class btDiscreteDynamicsWorld;
class btEmptyShape;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace platform {

class BodyBuilder;
class Collider;
class ContactTracker;
class GameObject;
class Rigidbody;
struct PhysicsShape;

// The physics of one scene: a Bullet world holding its colliders and rigid
// bodies, stepped once per fixed tick by the PhysicsSystem. Each step pushes
// code-made transform changes and layer changes into the world, simulates,
// writes the moved bodies back to their objects and then reports contacts
// and trigger crossings that began or ended in the step.
//
// Bullet objects never point back at components: their user indices name a
// slot here (index and generation), which resolves to a Ref<Collider>, so a
// stale or freed entry resolves to nothing.
class PhysicsWorld : public SceneExtension {
  public:
    // The scene's world, made on first use.
    static PhysicsWorld& For(Scene& scene);
    static PhysicsWorld* Find(const Scene& scene) { return scene.Extension<PhysicsWorld>(); }

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& GetScene() const { return mScene; }
    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // One simulation step of exactly dt seconds, followed by the callbacks.
    void Step(float dt);
    // Brings the world up to the objects' current transforms and layers now,
    // for queries that must see moves made since the last step.
    void SyncTransforms();

    // First hit along the ray within maxDistance (infinity allowed) on one of
    // the layers in layerMask. Triggers are hit only when asked for.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, bool hitTriggers = false);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask, bool hitTriggers = false);
    // First hit of a sphere swept along the ray.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    uint32_t layerMask, RaycastHit& hit, bool hitTriggers = false);
    // Colliders overlapping the sphere, each once.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                         bool hitTriggers = false);

    size_t ColliderCount() const { return mSlots.size() - mFreeSlots.size(); }
    size_t BodyCount() const { return mBodies.size() - mFreeBodies.size(); }
    uint64_t StepCount() const { return mStepCount; }

    // Registration, called by the components from their enable hooks.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    // The body of a registered Rigidbody, built if it was pending; else null.
    btRigidBody* BodyOf(const Rigidbody& rigidbody);
    // Mass, drag, gravity or constraints of the Rigidbody changed.
    void ApplySettings(const Rigidbody& rigidbody);
    // Rebuilds the body at its object's pose without any motion.
    void Restart(Rigidbody& rigidbody);

    // One registered collider, as the slot table holds it.
    struct ColliderSlot {
        Ref<Collider> collider;
        int generation = 0;
        uint64_t serial = 0;    // unique per registration; contact pairs are keyed by it
        int body = -1;          // the body holding it; -1 while it waits for its rigid body
        int attachedBody = -1;  // a trigger's rigid body, which it follows
        std::unique_ptr<PhysicsShape> shape;
        bool live = false;
    };
    // The slot a Bullet object (and compound child index) stands for, or
    // null when it is stale.
    const ColliderSlot* Resolve(const btCollisionObject* object, int childIndex) const;
    // Velocity of the slot's body at a world point, as it was before the step.
    glm::vec3 VelocityAt(const ColliderSlot& slot, const glm::vec3& point) const;
    btDiscreteDynamicsWorld& BulletWorld() const { return *mWorld; }

  private:
    struct PairFilter;
    // One Bullet collision object: a rigid body with its colliders, or a
    // single static or trigger collider.
    struct BodyRecord {
        Ref<GameObject> anchor;  // the object whose transform it mirrors
        Ref<Rigidbody> rigidbody;
        int collider = -1;  // the single collider of a non-rigid body
        std::vector<int> children;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btCollisionObject> object;
        uint64_t signature = 0;  // transform versions along the parent chain at the last sync
        glm::vec3 scale{1.f};
        int layer = 0;
        bool live = false;
        bool dirty = false;
        glm::vec3 linearBefore{0.f};
        glm::vec3 angularBefore{0.f};
    };

    int AllocSlot();
    int AllocBody();
    void FreeBody(int body);
    void Place(int slot);
    void Detach(int slot);
    void MarkDirty(int body);
    void Unbuild(int body);
    void Flush();
    void BuildSingle(int body);
    void BuildRigid(int body);
    void FilterFor(const BodyRecord& record, int& group, int& mask) const;
    void SyncLayers();
    void PushTransforms();
    void PullTransforms();
    void MigrateStrays();
    void WakeAround(const btCollisionObject& object);
    btRigidBody* RigidOf(const BodyRecord& record) const;

    Scene& mScene;
    std::unique_ptr<btDefaultCollisionConfiguration> mConfig;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<PairFilter> mFilter;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<btEmptyShape> mEmptyShape;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::unique_ptr<ContactTracker> mTracker;
    std::unique_ptr<BodyBuilder> mBuilder;

    std::vector<ColliderSlot> mSlots;
    std::vector<int> mFreeSlots;
    std::vector<BodyRecord> mBodies;
    std::vector<int> mFreeBodies;
    std::vector<int> mDirty;
    std::array<uint32_t, 32> mMatrix{};
    uint64_t mSerial = 0;
    uint64_t mStepCount = 0;
    bool mStepping = false;
};

}  // namespace platform
