#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/core/ComponentSingleton.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace carline {

class AppLifecycle;
class UITransition;

// The bootstrap of the game and the owner of its two interface layers. The
// first root that comes to life runs the initialisers behind the loading
// page and lives for the whole process; a root found in a scene loaded later
// opens that scene's main screen and removes itself. Screens go to the
// bottom layer ("Bot"), dialogs, the transition mask and toasts to the top
// layer ("Top"), both under the scene's "Canvas".
class GameRoot : public platform::Component, public ComponentSingleton<GameRoot> {
  public:
    static constexpr const char* Scene_Home = "Home";
    static constexpr const char* Scene_Game = "Game";
    static constexpr const char* kUiPrefix = "Prefabs/UI/";
    static constexpr float kMaskDelay = 0.5f;

    GameRoot();
    ~GameRoot() override;

    // The running root; made on "GameRoot" (found or created) when none runs.
    static GameRoot* Instance();
    static platform::GameObject* Root();
    // What the running root does when the device interrupts the game; null before start-up.
    AppLifecycle* Lifecycle() { return mLifecycle.get(); }

    // Opens "Prefabs/UI/" + name as the last child of a layer. Null (and an
    // error in the log) when the layout does not exist.
    static platform::GameObject* AddBottomNode(const std::string& name);
    static platform::GameObject* AddTopNode(const std::string& name);
    template <class T>
    static T* AddBottomNodeWithComponent(const std::string& name) {
        platform::GameObject* node = AddBottomNode(name);
        return node ? node->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* AddTopNodeWithComponent(const std::string& name) {
        platform::GameObject* node = AddTopNode(name);
        return node ? node->GetComponent<T>() : nullptr;
    }

    // Fades the mask in, runs `callback` once it is opaque and fades it out
    // `delayTime` seconds after the show, over the new scene when `callback`
    // changed the scene.
    static void ShowMask(std::function<void()> callback, float delayTime);
    static void HideMask();
    static void ShowTip(const std::string& content, const std::vector<std::string>& params = {});
    static UITransition* TransitionMask();

    // Re-finds "Canvas", "Bot" and "Top" once a scene load took the old ones.
    void CheckCanvasValid();

    // Names of the open nodes of a layer, bottom to top.
    static std::vector<std::string> OpenNodes(bool topLayer);
    // The topmost dialog of the top layer (neither the mask nor a toast).
    static platform::GameObject* TopDialog();

    // Layout paths used when the canvas has no "Bot" or "Top" child; with
    // none given a plain full-screen node stands in.
    std::string bottomLayerTemplate;
    std::string topLayerTemplate;
    std::vector<std::function<void()>> allInitFunction;

    static inline platform::Ref<platform::GameObject> objCanvasNode;
    static inline platform::Ref<platform::GameObject> staticBottomNode;
    static inline platform::Ref<platform::GameObject> staticTopNode;
    static inline platform::Ref<UITransition> transitionMask;

    void Awake() override;
    void OnDestroy() override;
    // Saves what the device refused earlier and tells the player why it could not.
    void Update(float dt) override;

    // Developer launches (a level by number) skip the loading page: the
    // first root then runs the initialisers at once and opens the scene's
    // main screen.
    static void SetDirectStart(bool direct) { sDirectStart = direct; }
    static bool DirectStart() { return sDirectStart; }
    // True once the first root has run its start-up.
    static bool Started() { return sStarted; }
    // Forgets the running root and the layers it resolved.
    static void ResetInstance();

    CL_JSON_FIELDS_FRIEND(GameRoot, bottomLayerTemplate, topLayerTemplate)

  private:
    void StartUp();
    void OpenSceneScreen();
    void FirstEntry();
    platform::GameObject* ResolveLayer(platform::GameObject& canvas, const char* name,
                                       const std::string& layout);
    static platform::GameObject* AddNode(const std::string& name, bool topLayer);
    // The mask lives across a scene change: it leaves the old scene's layer
    // when a load is asked for and joins the new scene's once it resolves.
    static void KeepMaskOverSceneChange();
    static void AdoptTransitionMask();

    static inline bool sDirectStart = false;
    static inline bool sStarted = false;
    std::unique_ptr<AppLifecycle> mLifecycle;
};

}  // namespace carline
