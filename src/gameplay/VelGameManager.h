#pragma once

#include "app/core/Singleton.h"

namespace carline {

// Starts, ticks and stops the level's managers in their fixed order.
class VelGameManager : public Singleton<VelGameManager> {
  public:
    VelGameManager() = default;
    void Init();
    void Update(float fTick);
    void Destroy();
};

}  // namespace carline
