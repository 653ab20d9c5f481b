/*
 * Plays a short scripted run of the engine without a window and prints each event with its frame
 * and time. Two small components supply the output: one announces its lifecycle hooks, the other
 * turns a rotor whose angle is printed. The run builds a scene, moves a cart by a tween, destroys
 * the cart and changes to an empty scene. Its result rests on the objects being found and on the
 * reference to the destroyed cart turning null.
 */
#include "devtools/demo/SampleScene.h"

#include <cstdio>

#include "platform/core/ComponentRegistration.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace carline {

using namespace platform;

namespace {

void Say(const Engine& e, const std::string& what) {
    // The cast gives the frame count the exact type that %llu expects, whatever integer type the
    // engine uses.
    std::printf("[frame %3llu, t=%.3fs] %s\n", static_cast<unsigned long long>(e.Time().frameCount),
                e.Time().time, what.c_str());
}

// Announces its lifecycle hooks.
class SampleReporter : public Component {
  public:
    // Listed in the JSON fields below, so a prefab can give each reporter its own name; this
    // default serves when it does not.
    std::string mTag = "reporter";
    void Awake() override {
        Say(GetEngine(), mTag + ": Awake (children: " + std::to_string(ChildCount()) + ")");
    }
    void OnEnable() override { Say(GetEngine(), mTag + ": OnEnable"); }
    void Start() override { Say(GetEngine(), mTag + ": Start"); }
    void OnDisable() override { Say(GetEngine(), mTag + ": OnDisable"); }
    void OnDestroy() override { Say(GetEngine(), mTag + ": OnDestroy"); }
    CL_JSON_FIELDS_FRIEND(SampleReporter, mTag)

  private:
    size_t ChildCount() const { return GetGameObject().ChildCount(); }
};

// Turns its object about the forward axis at a steady rate.
class SampleSpinner : public Component {
  public:
    float mDegreesPerSecond = 45.f;
    // Total angle in degrees since creation. It is left out of the JSON fields because it is
    // running state, not a setting.
    float mTurned = 0.f;
    void Update(float dt) override {
        mTurned += mDegreesPerSecond * dt;
        // The rotation is set from the total instead of being added to the current one. At 45
        // degrees per second, two seconds give 90 whatever the frame rate, and any other x or y
        // rotation is overwritten.
        GetTransform().SetLocalEulerAngles({0.f, 0.f, mTurned});
    }
    CL_JSON_FIELDS_FRIEND(SampleSpinner, mDegreesPerSecond)
};

}  // namespace

void RegisterSampleComponents(ComponentRegistry& registry) {
    RegisterComponent<SampleReporter>(registry, "SampleReporter");
    RegisterComponent<SampleSpinner>(registry, "SampleSpinner");
}

int RunSampleScene(const std::string& assetsDir) {
    EngineConfig cfg;
    cfg.headless = true;
    if (!assetsDir.empty()) cfg.assetsRoot = assetsDir;
    Engine engine(cfg);
    engine.GetLog().SetStderrEnabled(false);
    // Has to come before the scene is built, because the windmill prefab names these types.
    RegisterSampleComponents(engine.Components());
    TweenSystem& tweens = TweenSystem::Ensure(engine);

    // The builder only runs when the scene is loaded; its reference captures hold because the
    // engine does not outlive this function.
    engine.Scenes().RegisterScene("Meadow", [&](Scene& scene) {
        Say(engine, "building scene \"Meadow\"");
        GameObject& ground = scene.CreateObject("Ground");
        ground.GetTransform().SetLocalScale({20.f, 0.2f, 20.f});
        GameObject* mill = engine.GetResources().Instantiate("Prefabs/Sample/Windmill", scene);
        if (!mill) {
            Say(engine, "the windmill prefab did not load");
            return;
        }
        GameObject& cart = scene.CreateObject("Cart");
        cart.AddComponent<SampleReporter>().mTag = "cart";
    });
    engine.Scenes().RegisterScene("Empty", [&](Scene&) { Say(engine, "building scene \"Empty\""); });
    engine.Scenes().AddLoadedListener([&](Scene& s) { Say(engine, "scene loaded: " + s.Name()); });

    engine.Scenes().LoadScene("Meadow");
    engine.Tick();
    Scene& scene = engine.ActiveScene();
    GameObject* mill = scene.Find("Windmill");
    GameObject* cart = scene.Find("Cart");
    // Also the way out when the prefab failed to load: the builder then returned before creating
    // the cart.
    if (!mill || !cart) return 1;
    Say(engine, "objects in the scene: " + std::to_string(scene.ObjectCount()));

    // A raw pointer would dangle once the cart is destroyed; the reference can be tested
    // afterwards.
    Ref<GameObject> cartRef(cart);
    tweens.DoMove(cart->GetTransform(), {10.f, 0.f, 0.f}, 1.f).SetEase(Ease::OutCubic).OnComplete([&] {
        Say(engine, "cart arrived at x=10 (tween complete)");
    });
    // Four rounds of 15 frames make 60, which is one second at a step of 1/60 s, the length of the
    // tween. The two frames after the loop leave room for its completion callback.
    for (int i = 0; i < 4; ++i) {
        engine.RunFrames(15);
        glm::vec3 p = cart->GetTransform().Position();
        auto* spinner = mill->Find("Rotor")->GetComponent<SampleSpinner>();
        char line[160];
        std::snprintf(line, sizeof line, "cart at x=%.2f, rotor turned %.1f degrees", p.x, spinner->mTurned);
        Say(engine, line);
    }
    engine.RunFrames(2);

    // Destruction is deferred, so the reference is tested twice: now, and again after the next
    // tick, when it should be null. The `cart` pointer must not be used after that tick.
    Engine::Destroy(*cart);
    Say(engine, std::string("cart destroyed; still reachable this frame: ") + (cartRef ? "yes" : "no"));
    engine.Tick();
    Say(engine, std::string("next frame the reference is ") + (cartRef ? "still alive (wrong)" : "gone"));

    engine.Scenes().LoadScene("Empty");
    engine.Tick();
    Say(engine, "objects in the scene: " + std::to_string(engine.ActiveScene().ObjectCount()));
    return cartRef ? 1 : 0;
}

}  // namespace carline
