#pragma once

#include "platform/core/Component.h"

namespace carline {

// Keeps a panel inside the device's safe area (clear of notches and
// rounded corners) by setting its anchors to the safe rectangle.
class SafeArea : public platform::Component {
  public:
    void Awake() override { Apply(); }
    // Follows a screen that changed size or insets since.
    void Update(float) override { Apply(); }
    void Apply();
};

}  // namespace carline
