#include <string>

#include "devtools/automation/AutomationCommands.h"
#include "economy/home/HomePageAni.h"
#include "flow/GameRoot.h"
#include "flow/LevelRunner.h"
#include "flow/LoadingPage.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "ui_toolkit/UITransition.h"

namespace carline::automation {

using platform::Json;

namespace {

// The loading bar and the masked scene changes take about two seconds.
constexpr float kStartLimitSeconds = 15.f;

bool Contains(const std::vector<std::string>& names, const char* name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

// The home screen's panels, while they slide in from off-screen.
bool HomeSlidingIn(platform::Engine& engine) {
    for (auto& root : engine.ActiveScene().Roots())
        for (HomePageAni* ani : root->GetComponentsInChildren<HomePageAni>())
            if (ani->IsActiveAndEnabled() && ani->Playing()) return true;
    return false;
}

}  // namespace

// The flag of OpenNodes selects the layer: false gives screens, true gives dialogs.
Json OpenScreens() {
    Json screens = Json::array(), dialogs = Json::array();
    for (const std::string& name : GameRoot::OpenNodes(false))
        screens.push_back(name);
    for (const std::string& name : GameRoot::OpenNodes(true))
        dialogs.push_back(name);
    return {{"screens", std::move(screens)}, {"dialogs", std::move(dialogs)}};
}

Json Start(AutomationServer& server, const Json&) {
    platform::Engine& engine = server.GetEngine();
    if (GameRoot::Started()) throw AutomationError("the game has already started");
    InstallLevelScene(engine);
    engine.Scenes().LoadScene(GameRoot::Scene_Home);
    const int limit = int(kStartLimitSeconds / engine.Time().fixedDeltaTime);
    int frames = 0;
    for (; frames < limit; ++frames) {
        server.Frame();
        const std::vector<std::string> screens = GameRoot::OpenNodes(false);
        const std::vector<std::string> dialogs = GameRoot::OpenNodes(true);
        if (Contains(dialogs, LoadingPage::kErrorLayout)) {
            std::string message = "start-up stopped (see the log)";
            if (platform::GameObject* top = GameRoot::TopDialog())
                if (platform::GameObject* node = top->Find("Panel/TextMessage"))
                    if (auto* text = node->GetComponent<platform::Text>())
                        message = "start-up stopped: " + text->text;
            throw AutomationError(message);
        }
        const UITransition* mask = GameRoot::TransitionMask();
        const bool settled = !engine.Scenes().IsLoadPending() && !(mask && mask->IsShowing());
        // A level counts as open once its input is (0.6 s after the entry),
        // so a script can draw as soon as this returns.
        const bool open = Contains(screens, GameRoot::Scene_Home) ||
                          (Contains(screens, GameRoot::Scene_Game) && LevelManager::Instance().Map() &&
                           InputManager::Instance().IsActive());
        if (settled && !Contains(screens, "Loading") && open) break;
    }
    if (frames >= limit) throw AutomationError("the first screen did not open");
    // The home screen's panels start sliding in on its first frame; until
    // they have landed a tap on one of its buttons goes nowhere.
    if (Contains(GameRoot::OpenNodes(false), GameRoot::Scene_Home)) {
        server.Frame();
        for (++frames; frames < limit && HomeSlidingIn(engine); ++frames)
            server.Frame();
    }
    Json reply = OpenScreens();
    reply["scene"] = engine.Scenes().ActiveName();
    reply["frames"] = frames + 1;
    return reply;
}

}  // namespace carline::automation
