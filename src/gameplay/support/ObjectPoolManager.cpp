/*
 * Shares one pool per asset name, creating it on first request, and disposes them all on Destroy
 * or destruction.
 */
#include "gameplay/support/ObjectPoolManager.h"

namespace carline {

ObjectPoolManager::~ObjectPoolManager() {
    Destroy();
}

std::shared_ptr<ObjectPool> ObjectPoolManager::GetPool(const std::string& /*bundlename*/,
                                                       const std::string& assetname, int capacity) {
    auto it = mPoolHash.find(assetname);
    // Capacity counts only on the first request: asking for 20 after 5 returns the existing pool
    // unchanged.
    if (it != mPoolHash.end()) return it->second;
    auto pool = std::make_shared<ObjectPool>(assetname, capacity);
    mPoolHash.emplace(assetname, pool);
    return pool;
}

void ObjectPoolManager::Destroy() {
    for (auto& [name, pool] : mPoolHash)
        pool->Dispose();
    mPoolHash.clear();
}

}  // namespace carline
