#pragma once

#include "gameplay/Singleton.h"

namespace carline {

// Map pictures for the level browser. Interim: the level scene has no
// screenshot camera yet, so there is nothing to hold.
class ScreenshotManager : public Singleton<ScreenshotManager> {
  public:
    ScreenshotManager() = default;
    void Init();
};

}  // namespace carline
