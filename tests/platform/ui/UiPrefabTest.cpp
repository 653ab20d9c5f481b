/*
 * Loads interface layouts from prefabs and checks that the fields reach the components, that the
 * result responds to taps, and that mistakes in the data are reported. PrefabScene sets up an
 * engine with input and interface systems but no canvas, since the example prefab brings its own.
 * Its log sink gathers warnings and errors in one string, which must stay empty for a good prefab
 * and name each mistake in a bad one.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RecycleList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace platform::test {
namespace {

struct PrefabScene {
    PrefabScene() : engine(UiTestScene::MakeConfig()) {
        // The sink is installed first so that warnings from registration and system setup are
        // caught too.
        engine.GetLog().SetSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) problems += std::string(m) + "\n";
        });
        // Component types have to be registered before a prefab is instantiated, as the prefab
        // refers to them by name.
        RegisterUiComponents(engine.Components());
        input = &engine.AddSystem<Input>(engine);
        ui = &engine.AddSystem<UiSystem>(engine);
    }
    Engine engine;
    Input* input;
    UiSystem* ui;
    std::string problems;
};

TEST(UiPrefab, ExampleLayoutLoadsEveryComponent) {
    PrefabScene s;
    GameObject* root = s.engine.GetResources().Instantiate("Prefabs/UI/UiExample", s.engine.ActiveScene());
    ASSERT_NE(root, nullptr) << s.problems;
    // One frame has to run before the checks, because the list's cells are examined below.
    s.engine.RunFrames(1);
    EXPECT_EQ(s.problems, "");

    EXPECT_NE(root->GetComponent<Canvas>(), nullptr);
    // The paths follow the node names inside the prefab, so renaming a node there means changing
    // them here.
    auto* coin = root->Find("Bot/CoinCounter/TextCoin")->GetComponent<Text>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->alignment, TextAlign::MiddleRight);
    EXPECT_TRUE(coin->bestFit);
    auto* gauge = root->Find("Bot/GasGauge")->GetComponent<UiImage>();
    EXPECT_EQ(gauge->shape, ImageShape::Circle);
    EXPECT_EQ(gauge->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(gauge->fillOrigin, FillOrigin::Top);
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.65f);
    auto* group = root->Find("Top/Toast")->GetComponent<CanvasGroup>();
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_NE(root->Find("Bot/List/Viewport")->GetComponent<RectMask>(), nullptr);

    // The list made its cells from the cell prefab, only those in view.
    auto* list = root->Find("Bot/List")->GetComponent<RecycleList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemCount(), 40);
    EXPECT_EQ(list->VisibleIndices().size(), 8u);  // 700 high: rows 0..3 of 2 cells
    // No spare cells are allowed: at most the 8 in view out of 40 items.
    EXPECT_LE(list->CreatedCells(), 8u);

    // A tap on the play button clicks it; the mask, once shown, blocks it.
    auto* play = root->Find("Bot/BtnPlay")->GetComponent<Button>();
    int clicks = 0;
    play->onClick.Connect([&] { ++clicks; });
    const glm::vec2 at = RectTransform::ScreenRectOf(play->GetGameObject()).Center();
    s.input->InjectPointer(PointerAction::Press, at.x, at.y);
    s.input->InjectPointer(PointerAction::Release, at.x, at.y);
    s.engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    root->Find("Top/Mask")->SetActive(true);
    s.input->InjectPointer(PointerAction::Press, at.x, at.y);
    s.input->InjectPointer(PointerAction::Release, at.x, at.y);
    s.engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    // The count above would also stay at 1 if the tap had missed; the raycast shows that the mask
    // took it.
    EXPECT_EQ(s.ui->Raycast(at), root->Find("Top/Mask"));
}

TEST(UiPrefab, MisspeltFieldsAreReported) {
    PrefabScene s;
    JsonErrors errors;
    const auto json = ParseJson(R"({"name": "Bad", "components": [
        {"type": "Image", "colour": [1, 0, 0, 1]},
        {"type": "Text", "alignment": "middel"},
        {"type": "RectMask", "clip": true}]})",
                                "Test/Bad", errors);
    // The text is valid JSON and a valid prefab tree, so both parsing steps succeed. The faulty
    // fields come to light only when Instantiate builds the components, and they are reported
    // through the log, not through errors.
    ASSERT_TRUE(json.has_value());
    PrefabAsset asset;
    asset.path = "Test/Bad";
    ASSERT_TRUE(Resources::ParsePrefab(*json, asset.path, asset.root, errors)) << errors.Text();
    s.engine.GetResources().Instantiate(asset, s.engine.ActiveScene());
    // Three kinds of mistake are covered: an unknown field, an unknown enum value, and a field on
    // a component that takes none.
    EXPECT_NE(s.problems.find("colour"), std::string::npos) << s.problems;
    EXPECT_NE(s.problems.find("middel"), std::string::npos) << s.problems;
    EXPECT_NE(s.problems.find("no fields"), std::string::npos) << s.problems;
}

}  // namespace
}  // namespace platform::test
