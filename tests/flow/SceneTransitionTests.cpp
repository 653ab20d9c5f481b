#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "flow/GameRoot.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"
#include "ui_toolkit/UITransition.h"

namespace carline::test {
namespace {

using SceneTransitionTest = AutomationTest;

// Runs frames until the active scene is `scene`; false after 5 s.
bool RunUntilScene(AutomationTest& t, const std::string& scene) {
    for (int i = 0; i < 300; ++i) {
        if (t.host->GetEngine().Scenes().ActiveName() == scene) return true;
        t.Step1();
    }
    return false;
}

// The mask's alpha over the new scene, frame by frame until it is gone.
std::vector<float> AlphaOverNewScene(AutomationTest& t) {
    std::vector<float> alphas;
    for (int i = 0; i < 120; ++i) {
        UITransition* mask = GameRoot::TransitionMask();
        if (!mask || !mask->GetGameObject().ActiveInHierarchy() || !mask->Background()) break;
        alphas.push_back(mask->Background()->color.a);
        t.Step1();
    }
    return alphas;
}

// Each scene change ends with the mask fading out over the new scene: it
// starts opaque there, in the new scene's dialog layer, and is gone within
// the flow's half second plus the fade.
TEST_F(SceneTransitionTest, TheMaskFadesOutOverTheNewScene) {
    Ok({{"cmd", "level"}, {"n", 1}});
    struct Change {
        const char* name;
        void (*go)();
        const char* scene;
    };
    const Change changes[] = {
        {"level to home", [] { GameFlowManager::ReturnHome(); }, GameRoot::Scene_Home},
        {"home to level", [] { GameFlowManager::LevelStart(); }, GameRoot::Scene_Game},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.go();
        ASSERT_TRUE(RunUntilScene(*this, change.scene));
        UITransition* mask = GameRoot::TransitionMask();
        ASSERT_NE(mask, nullptr) << "the mask went with the old scene";
        EXPECT_EQ(mask->GetGameObject().Parent(), GameRoot::staticTopNode.Get())
            << "the mask is not in the new scene's dialog layer";
        const std::vector<float> alphas = AlphaOverNewScene(*this);
        ASSERT_FALSE(alphas.empty()) << "no mask over the new scene";
        EXPECT_GT(alphas.front(), 0.95f) << "the new scene shows before the mask fades";
        for (size_t i = 1; i < alphas.size(); ++i)
            EXPECT_LE(alphas[i], alphas[i - 1] + 1e-4f) << "frame " << i;
        const float seconds = float(alphas.size()) / 60.f;
        EXPECT_GE(seconds, 0.35f) << "a cut, not a fade";
        EXPECT_LE(seconds, 0.6f);
        EXPECT_FALSE(mask->IsShowing());
    }
}

}  // namespace
}  // namespace carline::test
