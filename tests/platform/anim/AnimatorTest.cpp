/*
 * Drives the Animator state machine through a small lift scene and checks which state is current,
 * what pose it gives and what gets logged. LiftFixture writes a controller with four states and
 * wakes an animator on it, so its tests start in Idle. From there a test changes state with Play
 * or SetTrigger, runs frames, and reads the bar's angle or the events list. The last test uses the
 * shipped lift barrier asset with a default engine instead.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/Animator.h"

using namespace platform;

namespace {

struct LiftFixture : AnimFixture {
    GameObject* lift = nullptr;
    GameObject* bar = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        AnimFixture::SetUp();
        // Up has no next state and Down leads back to Idle. The target "." is the animator's own
        // object, so Bounce moves the lift and not the bar. The "*" transition can leave from
        // whatever state is current.
        Write("Anim/Lift.json", R"({
          "defaultState": "Idle",
          "states": {
            "Idle": {"loop": true, "duration": 1, "timelines": {"Bar": {"rotation": [{"time": 0, "value": 0}]}}},
            "Up": {"timelines": {"Bar": {"rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}}},
            "Down": {"next": "Idle", "timelines": {"Bar": {"rotation": [{"time": 0, "value": 90}, {"time": 0.5, "value": 0}]}}},
            "Bounce": {"loop": true, "timelines": {".": {"position": [{"time": 0, "value": [0, 0, 0]},
                       {"time": 0.25, "value": [0, 1, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}}}
          },
          "transitions": [{"from": "Idle", "trigger": "Raise", "to": "Up"},
                          {"from": "Up", "trigger": "Lower", "to": "Down"},
                          {"from": "*", "trigger": "Hop", "to": "Bounce"}]})");
        lift = &S().CreateObject("Lift");
        bar = &S().CreateObject("Bar", lift);
        // The scope stays open to the end of SetUp, so the controller name and the handler are in
        // place before the animator wakes and enters its default state.
        Scene::BuildScope scope(S());
        animator = &lift->AddComponent<Animator>();
        animator->controller = "Anim/Lift";
        animator->onStateEnd.Connect([this](const std::string& s) { events.push_back(s); });
    }
    float BarZ() { return bar->GetTransform().LocalEulerAngles().z; }
};

}  // namespace

TEST_F(LiftFixture, PlaysStatesByNameAndMovesOnWhenAClipEnds) {
    EXPECT_EQ(animator->CurrentState(), "Idle");  // the default state, on waking
    EXPECT_TRUE(animator->Play("Up"));
    Run(0.25);
    EXPECT_NEAR(BarZ(), 45.f, 0.01f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
    Run(0.5);
    EXPECT_EQ(animator->CurrentState(), "Up");  // no next state: holds the end
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_NEAR(BarZ(), 90.f, 0.01f);
    // The second argument is a fraction of the clip, not seconds: half of Down's way from 90 to 0
    // is 45, whereas 0.5 seconds would already be its end. The pose is applied at once, before a
    // frame runs.
    EXPECT_TRUE(animator->Play("Down", 0.5f));
    EXPECT_NEAR(BarZ(), 45.f, 0.01f);
    Run(0.3);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_NEAR(BarZ(), 0.f, 0.01f);
    // Idle is missing from the list because Play cut it short; onStateEnd reports clips that ran
    // to their end.
    EXPECT_EQ(events, (std::vector<std::string>{"Up", "Down"}));
}

TEST_F(LiftFixture, TriggersFireTransitionsOfTheCurrentStateOnly) {
    animator->SetTrigger("Lower");  // no transition from Idle: stays pending
    Run(0.1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetTrigger("Raise");
    // One frame takes one transition here: the pending Lower could already leave Up, but Up is
    // still current when the frame ends.
    Run(1.0 / 60.0);
    EXPECT_EQ(animator->CurrentState(), "Up");
    Run(0.25);
    EXPECT_EQ(animator->CurrentState(), "Down");  // the pending Lower was used on reaching Up
    Run(0.5);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Resetting a trigger that is not set must not block setting it afterwards.
    animator->ResetTrigger("Hop");
    animator->SetTrigger("Hop");
    // This runs 8 frames, about 0.13 s into a rise of 0.25 s. The height is near 0.53, or 0.47 if
    // the first frame went to the transition, and the tolerance covers both.
    Run(0.125);
    EXPECT_EQ(animator->CurrentState(), "Bounce");
    EXPECT_NEAR(lift->GetTransform().LocalPosition().y, 0.5f, 0.05f);
    Run(1.0);
    EXPECT_GT(animator->NormalizedTime(), 2.f);  // loops count on
}

TEST_F(LiftFixture, UnknownStatesAndBrokenControllersAreReported) {
    EXPECT_FALSE(animator->Play("Sideways"));
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_NE(logText.find("no state \"Sideways\""), std::string::npos);

    // Five separate faults in one controller: a loop that is not a boolean, three references to
    // states that do not exist, and a transition without a trigger. They are reported together,
    // and the controller still loads with its usable parts.
    Write("Anim/Broken.json", R"({"defaultState": "Nope", "states": {"A": {"next": "B", "loop": 1}},
                                  "transitions": [{"from": "A", "trigger": "t", "to": "Z"}, {"from": "A"}]})");
    GameObject& g = S().CreateObject("G");
    auto& broken = g.AddComponent<Animator>();
    EXPECT_TRUE(broken.SetController("Anim/Broken"));
    for (const char* expected :
         {"states.A.loop", "states.A.next\": no state \"B\"", "defaultState\": no state \"Nope\"",
          "transitions[0]", "transitions[1].trigger"})
        EXPECT_NE(logText.find(expected), std::string::npos) << expected << "\n" << logText;
    EXPECT_TRUE(broken.Play("A"));
    Run(0.5);  // "next" to nowhere is dropped: the state just ends
    EXPECT_EQ(broken.CurrentState(), "A");
}

TEST(AnimAssets, TheLiftBarrierControllerRaisesAndLowers) {
    Engine engine;
    std::string log;
    engine.GetLog().SetStderrEnabled(false);
    engine.GetLog().SetSink([&](LogLevel, std::string_view m) { (log += m) += "\n"; });
    GameObject& lift = engine.ActiveScene().CreateObject("Lift");
    GameObject& bar = engine.ActiveScene().CreateObject("Bar", &lift);
    auto& animator = lift.AddComponent<Animator>();
    ASSERT_TRUE(animator.SetController("Anim/LiftBarrier"));
    EXPECT_TRUE(animator.Play("Idle"));
    animator.SetTrigger("Raise");
    // 30 frames are 0.5 s, by which time the bar must have reached its raised angle. The 40 frames
    // below must cover the whole way down and the move on to Idle.
    engine.RunFrames(30);
    EXPECT_EQ(animator.CurrentState(), "Up");
    EXPECT_NEAR(bar.GetTransform().LocalEulerAngles().z, 85.f, 0.01f);
    animator.SetTrigger("Lower");
    engine.RunFrames(40);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // An empty log shows that the asset loaded and bound to these two objects without a complaint.
    EXPECT_EQ(log, "");
}
