/*
 * Supplies the pieces a scene is put together from: the table that ties component names to
 * classes, the interface canvas, and the finished level scene. The registrations have to be in
 * place before a layout that names such a component is built. BuildFramedGameScene stacks the
 * level's world, the shared canvas and the scene's root in that order, while BuildSceneCanvas can
 * also be called by itself for a scene without a level.
 */
#include "flow/FrameScenes.h"

#include "economy/chests/LevelChestCpt.h"
#include "economy/chests/RewardsDialog.h"
#include "economy/chests/RewardsItem.h"
#include "economy/chests/StarChestCpt.h"
#include "economy/energy/EnergyBuyItem.h"
#include "economy/energy/EnergyCpt.h"
#include "economy/energy/MoreEnergyDialog.h"
#include "economy/home/HomeFlow.h"
#include "economy/home/HomePage.h"
#include "economy/home/HomePageAni.h"
#include "economy/items/EconomyFrame.h"
#include "economy/items/PrizeComponents.h"
#include "economy/shop/ShopGarageComponents.h"
#include "flow/GameFlowManager.h"
#include "flow/GameRoot.h"
#include "flow/GlobalManager.h"
#include "flow/LoadingPage.h"
#include "flow/QuitDialog.h"
#include "flow/SafeArea.h"
#include "gameplay/level/GameSceneBuilder.h"
#include "level_ui/LevelFlow.h"
#include "level_ui/LevelUiComponents.h"
#include "platform/core/ComponentRegistration.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui_toolkit/FlyItemCpt.h"
#include "ui_toolkit/ToastCpt.h"
#include "ui_toolkit/UIAnimation.h"
#include "ui_toolkit/UITransition.h"

namespace carline {

// The string is the name under which a layout finds the component, independent of the C++ class,
// so renaming a class must leave the string as it is or change the layouts with it.
void RegisterFrameComponents(platform::ComponentRegistry& registry) {
    platform::RegisterComponent<GameRoot>(registry, "GameRoot");
    platform::RegisterComponent<LoadingPage>(registry, "LoadingPage");
    platform::RegisterComponent<SafeArea>(registry, "SafeArea");
    platform::RegisterComponent<UITransition>(registry, "UITransition");
    platform::RegisterComponent<ToastCpt>(registry, "ToastCpt");
    platform::RegisterComponent<UIAnimation>(registry, "UIAnimation");
    platform::RegisterComponent<FlyItemCpt>(registry, "FlyItemCpt");
    platform::RegisterComponent<HomePage>(registry, "HomePage");
    platform::RegisterComponent<HomePageAni>(registry, "HomePageAni");
    platform::RegisterComponent<LevelChestCpt>(registry, "LevelChestCpt");
    platform::RegisterComponent<StarChestCpt>(registry, "StarChestCpt");
    platform::RegisterComponent<RewardsDialog>(registry, "RewardsDialog");
    platform::RegisterComponent<RewardsItem>(registry, "RewardsItem");
    platform::RegisterComponent<EnergyCpt>(registry, "EnergyCpt");
    platform::RegisterComponent<MoreEnergyDialog>(registry, "MoreEnergyDialog");
    platform::RegisterComponent<EnergyBuyItem>(registry, "EnergyBuyItem");
    platform::RegisterComponent<QuitDialog>(registry, "QuitDialog");
    RegisterShopGarageComponents(registry);
    RegisterLevelUiComponents(registry);
    RegisterPrizeComponents(registry);
}

void BuildSceneCanvas(platform::Scene& scene) {
    platform::GameObject& canvas = scene.CreateObject("Canvas");
    // GetOrAdd creates the layer when the engine does not know it yet, so nothing has to register
    // "UI" beforehand.
    canvas.SetLayer(scene.GetEngine().Layers().GetOrAdd("UI"));
    auto& c = canvas.AddComponent<platform::Canvas>();
    c.referenceResolution = {1080.f, 1920.f};
    c.matchWidthOrHeight = 0.f;
    // Above the level's world, below dialogs that bring a canvas of their own.
    c.sortOrder = 10;
    canvas.AddComponent<platform::RectTransform>();
    // Bot is created before Top, which makes it the earlier child of the canvas; each gets a
    // stretched rectangle of its own.
    for (const char* layer : {"Bot", "Top"})
        scene.CreateObject(layer, &canvas).AddComponent<platform::RectTransform>().SetStretch();
}

void BuildFramedGameScene(platform::Scene& scene) {
    // Has to be declared first: its lifetime spans everything built below and ends when the
    // function returns.
    platform::Scene::BuildScope build(scene);
    BuildGameScene(scene);
    BuildSceneCanvas(scene);
    // Added last, so the world and the canvas already exist when the root component is attached.
    scene.CreateObject("GameRoot").AddComponent<GameRoot>();
}

}  // namespace carline
