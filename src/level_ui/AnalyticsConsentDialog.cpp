/*
 * Opens the consent question, one dialog at a time, and stores the answer the player taps.
 * AskIfUnanswered adds the layout as a top node and remembers it in sOpen; OnAwake wires both
 * buttons to Answer, which saves the choice, logs it and destroys the dialog.
 */
#include "level_ui/AnalyticsConsentDialog.h"

#include "foundation/core/ScreenLayers.h"
#include "foundation/core/SingletonRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AnalyticsConsent.h"

namespace carline {

namespace {

const ResetHook kReset{&AnalyticsConsentDialog::ResetStatics};

platform::Button* FindButton(platform::GameObject& root, const char* name) {
    platform::GameObject* node = root.FindDeep(name);
    return node ? node->GetComponent<platform::Button>() : nullptr;
}

}  // namespace

void AnalyticsConsentDialog::ResetStatics() {
    sAskOnStart = true;
    sOpen = {};
}

void AnalyticsConsentDialog::AskIfUnanswered() {
    if (AnalyticsConsent::IsAnswered()) return;
    // A remembered node blocks a new dialog only while it is alive, so one that was destroyed
    // without an answer can be asked again.
    if (platform::GameObject* open = sOpen.Get(); open && !open->IsDestroyed()) return;
    sOpen = platform::Ref<platform::GameObject>(ScreenLayers::AddTopNode(kLayout));
}

void AnalyticsConsentDialog::OnAwake() {
    platform::GameObject& root = GetGameObject();
    platform::Ref<AnalyticsConsentDialog> me(this);
    AddClickListener(FindButton(root, kBtnAllow), [me] {
        if (AnalyticsConsentDialog* d = me.Get()) d->Answer(true);
    });
    AddClickListener(FindButton(root, kBtnDeny), [me] {
        if (AnalyticsConsentDialog* d = me.Get()) d->Answer(false);
    });
}

void AnalyticsConsentDialog::Answer(bool allowed) {
    // The first answer stands: a second tap before the object is gone changes nothing.
    if (mAnswered) return;
    mAnswered = true;
    AnalyticsConsent::Set(allowed);
    GetEngine().GetLog().Infof("analytics: analytics {}", allowed ? "allowed" : "not allowed");
    platform::Engine::Destroy(GetGameObject());
}

}  // namespace carline
