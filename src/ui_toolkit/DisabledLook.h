#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/UiTypes.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Graphic;
}  // namespace platform

namespace carline {

// Shows a button as out of use, faint and grey, and can bring it back as it
// was: the colours it had are kept while it is greyed. It leaves the button's
// taps alone, so a greyed button may still say why it does nothing.
class DisabledLook {
  public:
    static constexpr float kAlpha = 0.55f;

    // Greys `node` and everything below it; again on a greyed node does nothing.
    void Apply(platform::GameObject& node);
    // Puts back the colours and the fade Apply found.
    void Restore();
    bool Applied() const { return mApplied; }

  private:
    struct Kept {
        platform::Ref<platform::Graphic> graphic;
        platform::UiColor color;
        platform::UiColor outline;
    };

    std::vector<Kept> mKept;
    platform::Ref<platform::CanvasGroup> mGroup;
    float mGroupAlpha = 1.f;
    bool mApplied = false;
};

}  // namespace carline
