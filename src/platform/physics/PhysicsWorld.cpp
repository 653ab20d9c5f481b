/*
 * Mirrors a scene's colliders and rigidbodies as Bullet objects and carries poses both ways around
 * a simulation step. Registration fills slots and body records and marks bodies dirty; Flush later
 * builds the Bullet objects, so several changes can share one rebuild. Records refer to each other
 * by index, and a slot's generation exposes stale indices. Step moves strays to their own world,
 * rebuilds, syncs layers and pushes transforms, then simulates, pulls poses back and lets the
 * tracker collect and deliver contacts. Queries flush before they look, and Resolve leads from a
 * Bullet object back to its slot.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BodyBuilder.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/PhysicsShape.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Changes whenever a transform on the object's parent chain changes or the
// chain itself does; cheaper than comparing world poses every step.
uint64_t ChainSignature(const GameObject& object) {
    uint64_t h = 1469598103934665603ull;
    for (const GameObject* g = &object; g; g = g->Parent()) {
        h = (h ^ g->GetTransform().Version()) * 1099511628211ull;
        // Mixing in the address makes a change of parent show even when the version numbers happen
        // to match. The multiplication between steps makes the order of the chain count.
        h = (h ^ uint64_t(reinterpret_cast<uintptr_t>(g))) * 1099511628211ull;
    }
    return h;
}

}  // namespace

// Pairs pass when the layer matrix lets their layers collide; never between
// two static objects, nor between parts of the same rigid body (user index 3
// names the body a collision object belongs to or follows).
struct PhysicsWorld::PairFilter : public btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both directions must agree: each object's group bit has to be in the other's mask.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->isStaticObject() && b->isStaticObject()) return false;
        // Zero stands for no body, which is why the builders pass a record index plus one. A
        // trigger following body 4 carries 5, as does body 4 itself, so the two are not paired.
        return a->getUserIndex3() == 0 || a->getUserIndex3() != b->getUserIndex3();
    }
};

// Creates the world on first use and hands its ownership to the scene.
PhysicsWorld& PhysicsWorld::For(Scene& scene) {
    if (PhysicsWorld* world = scene.Extension<PhysicsWorld>()) return *world;
    return scene.SetExtension(std::make_unique<PhysicsWorld>(scene));
}

// The dispatcher, broadphase, solver and configuration are handed to Bullet as raw pointers, so
// they are created before the world that uses them and have to outlive it.
PhysicsWorld::PhysicsWorld(Scene& scene) : mScene(scene) {
    mConfig = std::make_unique<btDefaultCollisionConfiguration>();
    mDispatcher = std::make_unique<btCollisionDispatcher>(mConfig.get());
    mFilter = std::make_unique<PairFilter>();
    mBroadphase = std::make_unique<btDbvtBroadphase>();
    mBroadphase->getOverlappingPairCache()->setOverlapFilterCallback(mFilter.get());
    mSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    mEmptyShape = std::make_unique<btEmptyShape>();
    mWorld = std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(),
                                                       mConfig.get());
    mWorld->setGravity(btVector3(0.f, -9.81f, 0.f));
    // Static geometry is re-indexed only when it moves (PushTransforms).
    mWorld->setForceUpdateAllAabbs(false);
    mTracker = std::make_unique<ContactTracker>();
    mBuilder = std::make_unique<BodyBuilder>(*mEmptyShape);
    // A copy of the layer matrix is kept so that SyncLayers can tell when the registry's version
    // has changed.
    const LayerRegistry& layers = scene.GetEngine().Layers();
    for (int i = 0; i < 32; ++i)
        mMatrix[size_t(i)] = layers.CollisionMask(i);
}

PhysicsWorld::~PhysicsWorld() {
    // Objects moved to another scene since the last step belong to that
    // scene's world now.
    MigrateStrays();
    // Components can outlive the world. Clearing their back pointers turns later calls that
    // compare mWorld with this world into no-ops.
    for (ColliderSlot& s : mSlots)
        if (Collider* c = s.collider.Get()) {
            c->mWorld = nullptr;
            c->mSlot = -1;
        }
    for (BodyRecord& b : mBodies) {
        if (Rigidbody* rb = b.rigidbody.Get()) {
            rb->mWorld = nullptr;
            rb->mBody = -1;
        }
        if (b.object) mWorld->removeCollisionObject(b.object.get());
    }
    // Order matters: Bullet objects go before the slots that own their shapes, and the dynamics
    // world goes before the parts it was built from.
    mBodies.clear();
    mSlots.clear();
    mTracker.reset();
    mWorld.reset();
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(mWorld->getGravity());
}

// A body that has no Bullet object yet gets the new value when BuildRigid makes one.
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    mWorld->setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones must not wake with the old value.
    for (BodyRecord& b : mBodies)
        if (Rigidbody* rb = b.rigidbody.Get(); rb && b.object)
            mBuilder->ApplySettings(*rb, *RigidOf(b), mWorld->getGravity());
}

// ---- registration ----

int PhysicsWorld::AllocSlot() {
    // Freed indices are reused but keep their generation count. If slot 3 is freed at generation
    // 0, its next user has generation 1, and a shape still marked 3 and 0 is refused by Resolve.
    if (!mFreeSlots.empty()) {
        int i = mFreeSlots.back();
        mFreeSlots.pop_back();
        return i;
    }
    mSlots.emplace_back();
    return int(mSlots.size() - 1);
}

// Returns an index rather than a reference, because growing the list can move the records. Callers
// must fetch their reference after this call.
int PhysicsWorld::AllocBody() {
    int i;
    if (!mFreeBodies.empty()) {
        i = mFreeBodies.back();
        mFreeBodies.pop_back();
    } else {
        mBodies.emplace_back();
        i = int(mBodies.size() - 1);
    }
    mBodies[size_t(i)].live = true;
    return i;
}

// The Bullet object has to leave the world before the record that owns it is overwritten. The
// index may still be in mDirty; Flush skips it there if the record is not live or not dirty.
void PhysicsWorld::FreeBody(int body) {
    Unbuild(body);
    mBodies[size_t(body)] = BodyRecord{};
    mFreeBodies.push_back(body);
}

// Registering twice in the same world does nothing, and a collider still held by another world is
// taken out of it first.
void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.mWorld == this) return;
    if (collider.mWorld) collider.mWorld->RemoveCollider(collider);
    int slot = AllocSlot();
    ColliderSlot& s = mSlots[size_t(slot)];
    s.collider = &collider;
    // Unlike slot indices, serials are not reused, so a new collider in an old slot is not
    // mistaken for the former one.
    s.serial = ++mSerial;
    s.live = true;
    collider.mWorld = this;
    collider.mSlot = slot;
    Place(slot);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.mWorld != this || collider.mSlot < 0) return;
    int slot = collider.mSlot;
    // Detaching comes before the shape is freed, because the Bullet object or compound still
    // points at it.
    Detach(slot);
    ColliderSlot& s = mSlots[size_t(slot)];
    s.shape.reset();
    s.collider.Reset();
    s.live = false;
    // From here on, anything that remembers the old slot and generation no longer resolves.
    ++s.generation;
    mFreeSlots.push_back(slot);
    collider.mWorld = nullptr;
    collider.mSlot = -1;
}

// Only queues the rebuild. A collider without a body is waiting for its Rigidbody, and its shape
// is built when it is placed.
void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.mWorld != this || collider.mSlot < 0) return;
    int body = mSlots[size_t(collider.mSlot)].body;
    if (body >= 0) MarkDirty(body);
}

// Afterwards the slot belongs to no body. A record made for this collider alone is freed; a rigid
// body shared with other colliders stays and is queued to be rebuilt without this one.
void PhysicsWorld::Detach(int slot) {
    ColliderSlot& s = mSlots[size_t(slot)];
    int body = s.body;
    s.body = -1;
    s.attachedBody = -1;
    if (body < 0) return;
    BodyRecord& b = mBodies[size_t(body)];
    if (b.collider == slot) {
        FreeBody(body);
        return;
    }
    // The compound still points at this collider's shape: take it apart first.
    Unbuild(body);
    std::erase(b.children, slot);
    MarkDirty(body);
}

// Decides afresh where a collider belongs, so it can be called again whenever its surroundings
// change. A trigger, or a collider without a Rigidbody, gets a record of its own; another collider
// becomes a child of its Rigidbody's record.
void PhysicsWorld::Place(int slot) {
    Detach(slot);
    Collider* c = mSlots[size_t(slot)].collider.Get();
    if (!c) return;
    Rigidbody* rb = c->AttachedRigidbody();
    int rbBody = (rb && rb->mWorld == this) ? rb->mBody : -1;
    if (c->IsTrigger() || !rb) {
        int body = AllocBody();
        BodyRecord& b = mBodies[size_t(body)];
        b.anchor = &c->GetGameObject();
        b.collider = slot;
        mSlots[size_t(slot)].body = body;
        // A trigger under a Rigidbody stays a separate object and only remembers the body it
        // follows; -1 means it follows none.
        mSlots[size_t(slot)].attachedBody = rbBody;
        MarkDirty(body);
    } else if (rbBody >= 0) {
        Unbuild(rbBody);
        mBodies[size_t(rbBody)].children.push_back(slot);
        mSlots[size_t(slot)].body = rbBody;
        MarkDirty(rbBody);
    }
    // Otherwise its Rigidbody is out of the world and so is the collider.
}

// The record is stored in the Rigidbody before the colliders are placed, because Place looks there
// for the body to join. Colliders attached to a different Rigidbody are left where they are.
void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.mWorld == this) return;
    if (rigidbody.mWorld) rigidbody.mWorld->RemoveRigidbody(rigidbody);
    int body = AllocBody();
    BodyRecord& b = mBodies[size_t(body)];
    b.anchor = &rigidbody.GetGameObject();
    b.rigidbody = &rigidbody;
    rigidbody.mWorld = this;
    rigidbody.mBody = body;
    MarkDirty(body);
    // Colliders registered before the body (or static until now) join it.
    for (Collider* c : rigidbody.GetGameObject().GetComponentsInChildren<Collider>(true))
        if (c->mWorld == this && c->mSlot >= 0 && c->AttachedRigidbody() == &rigidbody) Place(c->mSlot);
}

// Collects the affected colliders before anything is freed: the children of the body, and the
// triggers that follow it through a record of their own.
void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.mWorld != this || rigidbody.mBody < 0) return;
    int body = rigidbody.mBody;
    std::vector<int> affected;
    for (size_t i = 0; i < mSlots.size(); ++i) {
        ColliderSlot& s = mSlots[i];
        if (!s.live || (s.body != body && s.attachedBody != body)) continue;
        // Without this, Place would detach the slot from a record that FreeBody has already reset.
        if (s.body == body) s.body = -1;  // freed with the body below
        affected.push_back(int(i));
    }
    // Freeing the body also saves its velocity in the component, so adding it again later carries
    // the motion on.
    FreeBody(body);
    rigidbody.mWorld = nullptr;
    rigidbody.mBody = -1;
    // Its colliders wait for it, or become static or part of an outer body
    // when it is being destroyed on its own.
    for (int slot : affected)
        Place(slot);
}

// Pending rebuilds are done first, so the pointer refers to the current object. A later rebuild
// replaces that object, so the pointer must not be kept. Null if the Rigidbody is not registered
// here.
btRigidBody* PhysicsWorld::BodyOf(const Rigidbody& rigidbody) {
    if (rigidbody.mWorld != this || rigidbody.mBody < 0) return nullptr;
    Flush();
    return RigidOf(mBodies[size_t(rigidbody.mBody)]);
}

void PhysicsWorld::ApplySettings(const Rigidbody& rigidbody) {
    if (btRigidBody* body = BodyOf(rigidbody))
        mBuilder->ApplySettings(rigidbody, *body, mWorld->getGravity());
}

void PhysicsWorld::Restart(Rigidbody& rigidbody) {
    if (rigidbody.mWorld != this || rigidbody.mBody < 0) return;
    // Must precede the two resets, since Unbuild writes the live velocity into the component. The
    // rebuild then starts from the zeros and the object's present transform.
    Unbuild(rigidbody.mBody);
    rigidbody.mVelocity = glm::vec3(0.f);
    rigidbody.mAngularVelocity = glm::vec3(0.f);
    MarkDirty(rigidbody.mBody);
}

// Null for a record without a Rigidbody, which is how the rest of the code tells single colliders
// from rigid bodies.
btRigidBody* PhysicsWorld::RigidOf(const BodyRecord& record) const {
    return record.rigidbody ? btRigidBody::upcast(record.object.get()) : nullptr;
}

// ---- building Bullet objects ----

void PhysicsWorld::MarkDirty(int body) {
    BodyRecord& b = mBodies[size_t(body)];
    // The flag keeps a body from being queued twice before the next Flush.
    if (b.dirty) return;
    b.dirty = true;
    mDirty.push_back(body);
}

// Takes the Bullet object down but keeps the record. Velocities are saved in the component and
// BuildRigid puts them back, so changing a collider does not stop a moving body. Kinematic bodies
// are left out.
void PhysicsWorld::Unbuild(int body) {
    BodyRecord& b = mBodies[size_t(body)];
    if (!b.object) return;
    if (btRigidBody* rigid = RigidOf(b)) {
        Rigidbody* rb = b.rigidbody.Get();
        if (rb && !rb->mKinematic) {
            rb->mVelocity = ToGlm(rigid->getLinearVelocity());
            rb->mAngularVelocity = ToGlm(rigid->getAngularVelocity());
        }
    } else if (b.object->isStaticObject()) {
        WakeAround(*b.object);  // whatever rested on it must fall
    }
    mWorld->removeCollisionObject(b.object.get());
    // The object points at the compound and the motion state, so it is destroyed before them.
    b.object.reset();
    b.compound.reset();
    b.motion.reset();
}

void PhysicsWorld::Flush() {
    while (!mDirty.empty()) {
        // The list is taken over before the walk, so a body marked during a build goes into a
        // fresh list rather than the one being iterated. The outer loop then picks it up.
        std::vector<int> dirty = std::move(mDirty);
        mDirty.clear();
        for (int body : dirty) {
            BodyRecord& b = mBodies[size_t(body)];
            if (!b.live || !b.dirty) continue;
            // Cleared before building, so a change made during the build can queue the body again.
            b.dirty = false;
            // The old object must go first, because building replaces the shapes it points at.
            Unbuild(body);
            if (b.rigidbody)
                BuildRigid(body);
            else
                BuildSingle(body);
        }
    }
}

void PhysicsWorld::FilterFor(const BodyRecord& record, int& group, int& mask) const {
    bool empty = record.object && record.object->getCollisionShape() == mEmptyShape.get();
    int layer = std::clamp(record.layer, 0, 31);
    // Layer 3 gives group 8, and a layer of 40 is clamped to 31. A body on the shared empty shape
    // gets 0 for both, which fails the pair filter against everything.
    group = empty ? 0 : int(1u << unsigned(layer));
    mask = empty ? 0 : int(mMatrix[size_t(layer)]);
}

// Builds the object of a collider that has its own record: a trigger, or one without a Rigidbody.
// If no shape comes back, the record stays without an object, and the other steps pass over it.
void PhysicsWorld::BuildSingle(int body) {
    BodyRecord& b = mBodies[size_t(body)];
    ColliderSlot& s = mSlots[size_t(b.collider)];
    Collider* c = s.collider.Get();
    GameObject* go = b.anchor.Get();
    if (!c || !go) return;
    const Transform& t = go->GetTransform();
    b.scale = t.LossyScale();
    // Recorded at build time, so PushTransforms does not take the pose just used for a new
    // movement.
    b.signature = ChainSignature(*go);
    b.layer = go->Layer();
    s.shape = c->BuildShape(b.scale);
    if (!s.shape || !s.shape->shape) return;
    const glm::quat rot = t.Rotation();
    const bool follower = s.attachedBody >= 0;
    // The offset is already scaled but not rotated. With the object at (5, 0, 0), turned 90
    // degrees about y, an offset of (1, 0, 0) puts the shape's centre at (5, 0, -1).
    b.object = mBuilder->MakeSingle(*c, *s.shape->shape, ToBt(t.Position() + rot * s.shape->offset, rot),
                                    b.collider, s.generation, s.attachedBody + 1);
    int group, mask;
    FilterFor(b, group, mask);
    mWorld->addCollisionObject(b.object.get(), group, mask);
    // Static objects sleep so Bullet skips their pairs with other static ones.
    b.object->forceActivationState(follower ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // A sleeping body would not notice a static object that appears beside it.
    if (!follower) WakeAround(*b.object);
}

// Builds one Bullet body from the child colliders. Their shapes stay owned by the slots, while the
// record owns the body, the compound and the motion state.
void PhysicsWorld::BuildRigid(int body) {
    BodyRecord& b = mBodies[size_t(body)];
    Rigidbody* rb = b.rigidbody.Get();
    GameObject* go = b.anchor.Get();
    if (!rb || !go) return;
    const Transform& t = go->GetTransform();
    const glm::vec3 pos = t.Position();
    const glm::quat rot = t.Rotation();
    const glm::quat inv = glm::inverse(rot);
    b.scale = t.LossyScale();
    b.signature = ChainSignature(*go);
    b.layer = go->Layer();

    std::vector<BodyBuilder::Part> parts;
    for (int slot : b.children) {
        ColliderSlot& s = mSlots[size_t(slot)];
        Collider* c = s.collider.Get();
        if (!c) continue;
        const Transform& ct = c->GetTransform();
        s.shape = c->BuildShape(ct.LossyScale());
        if (!s.shape || !s.shape->shape) continue;
        // Contacts and queries report a child of a compound, so slot and generation are stored on
        // the child shape, where Resolve reads them.
        s.shape->shape->setUserIndex(slot);
        s.shape->shape->setUserIndex2(s.generation);
        const glm::quat crot = ct.Rotation();
        // Places the shape's centre in the body's frame. For a body at (10, 0, 0) turned 90
        // degrees about y and a collider at (10, 0, -2) without offset, the difference (0, 0, -2)
        // becomes (2, 0, 0). Scale is not applied here, as the shape already includes it.
        const glm::vec3 local = inv * (ct.Position() + crot * s.shape->offset - pos);
        const bool identity = &c->GetGameObject() == go && s.shape->offset == glm::vec3(0.f);
        parts.push_back({s.shape->shape.get(), ToBt(local, inv * crot), identity, slot, s.generation, c});
    }
    BodyBuilder::Rigid made = mBuilder->MakeRigid(*rb, ToBt(pos, rot), parts, body + 1);
    b.compound = std::move(made.compound);
    b.motion = std::move(made.motion);
    btRigidBody* rigid = made.body.get();
    // Has to be set before FilterFor, which looks at the object's shape to detect an empty body.
    b.object = std::move(made.body);
    int group, mask;
    FilterFor(b, group, mask);
    mWorld->addRigidBody(rigid, group, mask);
    // Adding a body makes Bullet give it the world's gravity, so the component's settings are
    // applied afterwards.
    mBuilder->ApplySettings(*rb, *rigid, mWorld->getGravity());
    if (rb->mKinematic) {
        rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid->setLinearVelocity(ToBt(rb->mVelocity));
        rigid->setAngularVelocity(ToBt(rb->mAngularVelocity));
    }
}

// ---- stepping ----

void PhysicsWorld::SyncLayers() {
    // Finds changes by comparison, both in the matrix and in each object's layer, so code that
    // changes either need not notify the world.
    const LayerRegistry& layers = mScene.GetEngine().Layers();
    bool matrixChanged = false;
    for (int i = 0; i < 32; ++i) {
        uint32_t m = layers.CollisionMask(i);
        if (m != mMatrix[size_t(i)]) {
            mMatrix[size_t(i)] = m;
            matrixChanged = true;
        }
    }
    for (BodyRecord& b : mBodies) {
        if (!b.object) continue;
        GameObject* go = b.anchor.Get();
        if (!go || (go->Layer() == b.layer && !matrixChanged)) continue;
        b.layer = go->Layer();
        int group, mask;
        FilterFor(b, group, mask);
        btBroadphaseProxy* proxy = b.object->getBroadphaseHandle();
        // A matrix change often concerns other layers; an object whose group and mask come out the
        // same keeps its pairs.
        if (proxy && proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask) continue;
        // Re-adding drops pairs the new filter forbids and finds pairs it now allows.
        int state = b.object->getActivationState();
        mWorld->removeCollisionObject(b.object.get());
        if (btRigidBody* rigid = RigidOf(b)) {
            mWorld->addRigidBody(rigid, group, mask);
            if (Rigidbody* rb = b.rigidbody.Get()) mBuilder->ApplySettings(*rb, *rigid, mWorld->getGravity());
        } else {
            mWorld->addCollisionObject(b.object.get(), group, mask);
        }
        // The state is restored first because activate leaves DISABLE_DEACTIVATION alone:
        // kinematic bodies and followers keep it, while a sleeping body wakes to meet its new
        // pairs.
        b.object->forceActivationState(state);
        b.object->activate(true);
    }
}

// Carries poses set by code into Bullet. Objects with an unchanged signature are skipped, which
// includes bodies that only the simulation moved, as PullTransforms refreshes their signature.
void PhysicsWorld::PushTransforms() {
    for (size_t i = 0; i < mBodies.size(); ++i) {
        BodyRecord& b = mBodies[i];
        if (!b.object) continue;
        GameObject* go = b.anchor.Get();
        if (!go) continue;
        uint64_t sig = ChainSignature(*go);
        if (sig == b.signature) continue;
        b.signature = sig;
        const Transform& t = go->GetTransform();
        if (t.LossyScale() != b.scale) {
            MarkDirty(int(i));  // shapes are built at a scale; rebuilt below
            continue;
        }
        glm::vec3 pos = t.Position();
        glm::quat rot = t.Rotation();
        if (btRigidBody* rigid = RigidOf(b)) {
            btTransform tr = ToBt(pos, rot);
            // Bullet reads a kinematic body's pose from its motion state during the step and
            // derives the velocity from the change, so that body's world transform is not set
            // here.
            b.motion->setWorldTransform(tr);
            if (!rigid->isKinematicObject()) {
                // Moved by code: teleport, keeping its velocity.
                rigid->setWorldTransform(tr);
                // Without this the interpolated pose would still be the one before the teleport.
                rigid->setInterpolationWorldTransform(tr);
                rigid->activate(true);
            }
            continue;
        }
        const ColliderSlot& s = mSlots[size_t(b.collider)];
        glm::vec3 offset = s.shape ? s.shape->offset : glm::vec3(0.f);
        bool isStatic = b.object->isStaticObject();
        // Called at the old place and again at the new one: bodies that rested on the object must
        // fall, and those it now reaches must react.
        if (isStatic) WakeAround(*b.object);
        b.object->setWorldTransform(ToBt(pos + rot * offset, rot));
        if (isStatic) {
            // Needed because the world was told not to refresh the bounds of sleeping objects by
            // itself.
            mWorld->updateSingleAabb(b.object.get());
            WakeAround(*b.object);
        }
    }
    // Rebuilds the bodies marked above for a new scale, so they are ready before the simulation
    // runs.
    Flush();
}

void PhysicsWorld::PullTransforms() {
    for (BodyRecord& b : mBodies) {
        btRigidBody* rigid = RigidOf(b);
        if (!rigid) continue;
        // A kinematic body's velocity is known only once Bullet has derived it in the step, so it
        // is read here and replaces the value Step took beforehand. Its transform belongs to the
        // game and is not written back.
        if (rigid->isKinematicObject()) {
            b.linearBefore = ToGlm(rigid->getLinearVelocity());
            b.angularBefore = ToGlm(rigid->getAngularVelocity());
            continue;
        }
        GameObject* go = b.anchor.Get();
        // A sleeping body has not moved; leaving its transform alone also leaves its version
        // unchanged.
        if (!go || !rigid->isActive()) continue;
        const btTransform& tr = rigid->getWorldTransform();
        Transform& t = go->GetTransform();
        t.SetPosition(ToGlm(tr.getOrigin()));
        t.SetRotation(ToGlm(tr.getRotation()));
        // Keeps the next push from treating this pose as a move by code. A trigger below this
        // object still sees a changed chain, and so follows.
        b.signature = ChainSignature(*go);
    }
}

// Wakes the dynamic bodies whose bounds come near the object's. The padding catches bodies that
// rest on it with a small gap: with a top at y = 2, one whose bounds start at 2.04 is still found.
void PhysicsWorld::WakeAround(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!o->isStaticOrKinematicObject()) o->activate(true);
            return true;
        }
    } waker;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    btVector3 pad(0.05f, 0.05f, 0.05f);
    mBroadphase->aabbTest(lo - pad, hi + pad, waker);
}

// Strays are gathered before anything is removed, because removal changes the lists being walked.
void PhysicsWorld::MigrateStrays() {
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Rigidbody>> bodies;
    for (ColliderSlot& s : mSlots)
        if (Collider* c = s.collider.Get(); c && &c->GetScene() != &mScene) colliders.emplace_back(c);
    for (BodyRecord& b : mBodies)
        if (Rigidbody* rb = b.rigidbody.Get(); rb && &rb->GetScene() != &mScene) bodies.emplace_back(rb);
    if (colliders.empty() && bodies.empty()) return;
    // Colliders leave before the bodies, so RemoveRigidbody does not place them in this world once
    // more.
    for (auto& c : colliders)
        RemoveCollider(*c);
    for (auto& rb : bodies)
        RemoveRigidbody(*rb);
    // Bodies are added before colliders, so a collider finds its Rigidbody already in the new
    // world. Components that are disabled or gone are not added again.
    for (auto& rb : bodies)
        if (rb && rb->IsActiveAndEnabled()) For(rb->GetScene()).AddRigidbody(*rb);
    for (auto& c : colliders)
        if (c && c->IsActiveAndEnabled()) For(c->GetScene()).AddCollider(*c);
}

// The order counts: strays leave before anything is built for them here, and objects are built
// before the two later steps, which skip records without one.
void PhysicsWorld::SyncTransforms() {
    MigrateStrays();
    Flush();
    SyncLayers();
    PushTransforms();
}

void PhysicsWorld::Step(float dt) {
    // The flag stops a step from starting inside another, and the negated comparison refuses a NaN
    // as well as zero and negative times.
    if (mStepping || !(dt > 0.f)) return;
    mStepping = true;
    ++mStepCount;
    SyncTransforms();
    // Solving a collision changes the velocities, so those from before the step are kept for
    // VelocityAt.
    for (BodyRecord& b : mBodies)
        if (btRigidBody* rigid = RigidOf(b)) {
            b.linearBefore = ToGlm(rigid->getLinearVelocity());
            b.angularBefore = ToGlm(rigid->getAngularVelocity());
        }
    // No substeps: the engine's fixed tick is the simulation step.
    mWorld->stepSimulation(dt, 0, dt);
    PullTransforms();
    mTracker->Update(*this, *mDispatcher);
    // Lowered before the events go out, so callbacks run with the step finished and the transforms
    // already up to date.
    mStepping = false;
    mTracker->Dispatch();
}

// ---- lookups for contacts and queries ----

const PhysicsWorld::ColliderSlot* PhysicsWorld::Resolve(const btCollisionObject* object,
                                                        int childIndex) const {
    if (!object) return nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    int slot = object->getUserIndex(), generation = object->getUserIndex2();
    // For a compound, slot and generation sit on the child shape; otherwise they sit on the object
    // and childIndex is ignored. A child index out of range gives null.
    if (shape && shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        const btCollisionShape* child = compound->getChildShape(childIndex);
        slot = child->getUserIndex();
        generation = child->getUserIndex2();
    }
    if (slot < 0 || size_t(slot) >= mSlots.size()) return nullptr;
    const ColliderSlot& s = mSlots[size_t(slot)];
    // A slot freed or reused since the shape was marked fails here, as does one whose collider is
    // gone.
    if (!s.live || s.generation != generation || !s.collider) return nullptr;
    return &s;
}

// Velocity of a point moving with the collider's body: linear part plus angular velocity crossed
// with the arm. With linear (1, 0, 0), angular (0, 2, 0) and a point 3 along x from the origin,
// the result is (1, 0, -6). A trigger uses the body it follows; without a rigid body the answer is
// zero.
glm::vec3 PhysicsWorld::VelocityAt(const ColliderSlot& slot, const glm::vec3& point) const {
    int body = slot.attachedBody >= 0 ? slot.attachedBody : slot.body;
    if (body < 0) return glm::vec3(0.f);
    const BodyRecord& b = mBodies[size_t(body)];
    const btRigidBody* rigid = RigidOf(b);
    if (!rigid) return glm::vec3(0.f);
    glm::vec3 origin = ToGlm(rigid->getWorldTransform().getOrigin());
    return b.linearBefore + glm::cross(b.angularBefore, point - origin);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit, bool hitTriggers) {
    // Makes queued shape changes count at once. Transforms are not pushed here, so an object moved
    // by code without a rebuild is still found at its old place until SyncTransforms or the next
    // step.
    Flush();
    return PhysicsQuery(*this).Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask, bool hitTriggers) {
    Flush();
    return PhysicsQuery(*this).RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, uint32_t layerMask, RaycastHit& hit, bool hitTriggers) {
    Flush();
    return PhysicsQuery(*this).SphereCast(origin, radius, direction, maxDistance, layerMask, hit,
                                          hitTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
    // The result holds plain pointers, so it should be used before any of the colliders can be
    // destroyed.
    Flush();
    return PhysicsQuery(*this).OverlapSphere(center, radius, layerMask, hitTriggers);
}

}  // namespace platform
