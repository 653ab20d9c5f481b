// The automation's view of the helicopter booster and the tutorial prompts,
// and a tap on a car (how the helicopter's car is chosen).
#include "devtools/automation/AutomationAreas.h"
#include "devtools/automation/AutomationCommands.h"
#include "devtools/automation/AutomationRegistry.h"
#include "gameplay/booster/Helicopter.h"
#include "gameplay/car/UCar.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelManager.h"
#include "level_ui/UIHud.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace carline::automation {

using platform::Json;

namespace {

// The switch has no default, so a compiler can warn when a phase is added without a word here; the
// return after it covers a value outside the listed phases.
const char* PhaseName(EHelicopterPhase phase) {
    switch (phase) {
        case EHelicopterPhase::e_approach:
            return "approach";
        case EHelicopterPhase::e_lift:
            return "lift";
        case EHelicopterPhase::e_leave:
            return "leave";
        case EHelicopterPhase::e_gone:
            return "gone";
    }
    return "gone";
}

Json Vec(const glm::vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Answers null while no level map is built, so nothing below describes a level that is not there.
// What the level and the HUD know is filled in first; the flight's details follow once a
// helicopter is active.
Json HelicopterState(AutomationServer& server) {
    LevelManager& level = LevelManager::Instance();
    if (!level.Map()) return nullptr;
    const bool choosing = InputManager::Instance().InputType() == EInputType::e_helicopter;
    Json state{{"mode", choosing}, {"can_use", level.CanUseHelicopter()}};
    // The HUD can be absent although a map exists: then no item is pending and the list of fingers
    // is empty.
    const UIHud* hud = UIHud::Instance();
    state["item_pending"] = hud && hud->HelicopterItemPending();
    state["fingers"] = hud ? Json(hud->ShownHelicopterFingers()) : Json::array();
    // The cars a script can tap to choose one, each with its screen point. The list stays empty
    // outside the choosing mode or without a main camera, and cars that are not colour cars are
    // left out.
    Json targets = Json::array();
    if (choosing)
        if (platform::Camera* camera = platform::Camera::Main(server.GetEngine()))
            for (UCar* car : level.Cars())
                if (car->IsColor()) {
                    const glm::vec2 at = ToScreen(*camera, car->GetTransform().Position());
                    targets.push_back(
                        {{"color", ColorShortName(car->ColorType())}, {"screen", Json::array({at.x, at.y})}});
                }
    state["targets"] = std::move(targets);
    const Helicopter* helicopter = level.ActiveHelicopter();
    if (!helicopter) {
        state["phase"] = nullptr;
        state["carried"] = nullptr;
        state["position"] = nullptr;
        state["volume"] = nullptr;
        return state;
    }
    state["phase"] = PhaseName(helicopter->Phase());
    // An active helicopter may have no car, so the car is checked before its colour and position
    // are read.
    const UCar* car = helicopter->Car();
    state["carried"] = car ? Json(ColorShortName(car->ColorType())) : Json(nullptr);
    state["carried_position"] = car ? Vec(car->GetTransform().Position()) : Json(nullptr);
    state["position"] = Vec(helicopter->GetTransform().Position());
    state["volume"] = helicopter->Volume();
    return state;
}

// Collects the prompts that are showing now. The click target holds one value, so "click_car" and
// "click_reset" exclude each other, while the other prompts are tested on their own and can appear
// beside them.
Json GuideState(AutomationServer&) {
    const GuideManager& guide = GuideManager::Instance();
    const UIHud* hud = UIHud::Instance();
    Json prompts = Json::array();
    if (guide.IsShowGuideDrawLine()) prompts.push_back("draw_line");
    if (guide.ClickTarget() == EGuideClick::e_car) prompts.push_back("click_car");
    if (guide.ClickTarget() == EGuideClick::e_reset_button) prompts.push_back("click_reset");
    if (hud && hud->IsGuideFingerOnTipsBtn()) prompts.push_back("tips_button");
    if (hud && hud->IsGuideFingerOnHelicopterBtn()) prompts.push_back("helicopter_button");
    Json state{{"prompts", std::move(prompts)},
               {"level", guide.Level()},
               {"tips_open", guide.OpenPromptPropGuide()},
               {"helicopter_open", guide.OpenHelicopterPropGuidance()}};
    // The finger's point is given only while the finger is shown, so a script has no leftover
    // position to tap.
    if (hud && hud->IsGuideFingerShown()) {
        const glm::vec2 at = hud->GuideFingerScreenPosition();
        state["finger"] = {{"animation", hud->GuideAnim()}, {"screen", Json::array({at.x, at.y})}};
    } else {
        state["finger"] = nullptr;
    }
    return state;
}

// Taps a car where the level camera shows it. "index" counts the cars of that colour from 0 and
// may be left out: 0 is the first, 1 the second.
Json TapCar(AutomationServer& server, const Json& request) {
    const std::string color = AutomationServer::String(request, "color");
    const int index = request.contains("index") ? AutomationServer::Integer(request, "index") : 0;
    UCar& car = FindCar(color, index);
    const glm::vec2 at = ToScreen(LevelCamera(server), car.GetTransform().Position());
    // The name is copied before the tap, because the frames below run the game and the car may be
    // gone or changed by the time the reply is built.
    const std::string name(ColorShortName(car.ColorType()));
    auto* input = server.GetEngine().GetSystem<platform::Input>();
    if (!input) throw AutomationError("the engine has no input system");
    // Press and release get a frame each, so the game sees two separate steps. Both use the point
    // worked out beforehand, even if the car moves in between.
    input->InjectPointer(platform::PointerAction::Press, at.x, at.y);
    server.Frame();
    input->InjectPointer(platform::PointerAction::Release, at.x, at.y);
    server.Frame();
    return {{"color", name}, {"x", at.x}, {"y", at.y}};
}

}  // namespace

// The handlers are private to this file and are reached only through the registry: two as sections
// that describe state, one as a command.
void RegisterBoostersAutomation(AutomationRegistry& registry) {
    registry.AddSection({"helicopter", HelicopterState});
    registry.AddSection({"guide", GuideState});
    registry.AddCommand({"tap_car", TapCar});
}

}  // namespace carline::automation
