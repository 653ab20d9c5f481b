/*
 * Checks that messages posted to a named object wait in the queue, whichever thread posts them,
 * and reach its component on the ticking thread in the next frame. The fixture places a Listener
 * on an object called "Box"; it notes the frame and thread of each message, and the tests post,
 * tick the engine and compare those notes with the queue's counters.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/MessageQueue.h"

namespace platform::test {
namespace {

struct Heard {
    std::string method, payload;
    uint64_t frame;
    std::thread::id thread;
};

class Listener : public Component, public MessageReceiver {
  public:
    explicit Listener(std::vector<Heard>& out) : mOut(out) {}
    void OnMessage(std::string_view method, std::string_view payload) override {
        mOut.push_back({std::string(method), std::string(payload), GetEngine().Time().frameCount,
                        std::this_thread::get_id()});
        // Posts again from inside a delivery, which would never end within one tick if new
        // messages joined the batch being delivered.
        if (method == "echo") MessageQueue::Ensure(GetEngine()).Post("Box", "echoed", "");
    }

  private:
    std::vector<Heard>& mOut;
};

class MessageQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.GetLog().SetStderrEnabled(false);
        engine.GetLog().SetSink([this](LogLevel, std::string_view m) { logs.emplace_back(m); });
        queue = &MessageQueue::Ensure(engine);
        GameObject& box = engine.Scenes().Survivors().CreateObject("Box");
        box.AddComponent<Listener>(heard);
    }
    Engine engine;
    MessageQueue* queue = nullptr;
    std::vector<Heard> heard;
    std::vector<std::string> logs;
};

TEST_F(MessageQueueTest, MessagesFromAnyThreadArriveOnTheMainThreadAtTheNextFrame) {
    engine.Tick();
    const uint64_t postedIn = engine.Time().frameCount;
    queue->Post("Box", "main", "a");
    // Joining at once puts the worker's post after "main" and before the checks; without it the
    // order and the pending count would be a race.
    std::thread([&] { queue->Post("Box", "worker", "b"); }).join();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(queue->PendingCount(), 2u);

    engine.Tick();
    ASSERT_EQ(heard.size(), 2u);
    for (const Heard& h : heard) {
        EXPECT_EQ(h.frame, postedIn + 1) << h.method;
        EXPECT_EQ(h.thread, std::this_thread::get_id()) << h.method;
    }
    EXPECT_EQ(heard[0].method, "main");
    EXPECT_EQ(heard[1].payload, "b");
}

TEST_F(MessageQueueTest, APostDuringDeliveryWaitsAFrameAndStrayMessagesAreDropped) {
    queue->Post("Box", "echo", "");
    queue->Post("Nobody", "hello", "");
    engine.Tick();
    ASSERT_EQ(heard.size(), 1u);
    // Only "echo" counts as delivered. The one pending message is "echoed", posted during the
    // tick; the one for "Nobody" is neither counted nor kept.
    EXPECT_EQ(queue->DeliveredCount(), 1u);
    EXPECT_EQ(queue->PendingCount(), 1u);
    bool dropped = false;
    for (const std::string& line : logs)
        dropped = dropped || line.find("Nobody.hello has no receiver") != std::string::npos;
    EXPECT_TRUE(dropped);

    engine.Tick();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].method, "echoed");
    EXPECT_EQ(heard[1].frame, heard[0].frame + 1);
}

}  // namespace
}  // namespace platform::test
