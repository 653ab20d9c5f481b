#pragma once

#include <string>
#include <vector>

#include "gameplay/support/XObject.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace carline {

// Inactive instances of one prefab, made in the active scene, so recurring
// effects reuse objects instead of building new ones.
class ObjectPool : public XObject {
  public:
    ObjectPool(std::string assetname, int capacity);
    ~ObjectPool() override = default;

    // A pooled instance (activated when `active`), or a fresh one as the
    // prefab made it when the pool is empty. Null when the prefab is missing.
    platform::GameObject* Spawn(bool active);
    // Back into the pool: detached, inactive, its former local values kept as
    // its world values.
    void Unspawn(platform::GameObject* go);
    // Back into the pool where it stands, inactive. For the end of the level
    // scene: re-parenting while the scene tears its tree down is not safe,
    // and the pool is disposed with the scene right after.
    void Keep(platform::GameObject* go);

    const std::string& Prefab() const { return mPrefab; }
    size_t Count() const { return mPool.size(); }

    std::vector<platform::Ref<platform::GameObject>> mPool;  // used as a stack
    std::string mPrefab;

  protected:
    void OnDispose() override;

  private:
    platform::GameObject* Make();
};

}  // namespace carline
