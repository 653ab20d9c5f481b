#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace platform {

class Collider;
class Rigidbody;

// Makes the Bullet objects for the physics world: a rigid body from the
// shapes of its colliders, or a lone static or trigger collider, with the
// user indices that lead back to the world's slots. The world owns what it
// gets and adds it to the Bullet world.
class BodyBuilder {
  public:
    // One collider shape of a rigid body, in the body's frame.
    struct Part {
        btCollisionShape* shape = nullptr;
        btTransform local;
        bool identity = false;  // centred on the body's own object
        int slot = -1;
        int generation = 0;
        const Collider* collider = nullptr;
    };
    struct Rigid {
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        bool empty = false;  // no collider shape: a point mass that collides with nothing
    };

    explicit BodyBuilder(btCollisionShape& emptyShape) : mEmpty(emptyShape) {}

    // `bodyId` (> 0) marks the body and the triggers that follow it, so
    // they are never paired with each other.
    Rigid MakeRigid(const Rigidbody& rigidbody, const btTransform& pose, const std::vector<Part>& parts,
                    int bodyId) const;
    // `followBodyId` > 0 for a trigger that moves with a rigid body.
    std::unique_ptr<btCollisionObject> MakeSingle(const Collider& collider, btCollisionShape& shape,
                                                  const btTransform& pose, int slot, int generation,
                                                  int followBodyId) const;
    // Mass, drag, gravity and constraints of the component onto the body.
    void ApplySettings(const Rigidbody& rigidbody, btRigidBody& body, const btVector3& gravity) const;

  private:
    btCollisionShape& mEmpty;
};

}  // namespace platform
