#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace carline {

class ShopDialog;

// The shop's moves: on start the header drops from above while the screen
// darkens, and then the dialog builds and slides in its rows; on close the
// header rises, the list slides off to the right and the darkening fades.
class ShopDialogAni : public platform::Component {
  public:
    static constexpr float kHiddenRise = 300.f;
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kBackgroundAlpha = 0.75f;

    void Start() override;
    // Plays the closing moves, then runs `done`.
    void PlayClose(std::function<void()> done);

    bool Shown() const { return mShown; }

  private:
    ShopDialog* Dialog() const;

    glm::vec2 mShownPosition{0.f};
    bool mShown = false;
    bool mClosing = false;
};

}  // namespace carline
