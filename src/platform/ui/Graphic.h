#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace platform {

// Base of what the interface draws (images and texts): a tint and whether it
// catches the pointer. A graphic that catches the pointer hides what lies
// below it from both the interface and the game.
class Graphic : public Component {
  public:
    UiColor color{1.f};
    bool raycastTarget = true;

    void SetAlpha(float alpha) { color.a = alpha; }
    float Alpha() const { return color.a; }
};

}  // namespace platform
