#pragma once

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class ComponentRegistry;
class ParticleSystem;
}  // namespace platform

namespace carline {

class ObjectPool;

// An effect object on the map: knows the pool it returns to and, when asked
// for, calls a handler once its particles have run their course.
class UEffect : public platform::Component {
  public:
    using Handler = std::function<void(UEffect&)>;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    void OnDestroy() override;

    bool Active() const;
    // Sets the object's active flag and plays its particle system.
    void SetActive(bool active);

    std::shared_ptr<ObjectPool> Pool() const { return mPool.lock(); }
    void SetPool(const std::shared_ptr<ObjectPool>& pool) { mPool = pool; }

    const Handler& OnDestroyed() const { return onDestroyed; }
    void SetOnDestroyed(Handler h) { onDestroyed = std::move(h); }
    const Handler& OnLifeTimeEnd() const { return onLifeTimeEnd; }
    // Also takes the lifetime from the longest particle system below.
    void SetOnLifeTimeEnd(Handler h);

    float LifeTime = 0.f;
    float mCurTime = 0.f;
    std::weak_ptr<ObjectPool> mPool;
    platform::Ref<platform::ParticleSystem> mParticleSystem;
    Handler onDestroyed;
    Handler onLifeTimeEnd;
};

void RegisterEffectComponents(platform::ComponentRegistry& registry);

}  // namespace carline
