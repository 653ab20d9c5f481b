#pragma once

#include <map>
#include <memory>
#include <string>

#include "gameplay/ObjectPool.h"

namespace carline {

// Pools by resource name; emptied when the level scene ends.
class ObjectPoolManager {
  public:
    // The live level session's (LevelSession.cpp defines it).
    static ObjectPoolManager& Instance();
    ObjectPoolManager() = default;
    ~ObjectPoolManager();

    // The pool of `assetname`, made with `capacity` instances on first use.
    // `bundlename` only labels the caller.
    std::shared_ptr<ObjectPool> GetPool(const std::string& bundlename, const std::string& assetname,
                                        int capacity);
    void Destroy();

    const std::map<std::string, std::shared_ptr<ObjectPool>>& PoolHash() const { return mPoolHash; }

    std::map<std::string, std::shared_ptr<ObjectPool>> mPoolHash;
};

}  // namespace carline
