#include "flow/BackKey.h"

#include "foundation/core/BackKeyHandler.h"

#include "flow/GameRoot.h"
#include "flow/LoadingPage.h"
#include "foundation/core/ScreenLayers.h"
#include "gameplay/level/LevelManager.h"
#include "level_ui/UIHud.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "services/DevRewardVideoOverlay.h"
#include "ui_toolkit/UITransition.h"

namespace carline {

namespace {

// Names a dialog's close or decline button goes by, in order of preference.
constexpr const char* kCloseButtons[] = {"BtnClose", "ButtonClose", "BtnBack", "BtnCancel", "BtnNo"};

platform::Button* ActiveButton(platform::GameObject* node) {
    if (!node || !node->ActiveInHierarchy()) return nullptr;
    platform::Button* button = node->GetComponent<platform::Button>();
    return button && button->IsInteractable() ? button : nullptr;
}

platform::Button* CloseButtonOf(platform::GameObject& dialog) {
    for (const char* name : kCloseButtons)
        if (platform::Button* button = ActiveButton(dialog.FindDeep(name))) return button;
    return nullptr;
}

bool InLevel(platform::Engine& engine) {
    return engine.Scenes().ActiveName() == GameRoot::Scene_Game && LevelManager::Instance().Map() != nullptr;
}

bool OnHomeScreen(platform::Engine& engine) {
    if (engine.Scenes().ActiveName() != GameRoot::Scene_Home) return false;
    for (const std::string& name : GameRoot::OpenNodes(false))
        if (name == "Home") return true;
    return false;
}

}  // namespace

const char* BackKey::Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::ClosedVideo:
            return "closed the video";
        case Outcome::ClosedDialog:
            return "closed the top dialog";
        case Outcome::KeptDialog:
            return "kept a dialog without a close button";
        case Outcome::ClosedFuelOffer:
            return "closed the fuel offer";
        case Outcome::LevelGear:
            return "pressed the level's settings";
        case Outcome::AskedToQuit:
            return "asked to quit";
        case Outcome::Quit:
            return "quit";
        case Outcome::Nothing:
        default:
            return "nothing";
    }
}

BackKey::Outcome BackKey::Press(platform::Engine& engine) {
    // A scene change is under way: there is no screen to act on yet.
    if (UITransition* mask = GameRoot::TransitionMask(); mask && mask->IsShowing()) return Outcome::Nothing;

    // The video sits above every canvas; the key closes it as its own
    // button does (a device's ad screen takes the key the same way).
    if (auto* ui = engine.GetSystem<platform::UiSystem>())
        if (platform::Button* close =
                ActiveButton(ui->FindVisible(DevRewardVideoOverlay::kCloseButtonPath))) {
            close->Click();
            return Outcome::ClosedVideo;
        }

    if (platform::GameObject* dialog = GameRoot::TopDialog()) {
        // The error screen has nothing behind it to go back to.
        if (dialog->Name() == LoadingPage::kErrorLayout) return Outcome::KeptDialog;
        for (const auto& component : dialog->Components())
            if (auto* handler = dynamic_cast<BackKeyHandler*>(component.get())) {
                handler->OnBackKey();
                return Outcome::ClosedDialog;
            }
        if (platform::Button* close = CloseButtonOf(*dialog)) {
            close->Click();
            return Outcome::ClosedDialog;
        }
        // Removing a dialog that has no way out (the victory dialog) would
        // leave the screen behind it without one.
        return Outcome::KeptDialog;
    }

    if (InLevel(engine)) {
        UIHud* hud = UIHud::Instance();
        // Won: the HUD is masked until the victory dialog comes.
        if (!hud || hud->mMaskOpen) return Outcome::Nothing;
        if (hud->IsShowBuyGasDialog()) {
            hud->CloseBuyGasDialog();
            return Outcome::ClosedFuelOffer;
        }
        hud->OnClickBtnSet();
        return Outcome::LevelGear;
    }

    if (OnHomeScreen(engine)) {
        if (ScreenLayers::AddTopNode(kQuitDialog)) return Outcome::AskedToQuit;
        // Without the question the key does what the system's would.
        engine.RequestQuit();
        return Outcome::Quit;
    }
    return Outcome::Nothing;
}

}  // namespace carline
