#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "platform/tween/Sequence.h"

namespace platform {
class Text;
class UiImage;
}  // namespace platform

namespace carline {

// A short message that fades in at the middle of the screen, floats up and
// goes away by itself. Toasts closer than two seconds to the last one are
// dropped, so a button pressed repeatedly does not stack them.
class ToastCpt : public platform::Component {
  public:
    static constexpr const char* kLayout = "Toast";
    static constexpr double kMinInterval = 2.0;

    // Opens a toast on the dialog layer; `content` may hold {0}, {1}...
    // filled from `params`. Returns the toast, or null when dropped.
    static ToastCpt* Show(const std::string& content, const std::vector<std::string>& params = {});
    // The text with its parameters; the text itself when it does not format.
    static std::string Format(const std::string& content, const std::vector<std::string>& params);

    // Path of the message text below this object.
    std::string textToast = "Bubble/Text";

    void Awake() override;
    void OnDestroy() override;

    void SetContent(const std::string& content);
    void PlayTextFloatAni();
    const std::string& Content() const { return mContent; }

    // Seconds of the engine's real clock when the last toast was shown.
    static inline std::optional<double> lastShowTime;
    static void ResetForTests() { lastShowTime.reset(); }

    CL_JSON_FIELDS_FRIEND(ToastCpt, textToast)

  private:
    platform::Ref<platform::Text> mText;
    // The bubble behind the text moves and fades with it.
    platform::Ref<platform::UiImage> mBubble;
    platform::Sequence mSequence;
    std::string mContent;
};

}  // namespace carline
