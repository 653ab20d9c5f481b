#pragma once

#include <string>

#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class Transform;
class Scene;
class Engine;
class Collider;
struct Collision;

// Behaviour attached to a game object. The engine calls the hooks in this
// order: Awake once when the object is first active in the hierarchy,
// OnEnable/OnDisable as the component becomes (in)active, Start before the
// component's first Update, Update and LateUpdate every frame while active,
// and OnDestroy when it is freed at the end of the frame it was destroyed
// in. Physics contacts and trigger crossings arrive between frames.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *mOwner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return mDestroyRequested; }
    // Name of the registered component type, or empty for unregistered ones.
    const std::string& TypeName() const { return mTypeName; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* mOwner = nullptr;
    std::string mTypeName;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false;  // OnEnable delivered and not yet matched by OnDisable
    bool mDestroyRequested = false;
    int mSceneSlot = -1;
};

}  // namespace platform
