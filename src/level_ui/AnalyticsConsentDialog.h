#pragma once

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"

namespace carline {

// The question of the first start: may analytics be sent? Two equal
// answers; either one is stored (AnalyticsConsent) and closes the dialog.
// The back key presses "don't allow". It opens over the level while the
// player has not answered, unless the host turned the question off
// (automation answers through its own command).
class AnalyticsConsentDialog : public BaseUI {
  public:
    static constexpr const char* kLayout = "AnalyticsConsentDialog";
    static constexpr const char* kBtnAllow = "BtnAllow";
    static constexpr const char* kBtnDeny = "BtnClose";

    // Opens the dialog when the player has not answered and none is open.
    static void AskIfUnanswered();
    // Whether the level opens the question by itself (off under automation).
    static void SetAskOnStart(bool ask) { sAskOnStart = ask; }
    static bool AskOnStart() { return sAskOnStart; }
    static void ResetStatics();

    void OnAwake() override;
    void Answer(bool allowed);

  private:
    static inline bool sAskOnStart = true;
    static inline platform::Ref<platform::GameObject> sOpen;
    bool mAnswered = false;
};

}  // namespace carline
