/*
 * Plays small JSON skeletons on scene objects and checks pose, callbacks and log text at chosen
 * moments. The fixture writes kSkeleton to disk and builds a tree whose object names match its
 * timeline keys; a test starts an animation on a track, advances time with Run and reads the
 * objects back. Expected values are linear blends between two keys, so they can be worked out by
 * hand. The later tests build their own trees, for broken assets, prefabs, the example star rating
 * and UI colours.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/UiImage.h"

using namespace platform;

namespace {

// Rating/A (children On, Off, with a Tint), Rating/B.
const char* kSkeleton = R"({
  "skins": {"gold": {"A": "On", "B": false}, "plain": {"A": "Off", "B": true}},
  "animations": {
    "pop": {"duration": 0.5, "timelines": {
      "A": {"scale": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1.2}, {"time": 0.5, "value": 1}],
            "alpha": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
      "B": {"position": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [10, 20]}]}}},
    "spin": {"duration": 0.5, "timelines": {"A": {"rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 180}]}}},
    "blink": {"duration": 0.4, "timelines": {"A": {"frame": [{"time": 0, "value": "Off"}, {"time": 0.2, "value": "On"}]}}},
    "grow": {"duration": 1, "timelines": {"A": {"scale": [{"time": 0, "value": 2}, {"time": 1, "value": 4}]}}}
  }})";

// Object names are the binding: timelines and skins address "A" and "B", and a skin or frame value
// such as "On" names a child of A. Renaming an object here breaks the link to kSkeleton.
struct SkeletonFixture : AnimFixture {
    GameObject* rating = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    // Receives the alpha keys of "pop"; an object with neither this nor a UI graphic gets a "has
    // no colour receiver" report.
    Tint* tint = nullptr;
    SkeletonAnimation* anim = nullptr;

    void SetUp() override {
        AnimFixture::SetUp();
        Write("Anim/Rating.json", kSkeleton);
        rating = &S().CreateObject("Rating");
        a = &S().CreateObject("A", rating);
        S().CreateObject("On", a);
        S().CreateObject("Off", a);
        b = &S().CreateObject("B", rating);
        // The position keys of "pop" hold only x and y. A non-zero z makes it visible if playing
        // them overwrites the third coordinate.
        b->GetTransform().SetLocalPosition({0.f, 0.f, 7.f});
        tint = &a->AddComponent<Tint>();
        // The scope stays open until SetUp returns, so the skeleton name below is assigned while
        // it is still in force.
        Scene::BuildScope scope(S());
        anim = &rating->AddComponent<SkeletonAnimation>();
        anim->skeleton = "Anim/Rating";
    }
    glm::vec3 ScaleA() { return a->GetTransform().LocalScale(); }
};

}  // namespace

// The times straddle the 0.5 s end: 0.25 s is the middle, 0.45 s is just before it, 0.55 s just
// after, and 1.55 s shows that nothing completes a second time.
TEST_F(SkeletonFixture, CompletesAfterItsRealDurationAndHoldsTheLastPose) {
    int completed = 0;
    // The component's signal reports track and name for whatever plays on it, while OnComplete
    // below belongs to one entry. Both must fire for the same completion.
    anim->onComplete.Connect(
        [&](int track, const std::string& name) { events.push_back(std::to_string(track) + ":" + name); });
    AnimEntry e = anim->SetAnimation(0, "pop", false).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(e.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(anim->AnimationDuration("pop"), 0.5f);
    EXPECT_EQ(ScaleA(), glm::vec3(0.f));  // first frame shown at once
    Run(0.25);
    EXPECT_NEAR(ScaleA().x, 1.2f, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
    // Halfway through 0.5 s, x has gone half of the way from 0 to 10.
    EXPECT_NEAR(b->GetTransform().LocalPosition().x, 5.f, 1e-4f);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().z, 7.f);  // not keyed: setup pose
    Run(0.2);
    EXPECT_EQ(completed, 0);
    Run(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(events, std::vector<std::string>{"0:pop"});
    Run(1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(e.IsComplete());
    EXPECT_EQ(ScaleA(), glm::vec3(1.f));
    EXPECT_EQ(b->GetTransform().LocalPosition(), glm::vec3(10.f, 20.f, 7.f));
}

// 1.25 s holds two full loops of 0.5 s and half of a third. That gives two completions, and a
// rotation of half of 180, which is 90 degrees.
TEST_F(SkeletonFixture, LoopingCompletesOnEveryLoopAndWraps) {
    int completed = 0;
    anim->SetAnimation(0, "spin", true).OnComplete([&] { ++completed; });
    Run(1.25);
    EXPECT_EQ(completed, 2);
    EXPECT_NEAR(a->GetTransform().LocalEulerAngles().z, 90.f, 0.01f);
}

// The delay counts from the end of "pop": 0.5 + 0.25 = 0.75 s. At 0.7 s the finished "pop" is
// still current, and at 0.8 s "spin" has taken over. The end callback of the old entry comes
// before the start callback of the new one.
TEST_F(SkeletonFixture, QueuedAnimationFollowsAfterTheCurrentOneAndItsDelay) {
    AnimEntry pop = anim->SetAnimation(0, "pop", false).OnEnd(Note("pop end"));
    anim->AddAnimation(0, "spin", true, 0.25f).OnStart(Note("spin start"));
    Run(0.7);
    EXPECT_EQ(anim->GetCurrent(0).Name(), "pop");
    Run(0.1);
    EXPECT_EQ(anim->GetCurrent(0).Name(), "spin");
    EXPECT_EQ(events, (std::vector<std::string>{"pop end", "spin start"}));
    EXPECT_FALSE(pop.IsValid());  // left the track and was dropped
}

TEST_F(SkeletonFixture, ACompletionCallbackMayPlayTheFollowUp) {
    // The victory dialog: intro once, then its loop.
    anim->SetAnimation(0, "pop", false).OnComplete([&] {
        // This replaces the entry whose callback is still running, so the track has to survive
        // being changed from inside its own completion.
        anim->SetAnimation(0, "spin", true).OnComplete(Note("spin"));
    });
    // "pop" ends at about 0.5 s and the first loop of "spin" at about 1.0 s. Stopping at 1.1 s,
    // before the second loop ends near 1.5 s, leaves exactly one "spin" event.
    Run(1.1);
    EXPECT_EQ(anim->GetCurrent(0).Name(), "spin");
    EXPECT_EQ(events, std::vector<std::string>{"spin"});
}

TEST_F(SkeletonFixture, ClearTrackStopsUncompletedAndEmptyAnimationFadesToSetup) {
    int completed = 0;
    anim->SetAnimation(0, "grow", false).OnComplete([&] { ++completed; });
    Run(0.5);
    EXPECT_NEAR(ScaleA().x, 3.f, 1e-4f);
    // Clearing differs from fading out: the entry goes without a completion and the objects keep
    // the pose they had, here 2 + (4 - 2) * 0.5 = 3.
    anim->ClearTrack(0);
    Run(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(ScaleA().x, 3.f, 1e-4f);  // left as it was
    EXPECT_FALSE(anim->GetCurrent(0).IsValid());

    anim->SetAnimation(0, "grow", false);  // scale 2 at its start
    // The outgoing animation stands still while it fades. Had "grow" gone on to 3 by 0.5 s, the
    // blend with the setup scale would be 2 instead of 1.5.
    anim->SetEmptyAnimation(0, 1.f);
    Run(0.5);
    EXPECT_NEAR(ScaleA().x, 1.5f, 1e-3f);  // halfway from 2 back to the setup scale 1
    Run(0.6);
    EXPECT_EQ(ScaleA(), glm::vec3(1.f));
    EXPECT_EQ(completed, 0);
}

// At half speed, 0.5 s of running is 0.25 s of animation. "grow" alone would give 2.5 there, so
// 1.2 can only come from track 1.
TEST_F(SkeletonFixture, HigherTracksOverrideAndTimeScaleSlows) {
    anim->SetAnimation(0, "grow", true);
    anim->SetAnimation(1, "pop", false);
    anim->SetTimeScale(0.5f);
    Run(0.5);
    EXPECT_NEAR(ScaleA().x, 1.2f, 1e-4f);  // pop at 0.25 wins over grow
    anim->ClearTracks();
    EXPECT_FALSE(anim->GetCurrent(1).IsValid());
}

// A skin value is either a child's name, which shows that child and hides its sibling, or a bool
// that switches the object itself. An unknown skin returns false and leaves the current one in
// place.
TEST_F(SkeletonFixture, SkinsAndFramesChooseWhichChildShows) {
    GameObject* on = a->FindChild("On");
    GameObject* off = a->FindChild("Off");
    EXPECT_TRUE(anim->SetSkin("gold"));
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(anim->SetSkin("plain"));
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(anim->Skin(), "plain");
    EXPECT_FALSE(anim->SetSkin("silver"));
    EXPECT_EQ(anim->Skin(), "plain");
    EXPECT_NE(logText.find("no skin \"silver\""), std::string::npos);

    // Frame keys switch without blending, at 0.2 s of 0.4 s. The skin is still "plain", which
    // shows Off, so On at 0.3 s proves that a playing frame key overrides the skin.
    anim->SetAnimation(0, "blink", true);
    Run(0.1);
    EXPECT_TRUE(off->ActiveSelf());
    Run(0.2);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
}

TEST_F(SkeletonFixture, UnknownAnimationIsLoggedAndStillCompletes) {
    int completed = 0;
    AnimEntry e = anim->SetAnimation(0, "missing", true).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(e.Duration(), 0.f);
    Run(1.0);
    EXPECT_EQ(completed, 1);  // once, so nobody waits forever and nothing repeats every frame
    EXPECT_NE(logText.find("no animation \"missing\""), std::string::npos);
    // A bad track number differs from a bad name: it yields an invalid entry at once, not an empty
    // animation that completes.
    EXPECT_FALSE(anim->SetAnimation(99, "pop", false).IsValid());
    EXPECT_NE(logText.find("no track 99"), std::string::npos);
}

// Each case pairs one broken asset with the piece of log text that lets an author find the
// mistake: a line, a field, an object name or a skin slot.
TEST_F(AnimFixture, BrokenSkeletonAssetsAreReportedWithFileAndField) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{ not json", "Anim/Bad:1"},
        {R"({"animations": 3})", "Anim/Bad: field \"animations\""},
        {R"({"animations": {"a": {"timelines": {"Ghost": {"scale": [{"time": 0, "value": 1}]}}}}})",
         "no object \"Ghost\""},
        {R"({"animations": {"a": {"timelines": {"Star": {"alpha": [{"time": 0, "value": 1}]}}}}})",
         "has no colour receiver"},
        {R"({"animations": {}, "skins": {"x": {"Star": 4}}})", "skins.x[Star]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        logText.clear();
        engine->GetResources().ClearCache();
        // The old engine is destroyed before its successor is built, so the two never exist
        // together.
        engine = nullptr;  // a fresh engine: parsed assets are cached per engine
        EngineConfig cfg;
        cfg.assetsRoot = root;
        engine = std::make_unique<Engine>(cfg);
        engine->GetLog().SetStderrEnabled(false);
        // The log belongs to the engine, so each new engine needs its sink connected again or
        // logText would stay empty.
        engine->GetLog().SetSink([this](LogLevel, std::string_view m) { (logText += m) += "\n"; });
        Write("Anim/Bad.json", c.text);
        GameObject& g = S().CreateObject("G");
        // Star has no Tint and no UI graphic, which the alpha case relies on, and there is no
        // Ghost for the third case to find.
        S().CreateObject("Star", &g);
        auto& anim = g.AddComponent<SkeletonAnimation>();
        anim.SetSkeleton("Anim/Bad");
        anim.SetAnimation(0, "a", false);
        Run(0.1);
        EXPECT_NE(logText.find(c.expected), std::string::npos) << logText;
    }
    logText.clear();
    GameObject& g = S().CreateObject("H");
    auto& anim = g.AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(anim.SetSkeleton("Anim/Nowhere"));
    EXPECT_NE(logText.find("Anim/Nowhere"), std::string::npos);
    // Playing without a loaded skeleton has no expected result; the call and the frames after it
    // only have to return.
    anim.SetAnimation(0, "a", false);
    Run(0.1);
}

TEST_F(AnimFixture, PrefabsCreateAnimationComponentsThatPlayWhenTheyWake) {
    // The prefab below names its component by a type string, so the types are registered before it
    // is instantiated.
    RegisterAnimComponents(engine->Components());
    Write("Anim/Rating.json", kSkeleton);
    Write("Prefabs/Stars.prefab.json", R"({"name": "Rating", "components": [
        {"type": "SkeletonAnimation", "skeleton": "Anim/Rating", "skin": "gold", "animation": "spin", "loop": true}],
        "children": [{"name": "A", "components": [], "children": [{"name": "On"}, {"name": "Off"}]}, {"name": "B"}]})");
    GameObject* stars = engine->GetResources().Instantiate("Prefabs/Stars", S());
    ASSERT_NE(stars, nullptr) << logText;
    auto* anim = stars->GetComponent<SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetCurrent(0).Name(), "spin");
    EXPECT_FALSE(stars->Find("A/Off")->ActiveSelf());
    Run(0.25);
    EXPECT_NEAR(stars->Find("A")->GetTransform().LocalEulerAngles().z, 90.f, 0.01f);
}

// The object names must match those in the asset. An empty log at the end shows that each of them
// was found.
TEST(AnimAssets, TheExampleAssetsReadCleanly) {
    Engine engine;
    std::string log;
    engine.GetLog().SetStderrEnabled(false);
    engine.GetLog().SetSink([&](LogLevel, std::string_view m) { (log += m) += "\n"; });
    Scene& s = engine.ActiveScene();
    GameObject& rating = s.CreateObject("StarRating");
    for (const char* name : {"Star1", "Star2", "Star3"}) {
        GameObject& star = s.CreateObject(name, &rating);
        s.CreateObject("Lit", &star);
        s.CreateObject("Dark", &star);
    }
    auto& stars = rating.AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(stars.SetSkeleton("Anim/StarRating"));
    for (const char* name : {"1", "2", "3", "1_loop", "2_loop", "3_loop"})
        EXPECT_TRUE(stars.HasAnimation(name));
    EXPECT_FLOAT_EQ(stars.AnimationDuration("3"), 0.9f);
    EXPECT_TRUE(stars.SetSkin("2"));
    EXPECT_FALSE(rating.Find("Star3/Lit")->ActiveSelf());
    int done = 0;
    stars.SetAnimation(0, "3", false).OnComplete([&] { ++done; });
    engine.RunFrames(21);  // 0.35 s: the first star at its overshoot
    EXPECT_NEAR(rating.Find("Star1")->GetTransform().LocalScale().x, 1.3f, 1e-3f);
    EXPECT_FLOAT_EQ(rating.Find("Star3")->GetTransform().LocalScale().x, 0.f);
    // 61 frames in all are a little over 1 s, past the 0.9 s length. Star3/Lit is on again
    // although skin "2" hid it, because the animation overrides the skin.
    engine.RunFrames(40);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(rating.Find("Star3/Lit")->ActiveSelf());
    EXPECT_EQ(log, "");
}

// No duration is given, yet the values at 0.5 s are halfway to the keys at 1 s. Green is checked
// because red stays at 1 throughout and would prove nothing.
TEST_F(AnimFixture, ColourTimelinesReachUiGraphicsWithoutAReceiver) {
    Write("Anim/Fade.json", R"({"animations": {"in": {"timelines": {"Icon": {
        "alpha": [{"time": 0, "value": 0}, {"time": 1, "value": 1}],
        "color": [{"time": 0, "value": [1, 0, 0]}, {"time": 1, "value": [1, 1, 1]}]}}}}})");
    GameObject& root = S().CreateObject("Root");
    GameObject& icon = S().CreateObject("Icon", &root);
    auto& image = icon.AddComponent<UiImage>();
    auto& anim = root.AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(anim.SetSkeleton("Anim/Fade"));
    anim.SetAnimation(0, "in", false);
    Run(0.5);
    EXPECT_NEAR(image.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(logText, "");
}
