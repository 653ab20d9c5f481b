#include "level_ui/UIHud.h"

#include "gameplay/level/LevelEvents.h"
#include "gameplay/support/GameHelper.h"

// The HUD's side of the level's event bus: the level's rules announce what
// changed and the HUD draws it, for as long as it is the level's HUD.
namespace carline {

void UIHud::ListenLevel() {
    LevelEvents& events = LevelEvents::Instance();
    auto keep = [this](ELevelEvent event, EventListenerId id) { mLevelListeners.emplace_back(event, id); };
    keep(ELevelEvent::FuelGaugeChanged, events.AddEvent(ELevelEvent::FuelGaugeChanged, *this,
                                                        [this](float fill) { SetGasImageFillAmount(fill); }));
    keep(ELevelEvent::FuelLow,
         events.AddEvent(ELevelEvent::FuelLow, *this, [this] { GasProgressFlicker(); }));
    keep(ELevelEvent::FuelRanOut, events.AddEvent(ELevelEvent::FuelRanOut, *this, [this](bool first) {
        // The offer opens once a level; after that a finger points at the gauge.
        if (first)
            ShowBuyGasDialog();
        else
            ShowBuyGasDialogFinger();
    }));
    keep(ELevelEvent::FuelTimerShown, events.AddEvent(ELevelEvent::FuelTimerShown, *this, [this](bool shown) {
        if (shown)
            ShowGasTime();
        else
            HideGasTime();
    }));
    keep(ELevelEvent::FuelTimeLeft, events.AddEvent(ELevelEvent::FuelTimeLeft, *this, [this](float seconds) {
        SetGasTextTime(GameHelper::GetFormatTimeFromFloat(seconds));
    }));
    // The booster prompts may open before Init, so the layout is built first.
    keep(ELevelEvent::TipsPromptShown,
         events.AddEvent(ELevelEvent::TipsPromptShown, *this, [this](bool shown) {
             if (!shown) return HideGuideFingerToTipsBtn();
             PrepareLayout();
             ClearSetTips();
             ShowGuideFingerToTipsBtn();
         }));
    keep(ELevelEvent::HelicopterPromptShown,
         events.AddEvent(ELevelEvent::HelicopterPromptShown, *this, [this](bool shown) {
             if (!shown) return HideGuideFingerToHelicopterBtn();
             PrepareLayout();
             ClearSetHelicopter();
             ShowGuideFingerToHelicopterBtn();
         }));
}

void UIHud::StopListeningLevel() {
    if (LevelEvents::HasInstance())
        for (const auto& [event, id] : mLevelListeners)
            LevelEvents::Instance().RemoveEvent(event, id);
    mLevelListeners.clear();
}

}  // namespace carline
