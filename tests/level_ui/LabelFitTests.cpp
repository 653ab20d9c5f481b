#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace carline::test {
namespace {

// Labels whose longest texts must stay on one line with room to spare,
// laid out in their own layouts as the interface lays them out.
class LabelFitTest : public AutomationTest {
  protected:
    // Screens 540, 720 and 1080 pixels wide on the 1080-unit canvas.
    static constexpr float kScales[] = {0.5f, 720.f / 1080.f, 1.f};
    struct Fit {
        size_t lines = 0;
        float width = 0.f, box = 0.f;
    };
    // At `scale` pixels per canvas unit: the font's pixel sizes are whole,
    // so a label that fits at one screen width may wrap at another.
    Fit Lay(const char* layout, const char* node, const char* child, const std::string& value, float scale) {
        platform::Engine& engine = host->GetEngine();
        platform::GameObject* root = engine.GetResources().Instantiate(layout, engine.ActiveScene());
        EXPECT_NE(root, nullptr) << layout;
        platform::GameObject* label = root ? root->FindDeep(node) : nullptr;
        if (label && child) label = label->FindChild(child);
        EXPECT_NE(label, nullptr) << node;
        Fit fit;
        if (label) {
            auto* text = label->GetComponent<platform::Text>();
            const glm::vec2 box = label->GetComponent<platform::RectTransform>()->Size();
            text->SetText(value);
            const platform::TextBlock block =
                text->LayoutIn(engine.GetSystem<platform::UiSystem>()->Fonts(), box, scale);
            fit = {block.lines.size(), block.size.x / scale, box.x};
        }
        if (root) platform::Engine::Destroy(*root);
        return fit;
    }
};

TEST_F(LabelFitTest, EveryLevelLengthFitsItsCellOnOneLine) {
    Ok({{"cmd", "level"}, {"n", 1}});
    for (const char* value : {"Length 46m", "Length 100m", "Length 33.1m", "Length 99.9m", "Length 119m",
                              "Length -- m", "Length 0m"}) {
        for (float scale : kScales) {
            const Fit fit = Lay("Prefabs/UI/LevelItem", "TextGas", nullptr, value, scale);
            EXPECT_EQ(fit.lines, 1u) << value << " at " << scale;
            EXPECT_LE(fit.width, fit.box) << value << " at " << scale;
        }
    }
}

// The consent question's answers: each fits its button with a margin.
TEST_F(LabelFitTest, TheConsentAnswersFitTheirButtonsWithRoom) {
    Ok({{"cmd", "level"}, {"n", 1}});
    for (const auto& [node, value] : {std::pair{"BtnClose", "DON'T ALLOW"}, std::pair{"BtnAllow", "ALLOW"}})
        for (float scale : kScales) {
            const Fit fit = Lay("Prefabs/UI/AnalyticsConsentDialog", node, "Label", value, scale);
            EXPECT_EQ(fit.lines, 1u) << value << " at " << scale;
            EXPECT_LE(fit.width, fit.box * 0.85f)
                << value << " at " << scale << " is " << fit.width << " wide in " << fit.box;
        }
}

}  // namespace
}  // namespace carline::test
