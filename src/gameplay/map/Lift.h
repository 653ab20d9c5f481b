#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carline {

using TriggerAction = std::function<void(platform::Collider&)>;
using CollisionAction = std::function<void(const platform::Collision&)>;

// One part of a lift obstacle: it remembers whether a car is inside its
// trigger volume and hands trigger entries and contacts to its obstacle.
class Lift : public platform::Component {
  public:
    void SetAction(TriggerAction t, CollisionAction c);

    platform::Collider* GetCollider() const;
    bool IsTrigger() const { return mIsTrigger; }

    // Authoring (the map builder); Awake takes the object's own collider otherwise.
    void SetCollider(platform::Collider* collider);

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void OnCollisionEnter(const platform::Collision& collision) override;

  private:
    platform::Ref<platform::Collider> mCollider;
    TriggerAction mTAction;
    CollisionAction mCAction;
    bool mIsTrigger = false;
};

}  // namespace carline
