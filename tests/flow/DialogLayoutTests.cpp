#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "flow/GameRoot.h"
#include "platform/core/AssetReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace carline::test {
namespace {

// What a layout is to the player: a dialog covers and dims the screen and
// takes every tap outside its panel; a page opens over a screen and covers
// it with a picture of its own; a screen (on the bottom layer) and a piece
// (inside another layout) only have to fit their texts.
enum class Kind { Dialog, Page, Screen, Piece };

const std::map<std::string, Kind>& Layouts() {
    static const std::map<std::string, Kind> layouts = {
        {"AnalyticsConsentDialog", Kind::Dialog},
        {"CarEquipDialog", Kind::Dialog},
        {"EnergyCpt", Kind::Piece},
        {"EnergyDialog", Kind::Dialog},
        {"EnergyShopItem/EnergyBuyItem", Kind::Piece},
        {"Game", Kind::Piece},  // the HUD's holder; the HUD draws its own layout
        {"GarageDialog", Kind::Page},
        {"GasDialog", Kind::Dialog},
        {"Home", Kind::Screen},
        {"KeyChestDialog", Kind::Dialog},
        {"LevelItem", Kind::Piece},
        {"Loading", Kind::Screen},
        {"PauseDialog", Kind::Dialog},
        {"QuitDialog", Kind::Dialog},
        {"RateDialog", Kind::Dialog},
        {"RewardsDialog", Kind::Dialog},
        {"RewardsItem", Kind::Piece},
        {"SettingDialog", Kind::Dialog},
        {"ShopDialog", Kind::Page},
        {"ShopItem/ShopItemGas", Kind::Piece},
        {"ShopItem/ShopItemNormal", Kind::Piece},
        {"ShopItem/ShopItemPack", Kind::Piece},
        {"ShopItem/ShopItemWatchVideo", Kind::Piece},
        {"StartupError", Kind::Dialog},
        {"Toast", Kind::Piece},
        {"TurntableDialog", Kind::Dialog},
        {"UIHud", Kind::Piece},
        {"UITransition", Kind::Page},
        {"UiExample", Kind::Piece},
        {"UiExampleCell", Kind::Piece},
        {"VictoryDialog", Kind::Dialog},
    };
    return layouts;
}

// Labels that do not fit yet and are being reworded or resized with their
// screens; each entry is "layout: path of the label". Empty it as they land.
const std::set<std::string>& KnownTextMisfits() {
    static const std::set<std::string> known = {};
    return known;
}

struct Resolution {
    int width, height, safeTop;
};

constexpr Resolution kResolutions[] = {
    {540, 960, 0}, {1080, 1920, 0}, {720, 1600, 132}, {1200, 1600, 0}, {1080, 2520, 0},
};

std::string PathBelow(const platform::GameObject& root, const platform::GameObject& node) {
    std::string path = node.Name();
    for (const platform::GameObject* p = node.Parent(); p && p != &root; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

bool IsUnder(const platform::GameObject* node, const platform::GameObject& root) {
    for (; node; node = node->Parent())
        if (node == &root) return true;
    return false;
}

// Every top-level layout file and the ones in its folders of pieces.
std::vector<std::string> LayoutFiles(const platform::AssetReader& assets) {
    std::vector<std::string> names;
    const std::string prefix = GameRoot::kUiPrefix, suffix = ".prefab.json";
    for (const std::string& file : assets.FilesUnder(prefix))
        if (file.size() > prefix.size() + suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(prefix.size(), file.size() - prefix.size() - suffix.size()));
    return names;
}

class DialogLayoutTest : public AutomationTest {
  protected:
    void SetUp() override {
        AutomationTest::SetUp();
        Ok({{"cmd", "level"}, {"n", 1}});
        engine = &host->GetEngine();
        ui = engine->GetSystem<platform::UiSystem>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(GameRoot::staticTopNode.Get(), nullptr);
    }

    void UseScreen(const Resolution& r) {
        platform::Screen& screen = engine->GetScreen();
        screen.width = r.width;
        screen.height = r.height;
        screen.safeTop = r.safeTop;
        screen.safeBottom = 0;
        Step1();
    }

    // The layout as it is stored, below the dialog layer (not stretched by
    // the opener: the layout itself has to cover the screen).
    platform::GameObject* Open(const std::string& name) {
        platform::GameObject* node = engine->GetResources().Instantiate(
            GameRoot::kUiPrefix + name, GameRoot::staticTopNode->GetScene(), GameRoot::staticTopNode.Get());
        if (node) node->SetAsLastSibling();
        // Long enough for a pop-in to settle.
        Ok({{"cmd", "wait"}, {"seconds", 1.0}});
        return node;
    }

    void Close(platform::GameObject& node) {
        platform::Engine::Destroy(node);
        Step1();
    }

    // Every label of the layout fits its box: one line where the box holds
    // one, no line wider than the box, no block taller than it.
    void CheckTexts(const std::string& name, const platform::GameObject& root, const std::string& where,
                    std::vector<std::string>& misfits) {
        platform::FontLibrary& fonts = ui->Fonts();
        for (platform::Text* text : root.GetComponentsInChildren<platform::Text>(true)) {
            if (text->text.empty()) continue;
            const platform::Canvas* canvas = nullptr;
            const auto layout = platform::RectTransform::LayoutOf(text->GetGameObject(), &canvas);
            if (!canvas) continue;
            const float scale = canvas->ScaleFactor();
            const glm::vec2 box = layout.size * scale;
            const platform::TextBlock block = text->LayoutIn(fonts, layout.size, scale);
            const bool oneLine = box.y < 2.f * block.lineHeight;
            const float widest =
                block.widths.empty() ? 0.f : *std::max_element(block.widths.begin(), block.widths.end());
            std::string fault;
            if (oneLine && block.lines.size() > 1)
                fault = "wraps to " + std::to_string(block.lines.size()) + " lines";
            // Hinting at small sizes may widen a fitted label by a pixel or two.
            else if (widest > box.x * 1.02f + 1.f)
                fault = "is " + std::to_string(int(widest)) + " px wide in " + std::to_string(int(box.x));
            else if (!oneLine && block.size.y > box.y + 1.f)
                fault =
                    "is " + std::to_string(int(block.size.y)) + " px tall in " + std::to_string(int(box.y));
            if (fault.empty()) continue;
            const std::string key = name + ": " + PathBelow(root, text->GetGameObject());
            if (KnownTextMisfits().count(key)) continue;
            misfits.push_back(key + " \"" + text->text + "\" " + fault + " at " + where);
        }
    }

    platform::Engine* engine = nullptr;
    platform::UiSystem* ui = nullptr;
};

TEST_F(DialogLayoutTest, TheTableNamesEveryLayout) {
    for (const std::string& name : LayoutFiles(engine->GetResources().Assets()))
        EXPECT_TRUE(Layouts().count(name)) << name << " is missing from the table of layouts";
    for (const auto& [name, kind] : Layouts())
        EXPECT_TRUE(engine->GetResources().Exists(GameRoot::kUiPrefix + name)) << name << " has no file";
}

// Each dialog and page covers the whole screen and takes every tap that
// misses its panel; a dialog also dims what is behind it. Every label of
// every layout fits its box. At each reference resolution.
TEST_F(DialogLayoutTest, EveryLayoutCoversTheScreenAndFitsItsTexts) {
    ASSERT_TRUE(ui->Fonts().HasFont()) << "the game font is needed to measure labels";
    std::vector<std::string> misfits;
    for (const Resolution& r : kResolutions) {
        UseScreen(r);
        const std::string where =
            std::to_string(r.width) + "x" + std::to_string(r.height) + " notch " + std::to_string(r.safeTop);
        for (const auto& [name, kind] : Layouts()) {
            SCOPED_TRACE(name + " at " + where);
            platform::GameObject* root = Open(name);
            ASSERT_NE(root, nullptr);
            const int W = r.width, H = r.height;
            if (kind == Kind::Dialog || kind == Kind::Page) {
                int missed = 0;
                std::string first;
                for (int i = 0; i <= 8; ++i)
                    for (int j = 0; j <= 8; ++j) {
                        const glm::vec2 p(std::min(float(W * i / 8), float(W - 1)),
                                          std::min(float(H * j / 8), float(H - 1)));
                        platform::GameObject* hit = ui->Raycast(p);
                        if (IsUnder(hit, *root) || missed++) continue;
                        first = "a tap at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) +
                                " reaches " + (hit ? hit->Name() : std::string("the level"));
                    }
                EXPECT_EQ(missed, 0) << "taps pass the layout; " << first;
            }
            if (kind == Kind::Dialog) {
                // The picture under a corner tap covers the screen and darkens it.
                platform::GameObject* corner = ui->Raycast({1.f, 1.f});
                auto* image = corner ? corner->GetComponent<platform::UiImage>() : nullptr;
                ASSERT_NE(image, nullptr) << "nothing catches a tap in the corner";
                const platform::UiRect rect = platform::RectTransform::ScreenRectOf(*corner);
                EXPECT_LE(rect.min.x, 0.5f);
                EXPECT_LE(rect.min.y, 0.5f);
                EXPECT_GE(rect.Max().x, float(W) - 0.5f);
                EXPECT_GE(rect.Max().y, float(H) - 0.5f);
                EXPECT_GE(image->color.a, 0.3f) << PathBelow(*root, *corner) << " does not dim the screen";
            }
            CheckTexts(name, *root, where, misfits);
            Close(*root);
        }
    }
    std::string all;
    for (const std::string& m : misfits)
        all += "  " + m + "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit:\n" << all;
}

}  // namespace
}  // namespace carline::test
