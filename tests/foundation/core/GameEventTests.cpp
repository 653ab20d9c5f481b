/*
 * Drives the shared event bus returned by GameEvent::Instance() and checks who gets called, in
 * which order and with which arguments. Tests register lambdas that note their calls in local
 * variables, notify a name and compare the notes. AddEvent gives back a handle, and that handle
 * together with the event name is what RemoveEvent and HasListener work on. Listeners under one
 * name are kept apart by their number of arguments, and within one such list the argument types
 * must agree.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../clock/ClockFixture.h"
#include "foundation/core/GameEvent.h"
#include "platform/core/GameObject.h"

namespace carline::test {

using GameEventTest = ClockTest;
using Name = GameEventName;

TEST_F(GameEventTest, NewestListenerFirstAndSnapshotDuringNotify) {
    auto& bus = GameEvent::Instance();
    std::vector<std::string> calls;
    bus.AddEvent(Name::RefreshItem, [&] { calls.push_back("A"); });
    // Declared ahead of the call because the lambda captures it by reference: the handle exists
    // only once AddEvent has returned, and the lambda reads it later, when notified.
    EventListenerId b;
    b = bus.AddEvent(Name::RefreshItem, [&] {
        calls.push_back("B");
        bus.RemoveEvent(Name::RefreshItem, b);  // still called in this pass
        bus.AddEvent(Name::RefreshItem, [&] { calls.push_back("D"); });
    });
    bus.AddEvent(Name::RefreshItem, [&] { calls.push_back("C"); });

    bus.NotifyEvent(Name::RefreshItem);
    // The pass works on the listeners present when it began, so D, added by B midway, has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
    calls.clear();
    bus.NotifyEvent(Name::RefreshItem);
    // The next pass sees the edited list: B is gone and D, now the newest, leads.
    EXPECT_EQ(calls, (std::vector<std::string>{"D", "C", "A"}));
}

TEST_F(GameEventTest, CallsOnlyListenersOfTheCallsTypesAndArity) {
    auto& bus = GameEvent::Instance();
    std::vector<std::string> calls;
    bus.AddEvent(Name::OnItemChange, [&](const std::string& s) { calls.push_back("str:" + s); });
    bus.AddEvent(Name::OnItemChange, [&] { calls.push_back("none"); });
    bus.AddEvent(Name::OnItemChange, [&](int a, float b, const std::string& c, long d) {
        calls.push_back("four:" + std::to_string(a) + std::to_string(int(b)) + c + std::to_string(d));
    });

    bus.NotifyEvent(Name::OnItemChange, 7);  // no int listener: nobody
    bus.NotifyEvent(Name::OnItemChange, std::string("x"));
    bus.NotifyEvent(Name::OnItemChange, 1, 2.f, std::string("c"), 4L);
    bus.NotifyEvent(Name::OnItemChange, 1, 2.f, std::string("c"), 4);  // int is not long
    bus.NotifyEvent(Name::RefreshItem);                                // other name
    // The values 1, 2.f, "c" and 4L print as "12c4", since the float goes through an int cast.
    // Types must match exactly; no argument is converted to fit a listener.
    EXPECT_EQ(calls, (std::vector<std::string>{"str:x", "four:12c4"}));
}

TEST_F(GameEventTest, MismatchedListenerIsRefusedAndLogged) {
    auto& bus = GameEvent::Instance();
    int calls = 0;
    EXPECT_TRUE(bus.AddEvent(Name::OnItemChange, [&](int) { ++calls; }));
    EventListenerId refused = bus.AddEvent(Name::OnItemChange, [&](float) { ++calls; });
    // The int listener came first and settled the type of the one-argument list, so the float
    // listener gets an empty handle, which tests as false.
    EXPECT_FALSE(refused);
    EXPECT_EQ(CountLogs("listener refused"), 1);
    // The first argument is the number of event arguments: 1 here, 0 for listeners that take none.
    EXPECT_EQ(bus.ListenerCount(1, Name::OnItemChange), 1u);
    bus.NotifyEvent(Name::OnItemChange, 3);
    EXPECT_EQ(calls, 1);
    // Other arity under the same name is a separate list.
    EXPECT_TRUE(bus.AddEvent(Name::OnItemChange, [&](float, float) { ++calls; }));
}

TEST_F(GameEventTest, RemoveIsExactAndHarmlessForUnknownHandles) {
    auto& bus = GameEvent::Instance();
    int a = 0, b = 0;
    auto ha = bus.AddEvent(Name::RefreshEnergy, [&] { ++a; });
    bus.AddEvent(Name::RefreshEnergy, [&] { ++b; });
    bus.RemoveEvent(Name::RefreshEnergy, ha);
    bus.RemoveEvent(Name::RefreshEnergy, ha);                 // twice
    bus.RemoveEvent(Name::RefreshLevel, ha);                  // wrong name
    bus.RemoveDelegate(7, Name::RefreshEnergy, ha);           // bad code
    bus.RemoveEvent(Name::RefreshEnergy, EventListenerId{});  // empty
    bus.NotifyEvent(Name::RefreshEnergy);
    EXPECT_EQ(a, 0);
    // Still one call: none of the four stray removals may take out another listener.
    EXPECT_EQ(b, 1);
}

TEST_F(GameEventTest, ListenerOfAFreedOwnerIsDroppedNotCalled) {
    auto& bus = GameEvent::Instance();
    auto& scene = engine->ActiveScene();
    auto* owner = &scene.CreateObject("Owner");
    int called = 0;
    bus.AddEvent(Name::RefreshLevel, *owner, [&] { ++called; });
    bus.AddEvent(Name::RefreshLevel, *owner, [&] { ++called; });
    bus.NotifyEvent(Name::RefreshLevel);
    EXPECT_EQ(called, 2);

    scene.Destroy(*owner);
    engine->RunFrames(1);
    bus.NotifyEvent(Name::RefreshLevel);
    EXPECT_EQ(called, 2);
    // Both entries have left the list, so the freed owner's listeners are not merely skipped.
    EXPECT_EQ(bus.ListenerCount(0, Name::RefreshLevel), 0u);
}

TEST_F(GameEventTest, ExceptionStopsTheWalkAndReachesTheNotifier) {
    auto& bus = GameEvent::Instance();
    bool olderCalled = false;
    bus.AddEvent(Name::RefreshStarChest, [&] { olderCalled = true; });
    bus.AddEvent(Name::RefreshStarChest, [] { throw std::runtime_error("boom"); });
    // The throwing listener is the newer one and runs first, so the older one is never reached.
    EXPECT_THROW(bus.NotifyEvent(Name::RefreshStarChest), std::runtime_error);
    EXPECT_FALSE(olderCalled);
}

TEST_F(GameEventTest, ReentrantNotificationRunsInside) {
    auto& bus = GameEvent::Instance();
    std::vector<int> order;
    bus.AddEvent(Name::RefreshEnergy, [&] { order.push_back(2); });
    bus.AddEvent(Name::RefreshItem, [&] {
        order.push_back(1);
        bus.NotifyEvent(Name::RefreshEnergy);
        order.push_back(3);
    });
    bus.NotifyEvent(Name::RefreshItem);
    // The 2 lands between 1 and 3 because the inner NotifyEvent finishes its listeners before it
    // returns; nothing is queued.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(GameEventTest, HasListenerFindsOnlyHandlesStillStoredUnderTheName) {
    auto& bus = GameEvent::Instance();
    const EventListenerId id = bus.AddEvent(Name::RefreshItem, [] {});
    EXPECT_TRUE(bus.HasListener(Name::RefreshItem, id));
    EXPECT_FALSE(bus.HasListener(Name::RefreshLevel, id));
    EXPECT_FALSE(bus.HasListener(Name::RefreshItem, EventListenerId{}));
    bus.RemoveEvent(Name::RefreshItem, id);
    EXPECT_FALSE(bus.HasListener(Name::RefreshItem, id));
}

}  // namespace carline::test
