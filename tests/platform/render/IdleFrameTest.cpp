/*
 * Checks that the renderer draws a frame when the picture changes and skips it otherwise, by
 * running the engine and reading how far the drawn-frame counter moved. The fixture builds one
 * small scene and keeps pointers to its parts, which the tests then alter between runs. The later
 * tests add particles and a short rest delay, where ambient motion stops being drawn until
 * activity is noted or a one-shot effect plays. Those rest tests sleep in real time and depend on
 * the order of sleeping, changing and counting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GlTestFixture.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

using namespace platform;
using platform::test::GlTest;

namespace {

// A small board with a box, a drawn line, a light and a label: enough for
// every kind of change a still screen can see.
class IdleFrameTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it is tested here
        // before the scene is built.
        if (IsSkipped()) return;
        ui = &engine->AddSystem<UiSystem>(*engine);
        Scene& scene = engine->ActiveScene();
        GameObject& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0.f, 0.f, -6.f});
        camera = &cam.AddComponent<Camera>();
        scene.CreateObject("Sun").AddComponent<Light>();
        GameObject& boxObject = scene.CreateObject("Box");
        box = &boxObject.AddComponent<MeshRenderer>();
        box->SetMeshName("box");
        box->SetMaterial(Material::Make({0.8f, 0.2f, 0.2f, 1.f}));
        line = &scene.CreateObject("Line").AddComponent<LineRenderer>();
        // Two points are the least this scene needs: the "line grew" case later moves the point at
        // index 1.
        const std::vector<glm::vec3> points{{-1.f, -1.f, 0.f}, {1.f, -1.f, 0.f}};
        line->SetPositions(points);
        GameObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<RectTransform>();
        GameObject& label = scene.CreateObject("Label", &canvasObject);
        auto& rt = label.AddComponent<RectTransform>();
        rt.sizeDelta = {200.f, 60.f};
        image = &label.AddComponent<UiImage>();
        GameObject& textObject = scene.CreateObject("Text", &label);
        textObject.AddComponent<RectTransform>().sizeDelta = {200.f, 60.f};
        text = &textObject.AddComponent<Text>();
        text->SetText("12:00");
    }

    // Frames drawn over the next `frames` frames.
    uint64_t DrawnOver(int frames) {
        // The counter runs on for the whole test, so only the difference belongs to these frames.
        const uint64_t before = render->DrawnFrames();
        engine->RunFrames(frames);
        return render->DrawnFrames() - before;
    }

    UiSystem* ui = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
    LineRenderer* line = nullptr;
    UiImage* image = nullptr;
    Text* text = nullptr;
};

TEST_F(IdleFrameTest, AStillScreenIsDrawnOnceThenLeftOnScreen) {
    // At least one, not exactly one: the scene may take more than one frame to settle.
    EXPECT_GE(DrawnOver(3), 1u);
    EXPECT_EQ(DrawnOver(20), 0u);
    // The counter is cumulative, so a frame skipped during the first three may count here too.
    EXPECT_GE(render->SkippedFrames(), 20u);
    EXPECT_FALSE(render->FrameDrawn());
    // A screenshot between frames still shows the board.
    auto shot = render->CaptureFrame();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, engine->GetScreen().width);
}

TEST_F(IdleFrameTest, EveryVisibleChangeDrawsOneFrame) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up in one scene, so order matters: the box is moved, tinted and given a new
    // material colour before it is hidden, since a hidden box could show none of that. Exposing
    // the window alters nothing in the scene, so there the signal alone has to bring the redraw.
    const std::vector<Case> cases = {
        {"box moved",
         [&] {
             box->GetGameObject().GetTransform().SetPosition({0.5f, 0.f, 0.f});
         }},
        {"box tinted",
         [&] {
             box->SetColor({0.f, 1.f, 0.f, 1.f});
         }},
        {"material changed",
         [&] {
             // Written straight into the material with no call on the renderer, so the change has
             // to be noticed from the value itself.
             box->GetMaterial()->color = {0.1f, 0.1f, 0.9f, 1.f};
         }},
        {"box hidden", [&] { box->GetGameObject().SetActive(false); }},
        {"camera turned",
         [&] {
             camera->GetGameObject().GetTransform().SetEulerAngles({0.f, 10.f, 0.f});
         }},
        {"background",
         [&] {
             camera->backgroundColor = {0.f, 0.f, 0.f, 1.f};
         }},
        {"line grew",
         [&] {
             line->SetPosition(1, {2.f, -1.f, 0.f});
         }},
        {"line colour",
         [&] {
             line->SetColor({1.f, 1.f, 0.f, 1.f});
         }},
        {"label text", [&] { text->SetText("11:59"); }},
        {"label faded", [&] { image->color.a = 0.5f; }},
        {"window resized", [&] { window->SetSize(260, 480); }},
        {"window exposed", [&] { engine->onExposed.Emit(); }},
        {"shadows off", [&] { render->Settings().shadows = false; }},
    };
    DrawnOver(3);
    for (const Case& c : cases) {
        // Proves the screen is still first; otherwise a redraw left over from the previous case
        // could pass for this one.
        ASSERT_EQ(DrawnOver(2), 0u) << "before " << c.what;
        c.change();
        EXPECT_EQ(DrawnOver(1), 1u) << c.what;
    }
    EXPECT_EQ(DrawnOver(3), 0u) << "still again after the last change";
}

TEST_F(IdleFrameTest, LiveParticlesDrawEveryFrame) {
    auto& ps = engine->ActiveScene().CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps.Stop(false, true);
    ps.main.looping = false;
    ps.main.duration = 0.2f;
    ps.main.startLifetime = MinMax{0.2f};
    // With no steady rate, the five particles released at time 0 are the only ones, and they live
    // 0.2 seconds.
    ps.emission.rateOverTime = 0.f;
    ps.emission.bursts = {{0.f, 5.f}};
    ps.Play();
    EXPECT_EQ(DrawnOver(5), 5u);
    // Once the burst has died out the screen is still again.
    engine->RunFrames(60);
    // Makes sure the zero below is measured after the burst has ended, not while particles are
    // still alive.
    ASSERT_FALSE(ps.IsAlive());
    EXPECT_EQ(DrawnOver(10), 0u);
}

TEST_F(IdleFrameTest, ParticlesThatShowNothingNewDrawNoFrame) {
    const int hiddenLayer = 9;
    // Clears bit 9 (value 512) in the mask of the scene's one camera, so an object on that layer
    // is drawn by nothing.
    camera->cullingMask &= ~(1u << hiddenLayer);
    struct Case {
        const char* what;
        std::function<void(ParticleSystem&, GameObject&)> setUp;
    };
    const std::vector<Case> cases = {
        {"on a layer no camera draws", [&](ParticleSystem&, GameObject& o) { o.SetLayer(hiddenLayer); }},
        {"playing, still in its start delay",
         [](ParticleSystem& ps, GameObject&) { ps.main.startDelay = MinMax{100.f}; }},
        {"playing, between bursts",
         [](ParticleSystem& ps, GameObject&) {
             // Replaces the burst at time 0 with one at 90 seconds, inside a 100-second cycle, so
             // the system keeps playing but has released nothing when frames are counted.
             ps.main.duration = 100.f;
             ps.emission.bursts = {{90.f, 5.f}};
         }},
    };
    for (const Case& c : cases) {
        GameObject& object = engine->ActiveScene().CreateObject(c.what);
        auto& ps = object.AddComponent<ParticleSystem>();
        ps.Stop(false, true);
        ps.main.startLifetime = MinMax{5.f};
        ps.emission.rateOverTime = 0.f;
        ps.emission.bursts = {{0.f, 5.f}};
        // Runs after the shared settings so that a case can override them, and before Play so that
        // they hold from the start.
        c.setUp(ps, object);
        ps.Play();
        DrawnOver(2);
        // The system must be alive for the zero to mean anything: a finished one would draw
        // nothing either.
        ASSERT_TRUE(ps.IsAlive()) << c.what;
        EXPECT_EQ(DrawnOver(10), 0u) << c.what;
        engine->ActiveScene().Destroy(object);
        // Lets any redraw caused by the removal pass before the next case starts.
        DrawnOver(2);
    }
}

TEST_F(IdleFrameTest, LoopingParticlesAreAmbientMotion) {
    engine->AddSystem<Input>(*engine);
    RenderSettings& settings = render->Settings();
    // The 0.3-second delay is short enough to sleep through, while the 1e9 below keeps deep rest
    // out of reach, so only the first stage of rest is tested.
    settings.restAfterSeconds = 0.3;
    settings.restingFrameRate = 1e-3;  // never due within the test
    settings.deepRestAfterSeconds = 1e9;
    auto& ps = engine->ActiveScene().CreateObject("Sparkles").AddComponent<ParticleSystem>();
    ps.main.looping = true;
    ps.main.startLifetime = MinMax{1.f};
    ps.main.startSpeed = MinMax{1.f};
    ps.emission.rateOverTime = 30.f;
    ps.Play();
    engine->RunFrames(10);
    // Restarts the wait for rest, so time spent on setup and the ten frames above does not count
    // towards the 0.3 seconds.
    render->NoteActivity();
    EXPECT_EQ(DrawnOver(5), 5u) << "sparkles move on an active screen";
    // 350 ms passes the 300 ms threshold with a little to spare.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_EQ(DrawnOver(5), 0u) << "sparkles at rest";
    // A one-shot effect beside them is followed at once, rest or not.
    auto& burst = engine->ActiveScene().CreateObject("Burst").AddComponent<ParticleSystem>();
    burst.Stop(false, true);
    // Not looping is what sets this system apart from the sparkles. No activity is noted before
    // the count below, so the burst alone must bring the frames back.
    burst.main.looping = false;
    burst.main.startLifetime = MinMax{1.f};
    burst.emission.rateOverTime = 0.f;
    burst.emission.bursts = {{0.f, 5.f}};
    burst.Play();
    EXPECT_EQ(DrawnOver(5), 5u) << "a burst while the sparkles rest";
}

TEST_F(IdleFrameTest, AmbientMotionWaitsAtRestUntilThePlayerActs) {
    auto& input = engine->AddSystem<Input>(*engine);
    RenderSettings& settings = render->Settings();
    settings.restAfterSeconds = 0.3;
    settings.restingFrameRate = 1e-3;  // never due within the test
    settings.deepRestAfterSeconds = 1e9;
    Transform& t = box->GetGameObject().GetTransform();
    float angle = 0.f;
    // Adds to the angle before applying it (5, 10, 15 degrees and so on), so every call is a real
    // change and an undrawn frame cannot be put down to an unchanged box.
    auto turn = [&] { t.SetEulerAngles({0.f, angle += 5.f, 0.f}); };
    DrawnOver(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    for (int i = 0; i < 5; ++i) {
        turn();
        EXPECT_EQ(DrawnOver(1), 0u) << "turning box at rest, frame " << i;
    }
    struct Wake {
        const char* what;
        std::function<void()> act;
    };
    // One wakes the renderer directly, the other goes through the input system, so both routes out
    // of rest are covered.
    const std::vector<Wake> wakes = {
        {"a car driving", [&] { render->NoteActivity(); }},
        {"a pointer move", [&] { input.InjectPointer(PointerAction::Move, 10.f, 10.f); }},
    };
    for (const Wake& w : wakes) {
        // Slept again for each case, because the wake before it left the screen active.
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        turn();
        ASSERT_EQ(DrawnOver(1), 0u) << "at rest before " << w.what;
        w.act();
        // Turns the box once more after the wake, so there is fresh motion for the frame being
        // counted.
        turn();
        EXPECT_EQ(DrawnOver(1), 1u) << w.what;
    }
}

}  // namespace
