#pragma once

#include "platform/core/Component.h"

namespace carline {

// Brings the showcase scene to life: the gauge fill sweeps, and the button
// fires another confetti burst and counts its presses on the badge.
class ShowcaseDirector : public platform::Component {
  public:
    void Start() override;
    void Update(float dt) override;

    int Presses() const { return mPresses; }

  private:
    float mTime = 0.f;
    int mPresses = 0;
};

// Registers the showcase's own component and the "Showcase" scene.
void RegisterShowcase(platform::Engine& engine);

}  // namespace carline
