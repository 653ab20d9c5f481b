#pragma once

#include "app/core/Singleton.h"

namespace carline {

// Car skins. Interim: the garage does not exist yet, every car wears skin 1.
class SkinManager : public Singleton<SkinManager> {
  public:
    SkinManager() = default;
    int GetCurrentSkinId() const { return 1; }
};

}  // namespace carline
