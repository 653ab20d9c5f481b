/*
 * Writes each tutorial prompt request to the log, with its level where one is given, and drives no
 * HUD finger. Init clears the two booster flags and none of the prompt methods here set them, so
 * their getters stay false unless a caller writes the public fields.
 */
#include "gameplay/GuideManager.h"

#include "app/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {
platform::Log& L() {
    return GameContext::Engine().GetLog();
}
}  // namespace

void GuideManager::Init() {
    mOpenPromptPropGuide = false;
    mOpenHelicopterPropGuidance = false;
}

void GuideManager::Update(float /*fTick*/) {}

void GuideManager::ShowGuideDrawLine(int level) {
    L().Infof("GuideManager (interim): ShowGuideDrawLine {}", level);
}
void GuideManager::HideGuideDrawLine() {
    L().Info("GuideManager (interim): HideGuideDrawLine");
}
void GuideManager::PromptPropGuide(int level) {
    L().Infof("GuideManager (interim): PromptPropGuide {}", level);
}
void GuideManager::HelicopterPropGuidance(int level) {
    L().Infof("GuideManager (interim): HelicopterPropGuidance {}", level);
}
// The car is ignored; only the request is logged.
void GuideManager::ShowClickReset(UCar* /*car*/) {
    L().Info("GuideManager (interim): ShowClickReset");
}
void GuideManager::HideClickReset() {
    L().Info("GuideManager (interim): HideClickReset");
}
void GuideManager::ShowClickResetBtn() {
    L().Info("GuideManager (interim): ShowClickResetBtn");
}

}  // namespace carline
