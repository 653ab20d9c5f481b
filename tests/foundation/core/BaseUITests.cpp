/*
 * Checks how event subscriptions, click handlers and single instances begin and end with their
 * owners. Small probe classes record events and removals, and the tests compare those records
 * before and after a removal. They run on the headless engine of ClockTest, which resets the
 * game's singletons around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../clock/ClockFixture.h"
#include "foundation/core/BaseUI.h"
#include "foundation/core/SingleManager.h"
#include "foundation/core/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "services/AudioPlayManager.h"
#include "ui_toolkit/ButtonAniCpt.h"

namespace carline::test {

namespace {

// A widget that listens to two events and records its life.
class ProbeCpt : public BaseUI {
  public:
    // Not owned. It must be set before an event arrives or the widget is removed, because the
    // handlers and OnRemove write through it unchecked.
    std::vector<std::string>* journal = nullptr;
    void OnAwake() override {
        AddEventListener(GameEventName::RefreshEnergy, [this] { journal->push_back("energy"); });
        AddEventListener(GameEventName::RefreshLevel, [this] { journal->push_back("level"); });
    }
    void OnRemove() override {
        // Subscriptions are already off the bus here.
        journal->push_back("removed:" + std::to_string(GameEvent::Instance().ListenerCount(
                                            0, GameEventName::RefreshEnergy)));
    }
};

class ProbeManager : public SingleManager<ProbeManager> {
  public:
    int removed = 0;
    void OnRemove() override { ++removed; }
};

class ProbeService : public SingleTon<ProbeService> {
  public:
    // Static, so the count can still be read once the instance has been let go.
    static inline int removals = 0;
    int value = 0;
    void OnRemove() { ++removals; }
};

}  // namespace

using BaseUITest = ClockTest;

TEST_F(BaseUITest, SubscriptionsEndWithTheComponent) {
    std::vector<std::string> journal;
    auto& scene = engine->ActiveScene();
    auto& object = scene.CreateObject("Widget");
    auto* probe = [&] {
        // The journal is attached before this scope closes and before an event is sent.
        platform::Scene::BuildScope scope(scene);
        auto& p = object.AddComponent<ProbeCpt>();
        p.journal = &journal;
        return &p;
    }();
    // Two entries show that OnAwake has already run by the time the build scope is closed.
    EXPECT_EQ(probe->RegisteredEvents().size(), 2u);
    auto& bus = GameEvent::Instance();
    bus.NotifyEvent(GameEventName::RefreshEnergy);
    bus.NotifyEvent(GameEventName::RefreshLevel);
    EXPECT_EQ(journal, (std::vector<std::string>{"energy", "level"}));

    probe->RemoveUI();
    engine->RunFrames(1);
    // The number is the listener count seen inside OnRemove, so 0 means the widget was
    // unsubscribed before its own clean-up ran.
    EXPECT_EQ(journal.back(), "removed:0");
    EXPECT_EQ(bus.ListenerCount(0, GameEventName::RefreshLevel), 0u);
    journal.clear();
    bus.NotifyEvent(GameEventName::RefreshEnergy);
    bus.NotifyEvent(GameEventName::RefreshLevel);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BaseUITest, ClickListenerPlaysSoundThenActionAndSwapsThePressAnimation) {
    auto& object = engine->ActiveScene().CreateObject("Button");
    auto& button = object.AddComponent<platform::Button>();
    int clicks = 0;
    EXPECT_NE(BaseUI::AddClickListener(&button,
                                       [&] {
                                           // Checked inside the action because a check after the
                                           // click would pass in either order. Here the sound must
                                           // already be playing when the action starts.
                                           EXPECT_TRUE(
                                               AudioPlayManager::Instance().IsSoundPlayStatus("Cars_button"));
                                           ++clicks;
                                       }),
              0);
    // A scale of 1 leaves the button's size alone, with ButtonAniCpt attached to animate the
    // press.
    EXPECT_EQ(button.pressScale, 1.f);
    EXPECT_NE(object.GetComponent<ButtonAniCpt>(), nullptr);
    button.Click();
    EXPECT_EQ(clicks, 1);

    auto& plain = engine->ActiveScene().CreateObject("Plain").AddComponent<platform::Button>();
    const float ownScale = plain.pressScale;
    // Passing false keeps the button's own press scale and adds no ButtonAniCpt. The empty action
    // must be tolerated when the click comes.
    BaseUI::AddClickListener(&plain, {}, false);
    plain.Click();  // the sound alone, no action
    EXPECT_EQ(plain.pressScale, ownScale);
    EXPECT_EQ(plain.GetGameObject().GetComponent<ButtonAniCpt>(), nullptr);
    // A null button is refused with 0, the value that the successful call above must not return.
    EXPECT_EQ(BaseUI::AddClickListener(nullptr, [&] { ++clicks; }), 0);
}

TEST_F(BaseUITest, SingleManagerLivesOnASurvivingRootAndIsRemadeAfterRemove) {
    ProbeManager& first = ProbeManager::Instance();
    EXPECT_EQ(&ProbeManager::Instance(), &first);
    EXPECT_EQ(first.GetGameObject().Name(), "ProbeManager");
    EXPECT_EQ(&first.GetScene(), &engine->Scenes().Survivors());

    first.Remove();
    EXPECT_EQ(first.removed, 1);
    ProbeManager& second = ProbeManager::Instance();
    EXPECT_NE(&second, &first);
    // The old object is compared before a frame is run, while it can still be read.
    EXPECT_NE(&second.GetGameObject(), &first.GetGameObject());
    engine->RunFrames(1);
    // The frame after the removal must not clear the instance pointer, which by now belongs to the
    // second manager.
    EXPECT_EQ(ProbeManager::TryInstance(), &second);
}

TEST_F(BaseUITest, SingleTonRemoveCallsOnRemoveAndForgets) {
    ProbeService::Instance().value = 5;
    ProbeService::Remove();
    EXPECT_EQ(ProbeService::removals, 1);
    EXPECT_FALSE(ProbeService::HasInstance());
    // Asking again builds a fresh object, so the 5 stored earlier is gone and value is back at its
    // default.
    EXPECT_EQ(ProbeService::Instance().value, 0);
    // The line above made a new instance, so this call raises the count to 2 and the next finds
    // nothing to remove.
    ProbeService::Remove();
    ProbeService::Remove();  // nothing held: nothing called
    EXPECT_EQ(ProbeService::removals, 2);
}

}  // namespace carline::test
