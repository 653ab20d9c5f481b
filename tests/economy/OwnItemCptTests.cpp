/*
 * Checks the item counter inside a started game. A small object tree stands in for the layout, the
 * item balance or the passed level is changed through the game's own managers, and frames are
 * stepped by command before the shown number is read. The game has to be started before a counter
 * is built, since the counter goes into the active scene.
 */
#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "economy/items/OwnItemCpt.h"
#include "economy/items/PlayerHelper.h"
#include "economy/shop/ShopManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace carline::test {
namespace {

class OwnItemCptTest : public AutomationTest {
  public:
    // A counter as a layout builds it: a number and a "more" button below one object.
    OwnItemCpt& MakeCounter(bool clickable) {
        platform::Scene& scene = host->GetEngine().ActiveScene();
        platform::GameObject& root = scene.CreateObject("Counter");
        // The scope lasts until the function returns, so the children, the counter and its
        // clickable flag are all in place before it ends.
        platform::Scene::BuildScope scope(scene);
        root.AddComponent<platform::RectTransform>();
        // The tests look the children up by the names TextCount and BtnMore, so a rename here has
        // to be made there too.
        platform::GameObject& text = scene.CreateObject("TextCount");
        text.SetParent(&root);
        text.AddComponent<platform::RectTransform>();
        text.AddComponent<platform::Text>();
        platform::GameObject& more = scene.CreateObject("BtnMore");
        more.SetParent(&root);
        more.AddComponent<platform::RectTransform>();
        more.AddComponent<platform::Button>();
        OwnItemCpt& counter = root.AddComponent<OwnItemCpt>();
        counter.clickable = clickable;
        return counter;
    }
    static float TextWidth(OwnItemCpt& c) {
        return c.GetGameObject().Find("TextCount")->GetComponent<platform::RectTransform>()->sizeDelta.x;
    }
};

TEST_F(OwnItemCptTest, TheCountRollsToEveryChangeOfTheItem) {
    Ok({{"cmd", "start"}});
    OwnItemCpt& counter = MakeCounter(true);
    // No frame has run since the counter was built, so it must show the balance at once and not
    // roll up to it.
    const int start = ItemManager::Instance().GetNum(ItemID::Gold);
    EXPECT_EQ(counter.ShownCount(), start);
    EXPECT_EQ(TextWidth(counter), OwnItemCpt::kClickableWidth);

    ItemManager::Instance().Obtain(ItemID::Gold, 500, Placement::Victory);
    // Three frames catch the roll under way, and the lower bound allows a number that has not
    // moved yet. Twenty more must finish it.
    Ok({{"cmd", "step"}, {"frames", 3}});
    const int midway = counter.ShownCount();
    EXPECT_GE(midway, start);
    EXPECT_LT(midway, start + 500) << "the number rolls, it does not jump";
    Ok({{"cmd", "step"}, {"frames", 20}});
    EXPECT_EQ(counter.ShownCount(), start + 500);

    // The roll also has to run downwards: 500 gained less 200 spent ends at start + 300.
    ItemManager::Instance().Cost(ItemID::Gold, 200, Placement::BuyGas);
    Ok({{"cmd", "step"}, {"frames", 20}});
    EXPECT_EQ(counter.ShownCount(), start + 300);
}

TEST_F(OwnItemCptTest, MoreOpensTheShopOnlyOnceItIsUnlockedAndOnlyWhenClickable) {
    Ok({{"cmd", "start"}});
    OwnItemCpt& counter = MakeCounter(true);
    EXPECT_FALSE(OwnItemCpt::IsStoreUnlocked()) << "a fresh player has not reached the shop";
    EXPECT_FALSE(counter.MoreShown());

    PlayerHelper::SetMaxPassLevel(10);
    counter.RefreshUI();
    EXPECT_TRUE(counter.MoreShown());
    // The request count belongs to a shared manager, so the test compares with the value before
    // the click and not with a fixed number.
    const int requests = ShopManager::Instance().mShopRequests;
    counter.GetGameObject().Find("BtnMore")->GetComponent<platform::Button>()->Click();
    EXPECT_EQ(ShopManager::Instance().mShopRequests, requests + 1);

    // The shop is unlocked by now, so only the clickable flag can keep this button hidden.
    OwnItemCpt& plain = MakeCounter(false);
    EXPECT_FALSE(plain.MoreShown());
    EXPECT_EQ(TextWidth(plain), OwnItemCpt::kPlainWidth);
    // Calling the handler directly goes past the hidden button: the handler itself must refuse,
    // and the count stays at requests + 1.
    plain.OnClickMore();
    EXPECT_EQ(ShopManager::Instance().mShopRequests, requests + 1);
}

}  // namespace
}  // namespace carline::test
