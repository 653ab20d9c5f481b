/*
 * Chooses the message for the state of the save and shows it as a toast. ShowOnce deals with how
 * the store opened; Watch, meant for every frame, retries refused writes and then reports a write
 * problem or a lost record. A message counts as told only once ToastCpt::Show accepts it, so a
 * swallowed one is tried again later.
 */
#include "app/flow/StoreNotice.h"

#include "app/core/GameContext.h"
#include "app/core/GameServices.h"
#include "app/save/StorageManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline {

std::string StoreNotice::Text() {
    using Kind = platform::PrefOpenReport::Kind;
    switch (GameServices::Prefs().OpenReport().kind) {
        case Kind::Ok:
            return {};
        case Kind::Replaced:
            return kReplacedText;
        case Kind::ReadOnly:
            return GameServices::Prefs().OpenReport().folderReadOnly ? kReadOnlyText : kReadOnlyFileText;
        case Kind::Unusable:
            return kUnusableText;
    }
    return {};
}

void StoreNotice::ShowOnce() {
    if (sShown) return;
    const std::string text = Text();
    if (text.empty()) {
        // Having nothing to say also counts as shown, because TellLoss stays silent until this
        // flag is set.
        sShown = true;
        return;
    }
    // A toast just shown by someone else would swallow this one; try again
    // with the next screen.
    if (!ToastCpt::Show(text)) return;
    sShown = true;
    const platform::PrefOpenReport& report = GameServices::Prefs().OpenReport();
    GameContext::Engine().GetLog().Warningf("save: told the player: {} ({})", text, report.detail);
}

std::string StoreNotice::WriteText(const platform::PrefWriteReport& report) {
    using Kind = platform::PrefWriteReport::Kind;
    switch (report.kind) {
        case Kind::Ok:
            return {};
        case Kind::Full:
            return kFullText;
        case Kind::Busy:
            // With the limit at 8, seven failures still give an empty text and the eighth gives
            // the message.
            return report.failures >= kBusyAttemptsBeforeTelling ? kBusyText : std::string();
        case Kind::ReadOnly:
            return kReadOnlyFileText;
        case Kind::Failed:
            return kUnusableText;
    }
    return {};
}

std::string StoreNotice::Watch() {
    platform::PreferenceStore& prefs = GameServices::Prefs();
    // Retry before reading the report, so that the report reflects this attempt.
    prefs.RetryPending();
    const platform::PrefWriteReport report = prefs.WriteReport();
    const std::string text = WriteText(report);
    // Told messages are remembered by their text, so a lasting problem is announced once and later
    // frames go on to the losses.
    if (!text.empty() && !sToldWrite.contains(text)) {
        // Swallowed by a toast just shown: tried again next frame.
        if (!ToastCpt::Show(text)) return {};
        sToldWrite.insert(text);
        GameContext::Engine().GetLog().Warningf("save: told the player: {} ({}; {} changes wait in memory)",
                                                text, report.detail, prefs.PendingWrites());
        return text;
    }
    return TellLoss();
}

std::string StoreNotice::TellLoss() {
    // Over the first screen, like the notice of the store itself, which goes first.
    if (!sShown) return {};
    for (const std::string& loss : StorageManager::Instance().Losses()) {
        if (sToldLosses.contains(loss)) continue;
        // Stops at the first refused toast, which keeps the losses in order. At most one is told
        // per call.
        if (!ToastCpt::Show(loss)) return {};
        sToldLosses.insert(loss);
        GameContext::Engine().GetLog().Warningf("save: told the player: {}", loss);
        return loss;
    }
    return {};
}

}  // namespace carline
