#pragma once

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace carline {

class ScrollViewCircle;

// The dialog of a paused level: the level's number, the settings panel
// (SettingCpt on the same layout) and the level browser of every won level
// and the next one. The layout is "Prefabs/UI/PauseDialog". Closing it, by
// whatever way, lifts the pause.
class PauseDialog : public BaseUI {
  public:
    static constexpr const char* kLayout = "Prefabs/UI/PauseDialog";
    static constexpr const char* kTextLevel = "TextLevel";
    static constexpr const char* kBrowser = "LevelBrowser";

    void OnAwake() override;
    void OnRemove() override;

    // The open pause dialog, or null.
    static PauseDialog* Open();
    // Closes it as its close button does.
    void Close();

    ScrollViewCircle* Browser() const { return scrollViewCircle.Get(); }
    platform::Text* LevelText() const { return textLevel.Get(); }

  private:
    platform::Ref<platform::Text> textLevel;
    platform::Ref<ScrollViewCircle> scrollViewCircle;
    static inline platform::Ref<PauseDialog> sOpen;
};

}  // namespace carline
