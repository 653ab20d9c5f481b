/*
 * Starts the game in the first scene and afterwards places its screens and dialogs. The first root
 * to wake claims the singleton, prepares the canvas layers, runs the start-up steps directly or
 * through the loading page, and opens the first screen. A root that wakes in a later scene only
 * opens that scene's screen and removes itself. The static layer references are shared by the
 * node, dialog and transition-mask methods, and they are looked up again after a scene change,
 * which is also when the mask moves from the old top layer to the new one.
 */
#include "flow/GameRoot.h"

#include "flow/AppLifecycle.h"
#include "flow/GameFlowManager.h"
#include "flow/GameInitializers.h"
#include "flow/LoadingPage.h"
#include "flow/StoreNotice.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/core/SingletonRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui_toolkit/ToastCpt.h"
#include "ui_toolkit/UITransition.h"

namespace carline {

// The start-up flags reset with the game even when no root ran.
const ResetHook kResetHook{&GameRoot::ResetInstance};

namespace {

// Nodes of the top layer that are not dialogs.
bool IsOverlayNode(const platform::GameObject& node) {
    // These nodes do not count as a dialog for TopDialog, so a toast or a transition alone is no
    // cover for the pause in GlobalManager::Update.
    return node.Name() == "UITransition" || node.Name() == ToastCpt::kLayout;
}

}  // namespace

GameRoot::GameRoot() = default;
GameRoot::~GameRoot() = default;

platform::GameObject* GameRoot::Root() {
    if (GameRoot* running = TryInstance()) return &running->GetGameObject();
    platform::Engine& engine = GameContext::Engine();
    if (platform::GameObject* found = engine.ActiveScene().Find("GameRoot")) return found;
    return &engine.ActiveScene().CreateObject("GameRoot");
}

// The running root is asked for again at the end because Awake does the claiming. The result is
// null if Awake has not claimed one by then.
GameRoot* GameRoot::Instance() {
    if (GameRoot* running = TryInstance()) return running;
    platform::GameObject* root = Root();
    GameRoot* existing = root->GetComponent<GameRoot>();
    if (!existing) root->AddComponent<GameRoot>();
    return TryInstance();
}

void GameRoot::Awake() {
    if (!TryInstance()) {
        // Claimed before StartUp, because AddNode and the loading page's finish callback both
        // reach the root through TryInstance.
        Claim(*this);
        StartUp();
        return;
    }
    // Already claimed by this very root: start-up must not run a second time.
    if (TryInstance() == this) return;
    // A scene loaded later: its main screen opens through the running root.
    OpenSceneScreen();
    platform::Engine::Destroy(GetGameObject());
}

void GameRoot::OnDestroy() {
    Release(*this);
    mLifecycle.reset();
}

void GameRoot::Update(float /*dt*/) {
    StoreNotice::Watch();
}

// Engine settings and layers come first, then the steps, then the first screen. When a step fails
// no screen opens here, and the error screen stays as the last thing shown.
void GameRoot::StartUp() {
    platform::Engine& engine = GetEngine();
    engine.Time().targetFrameRate = 60;
    if (auto* input = engine.GetSystem<platform::Input>()) input->SetMultiTouchEnabled(false);
    CheckCanvasValid();
    allInitFunction = BuildInitFunctions();
    mLifecycle = std::make_unique<AppLifecycle>(engine);
    // Set before the steps run, so it says that start-up has begun, not that it succeeded.
    sStarted = true;

    // A direct start skips the loading page and also FirstEntry, so a new player is not sent into
    // the first level.
    if (sDirectStart) {
        if (RunInitFunctions(allInitFunction, engine.GetLog())) OpenSceneScreen();
    } else if (LoadingPage* page = AddBottomNodeWithComponent<LoadingPage>("Loading")) {
        // Set before StartLoad, which runs the steps at once. The callback normally comes later,
        // when the bar has filled, so it looks the root up again instead of holding a pointer.
        page->SetFinishCallback([] {
            if (GameRoot* root = TryInstance()) root->FirstEntry();
        });
        page->RegisterProgress(allInitFunction);
        page->StartLoad();
    } else {
        // Without its loading page the game still starts, only without the bar.
        if (RunInitFunctions(allInitFunction, engine.GetLog())) FirstEntry();
    }
    // Keeps this root alive across scene loads, which is how a root in a later scene finds one
    // running and steps aside.
    engine.Scenes().DontDestroyOnLoad(GetGameObject());
}

void GameRoot::FirstEntry() {
    if (GameFlowManager::IsFirstEnterGame()) {
        GameFlowManager::PlayMainMusic();
        GameFlowManager::LevelStart();
        return;
    }
    OpenSceneScreen();
}

// A scene with another name opens no screen, but the store notice is still asked for.
void GameRoot::OpenSceneScreen() {
    const std::string& scene = GetEngine().Scenes().ActiveName();
    if (scene == Scene_Home)
        AddBottomNode(Scene_Home);
    else if (scene == Scene_Game)
        AddBottomNode(Scene_Game);
    // Over the first screen, so the player sees it.
    StoreNotice::ShowOnce();
}

// Tries an existing child first, then the template layout, then a plain object stretched over the
// canvas, so the result is never null.
platform::GameObject* GameRoot::ResolveLayer(platform::GameObject& canvas, const char* name,
                                             const std::string& layout) {
    if (platform::GameObject* layer = canvas.FindChild(name)) return layer;
    platform::Engine& engine = GetEngine();
    platform::GameObject* layer = nullptr;
    if (!layout.empty() && engine.GetResources().Exists(layout))
        layer = engine.GetResources().Instantiate(layout, canvas.GetScene(), &canvas);
    if (!layer) {
        layer = &canvas.GetScene().CreateObject(name, &canvas);
        layer->AddComponent<platform::RectTransform>().SetStretch();
    }
    // An instantiated template may carry another name; with this one the FindChild above finds the
    // layer next time instead of making a second.
    layer->SetName(name);
    return layer;
}

void GameRoot::CheckCanvasValid() {
    // Cheap while all three references are alive. When a scene change has destroyed one of them,
    // everything is resolved again in the active scene.
    if (objCanvasNode && staticBottomNode && staticTopNode) return;
    platform::Scene& scene = GetEngine().ActiveScene();
    platform::GameObject* canvas = scene.Find("Canvas");
    objCanvasNode = platform::Ref<platform::GameObject>(canvas);
    // Without a canvas both layers are cleared, so AddNode does not put nodes into a layer left
    // from another scene.
    if (!canvas) {
        staticBottomNode.Reset();
        staticTopNode.Reset();
        return;
    }
    staticBottomNode = platform::Ref<platform::GameObject>(ResolveLayer(*canvas, "Bot", bottomLayerTemplate));
    staticTopNode = platform::Ref<platform::GameObject>(ResolveLayer(*canvas, "Top", topLayerTemplate));
    // Dialogs always draw over screens.
    if (staticTopNode->SiblingIndex() < staticBottomNode->SiblingIndex()) staticTopNode->SetAsLastSibling();
    AdoptTransitionMask();
}

void GameRoot::KeepMaskOverSceneChange() {
    UITransition* mask = transitionMask.Get();
    platform::Engine& engine = GameContext::Engine();
    // Does nothing unless a scene load is waiting; a mask shown within one scene stays in its
    // layer.
    if (!mask || !engine.Scenes().IsLoadPending()) return;
    // Out of the old scene's layer before that scene goes; its own canvas
    // draws it on top until the new scene's layer takes it in.
    platform::GameObject& node = mask->GetGameObject();
    node.SetParent(nullptr);
    engine.Scenes().DontDestroyOnLoad(node);
}

void GameRoot::AdoptTransitionMask() {
    UITransition* mask = transitionMask.Get();
    platform::GameObject* layer = staticTopNode.Get();
    // A mask already in this layer is left alone, so its place among the siblings is kept.
    if (!mask || !layer || mask->GetGameObject().Parent() == layer) return;
    platform::GameObject& node = mask->GetGameObject();
    node.SetParent(layer);
    if (auto* rect = node.GetComponent<platform::RectTransform>()) rect->SetStretch();
    // Over the new scene's first screen, which opens after the layers.
    node.SetAsLastSibling();
}

// Returns null, after logging, when the layout is missing or cannot be instantiated, so callers
// must check the result.
platform::GameObject* GameRoot::AddNode(const std::string& name, bool topLayer) {
    platform::Engine& engine = GameContext::Engine();
    // Opening a dialog never starts the game: without a running root the
    // layers are looked up the same way, and a scene without a canvas gets
    // the layout as a root of its own.
    if (GameRoot* running = TryInstance()) {
        running->CheckCanvasValid();
    } else if (!objCanvasNode || !staticBottomNode || !staticTopNode) {
        // Unlike CheckCanvasValid this makes no layers: a missing "Bot" or "Top" stays null and
        // the node goes into the active scene without a parent.
        platform::GameObject* canvas = engine.ActiveScene().Find("Canvas");
        objCanvasNode = platform::Ref<platform::GameObject>(canvas);
        staticBottomNode = platform::Ref<platform::GameObject>(canvas ? canvas->FindChild("Bot") : nullptr);
        staticTopNode = platform::Ref<platform::GameObject>(canvas ? canvas->FindChild("Top") : nullptr);
    }
    const std::string path = kUiPrefix + name;
    if (!engine.GetResources().Exists(path)) {
        engine.GetLog().Errorf("flow: no layout {}", path);
        return nullptr;
    }
    platform::GameObject* layer = (topLayer ? staticTopNode : staticBottomNode).Get();
    platform::Scene& scene = layer ? layer->GetScene() : engine.ActiveScene();
    platform::GameObject* node = engine.GetResources().Instantiate(path, scene, layer);
    if (!node) {
        engine.GetLog().Errorf("flow: layout {} could not be opened", path);
        return nullptr;
    }
    // IsOverlayNode and OpenNodes go by this name, so it must be the requested one and not the
    // layout's own.
    node->SetName(name);
    if (layer) {
        node->SetAsLastSibling();
        // A layout made as a screen of its own (it carries a canvas) fills
        // the layer instead of shrinking to a default rectangle.
        if (node->GetComponent<platform::Canvas>())
            if (auto* rect = node->GetComponent<platform::RectTransform>()) rect->SetStretch();
    }
    return node;
}

platform::GameObject* GameRoot::AddBottomNode(const std::string& name) {
    return AddNode(name, false);
}

platform::GameObject* GameRoot::AddTopNode(const std::string& name) {
    return AddNode(name, true);
}

// Never creates the mask; null means no transition has been needed yet or its node is gone.
UITransition* GameRoot::TransitionMask() {
    return transitionMask.Get();
}

void GameRoot::ShowMask(std::function<void()> callback, float delayTime) {
    if (!transitionMask)
        transitionMask = platform::Ref<UITransition>(AddTopNodeWithComponent<UITransition>("UITransition"));
    UITransition* mask = transitionMask.Get();
    if (!mask) {
        // No mask to hide behind: the change happens in plain sight.
        if (callback) callback();
        return;
    }
    mask->GetGameObject().SetAsLastSibling();
    mask->delayHideMaskTime = delayTime;
    // The callback runs first because it may request a scene load, and KeepMaskOverSceneChange
    // acts only once that load is pending.
    mask->Show([callback = std::move(callback)] {
        if (callback) callback();
        KeepMaskOverSceneChange();
    });
}

// Creates the mask if there is none, so a hide without an earlier ShowMask still runs on a real
// mask.
void GameRoot::HideMask() {
    if (!transitionMask)
        transitionMask = platform::Ref<UITransition>(AddTopNodeWithComponent<UITransition>("UITransition"));
    if (UITransition* mask = transitionMask.Get()) {
        mask->Hide();
        mask->GetGameObject().SetAsLastSibling();
    }
}

// Lists active nodes from back to front, overlay nodes included; without a layer the list is
// empty.
std::vector<std::string> GameRoot::OpenNodes(bool topLayer) {
    std::vector<std::string> names;
    platform::GameObject* layer = (topLayer ? staticTopNode : staticBottomNode).Get();
    if (!layer) return names;
    for (size_t i = 0; i < layer->ChildCount(); ++i)
        if (platform::GameObject* child = layer->Child(i);
            child && child->ActiveSelf() && !child->IsDestroyed())
            names.push_back(child->Name());
    return names;
}

platform::GameObject* GameRoot::TopDialog() {
    platform::GameObject* layer = staticTopNode.Get();
    if (!layer) return nullptr;
    // Walks from the front-most child down. The test comes before the decrement, so 3 children
    // give 2, 1, 0 and an empty layer gives no pass, without the unsigned index wrapping inside
    // the loop.
    for (size_t i = layer->ChildCount(); i-- > 0;)
        if (platform::GameObject* child = layer->Child(i);
            child && child->ActiveSelf() && !child->IsDestroyed() && !IsOverlayNode(*child))
            return child;
    return nullptr;
}

// Clears the statics as well as the instance, so the next root starts with fresh layers, no mask
// and a normal, not direct, start.
void GameRoot::ResetInstance() {
    StoreNotice::ResetForTests();
    ComponentSingleton::ResetInstance();
    objCanvasNode.Reset();
    staticBottomNode.Reset();
    staticTopNode.Reset();
    transitionMask.Reset();
    sDirectStart = false;
    sStarted = false;
}

}  // namespace carline
