#include "app/flow/StoreNotice.h"

#include "app/core/GameContext.h"
#include "app/core/GameServices.h"
#include "app/core/ScreenLayers.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

std::string StoreNotice::Text() {
    using Kind = platform::PrefOpenReport::Kind;
    switch (GameServices::Prefs().OpenReport().kind) {
        case Kind::Ok:
            return {};
        case Kind::Replaced:
            return kReplacedText;
        case Kind::ReadOnly:
            return kReadOnlyText;
        case Kind::Unusable:
            return kUnusableText;
    }
    return {};
}

void StoreNotice::ShowOnce() {
    if (sShown) return;
    const std::string text = Text();
    if (text.empty()) {
        sShown = true;
        return;
    }
    // A toast just shown by someone else would swallow this one; try again
    // with the next screen.
    if (!ScreenLayers::ShowToast(text)) return;
    sShown = true;
    const platform::PrefOpenReport& report = GameServices::Prefs().OpenReport();
    GameContext::Engine().GetLog().Warningf("save: told the player: {} ({})", text, report.detail);
}

}  // namespace carline
