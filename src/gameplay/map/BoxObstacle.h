#pragma once

#include "platform/core/Component.h"

namespace carline {

// A fixed obstacle: a car that runs into it is thrown back.
class BoxObstacle : public platform::Component {
  public:
    void Init() {}
    void OnCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace carline
