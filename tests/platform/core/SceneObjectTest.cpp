/*
 * Tests the object model: lifecycle hooks, activation, deferred destruction, lookups, transforms,
 * scene changes and frame time. The fixture tests build objects in an engine's active scene, and
 * several attach Probe components that write their hooks to a shared journal. Comparing the
 * journal before and after Tick separates what happens at once from what waits for the frame. Ref
 * handles show whether an object or component still exists, which raw references cannot tell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"

using namespace platform;

namespace {

// Records every lifecycle hook it receives into a shared journal.
class Probe : public Component {
  public:
    Probe(std::vector<std::string>& journal, std::string tag) : mJournal(journal), mTag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        ++updates;
        // Only the first update is noted, so further frames do not lengthen the journal.
        if (updates == 1) Note("Update");
    }
    void LateUpdate(float) override {
        // The count is 1 only between the first Update and the second, so this is noted only if
        // LateUpdate follows Update within the frame.
        if (updates == 1) Note("LateUpdate");
    }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;

  private:
    void Note(const char* what) { mJournal.push_back(mTag + "." + what); }
    // Held by reference, so the journal must outlive the component, whose OnDestroy still writes
    // to it.
    std::vector<std::string>& mJournal;
    std::string mTag;
};

// Finds a sibling component in Awake; only works when the whole prefab is
// built before Awake runs.
class NeedsSibling : public Component {
  public:
    void Awake() override { found = GetGameObject().FindChild("Sibling") != nullptr; }
    bool found = false;
};

struct EngineFixture : ::testing::Test {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine engine;
    Scene& scene() { return engine.ActiveScene(); }
};

}  // namespace

TEST_F(EngineFixture, LifecycleHooksRunInOrderAndDestroyIsDeferred) {
    GameObject& go = scene().CreateObject("A");
    Probe& p = go.AddComponent<Probe>(j, "A");
    // Awake and OnEnable run inside AddComponent, while Start waits for the first frame.
    EXPECT_EQ(j, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    engine.Tick();
    EXPECT_EQ(j, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));

    // After the Tick that destroys the object, go and p must no longer be used; the Refs turn
    // empty and can still be asked.
    Ref<GameObject> ref(&go);
    Ref<Probe> pref(&p);
    Engine::Destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(pref.Get(), nullptr);
    EXPECT_EQ(j.back(), "A.OnDestroy");
    // OnDisable comes right before OnDestroy, even though nobody deactivated the object.
    EXPECT_EQ(j[j.size() - 2], "A.OnDisable");
}

TEST_F(EngineFixture, ActivationPropagatesThroughTheHierarchy) {
    GameObject& parent = scene().CreateObject("P");
    GameObject& child = scene().CreateObject("C", &parent);
    child.AddComponent<Probe>(j, "C");
    // Drops the Awake and OnEnable of the setup, so that only activation changes are counted
    // below.
    j.clear();

    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(j, (std::vector<std::string>{"C.OnDisable"}));
    engine.Tick();
    EXPECT_EQ(child.GetComponent<Probe>()->updates, 0) << "inactive objects are not updated";

    // The child is already inactive through its parent, so clearing its own flag adds no second
    // OnDisable. The flag then keeps it off when the parent comes back.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(j.size(), 1u) << "child still inactive by its own flag";
    child.SetActive(true);
    EXPECT_EQ(j.back(), "C.OnEnable");
}

TEST_F(EngineFixture, AwakeIsDeferredForInactiveObjectsAndBuildScopes) {
    GameObject& off = scene().CreateObject("Off");
    off.SetActive(false);
    // Added to an inactive object, the component gets no hook at all until activation runs Awake
    // and OnEnable together.
    off.AddComponent<Probe>(j, "Off");
    EXPECT_TRUE(j.empty());
    off.SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"Off.Awake", "Off.OnEnable"}));

    NeedsSibling* ns = nullptr;
    {
        // Holds Awake back until the closing brace. Without the scope it would run inside
        // AddComponent, before the object named Sibling is created, and found would stay false.
        Scene::BuildScope scope(scene());
        GameObject& root = scene().CreateObject("Root");
        ns = &root.AddComponent<NeedsSibling>();
        scene().CreateObject("Sibling", &root);
        EXPECT_FALSE(ns->found);
    }
    EXPECT_TRUE(ns->found);
}

TEST_F(EngineFixture, DestroyingAParentFreesTheSubtreeAndComponentsAlone) {
    GameObject& a = scene().CreateObject("A");
    GameObject& b = scene().CreateObject("B", &a);
    GameObject& c = scene().CreateObject("C", &b);
    Ref<GameObject> rb(&b), rc(&c);
    Probe& keep = a.AddComponent<Probe>(j, "keep");
    // A second component of the same type on the same object, to show that destroying one leaves
    // its twin and the owner in place.
    Probe& drop = a.AddComponent<Probe>(j, "drop");
    Ref<Probe> rkeep(&keep), rdrop(&drop);

    Engine::Destroy(drop);
    Engine::Destroy(b);
    Engine::Destroy(c);  // already going with its parent: harmless
    engine.Tick();
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(rkeep);
    EXPECT_FALSE(rdrop);
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_EQ(a.GetComponent<Probe>(), &keep);
    // Only keep is left in the scene.
    EXPECT_EQ(scene().ComponentCount(), 1u);
}

TEST_F(EngineFixture, FindsChildrenByNameAndPath) {
    GameObject& root = scene().CreateObject("Canvas");
    GameObject& top = scene().CreateObject("Top", &root);
    GameObject& btn = scene().CreateObject("Button", &top);
    scene().CreateObject("Label", &btn);
    EXPECT_EQ(root.FindChild("Top"), &top);
    // FindChild looks at direct children only. Find follows a path of names, and FindDeep searches
    // the levels below as well.
    EXPECT_EQ(root.FindChild("Button"), nullptr);
    EXPECT_EQ(root.Find("Top/Button"), &btn);
    EXPECT_EQ(root.Find("Top/Missing"), nullptr);
    EXPECT_EQ(root.FindDeep("Label")->Parent(), &btn);
    EXPECT_EQ(scene().Find("Canvas/Top/Button"), &btn);
    EXPECT_EQ(btn.Path(), "Canvas/Top/Button");
    btn.SetParent(&root);
    EXPECT_EQ(root.Find("Button"), &btn);
    // The button is by now a child of root, so this would make root its own descendant.
    root.SetParent(&btn);  // a cycle is refused
    EXPECT_EQ(root.Parent(), nullptr);
}

TEST_F(EngineFixture, WorldAndLocalTransformsAgree) {
    GameObject& parent = scene().CreateObject("P");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2.f));
    GameObject& child = scene().CreateObject("C", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // Turning 90 degrees about y takes forward (+z) to right (+x).
    glm::vec3 p = child.GetTransform().Position();
    // Scale, turn, then move: (0,0,1) becomes (0,0,2), then (2,0,0), then (12,0,0).
    EXPECT_NEAR(p.x, 12.f, 1e-4);
    EXPECT_NEAR(p.z, 0.f, 1e-4);
    glm::vec3 f = child.GetTransform().Forward();
    EXPECT_NEAR(f.x, 1.f, 1e-5);

    child.GetTransform().SetPosition({10, 4, 0});
    // World height 4 above a parent at height 0 with scale 2 is a local 2; the turn about y does
    // not affect it.
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 2.f, 1e-4);
    // The second argument keeps the world placement, so the local scale takes over the parent's
    // factor and goes from 1 to 2.
    child.SetParent(nullptr, true);
    EXPECT_NEAR(child.GetTransform().Position().y, 4.f, 1e-4);
    EXPECT_NEAR(child.GetTransform().LocalScale().x, 2.f, 1e-4);
}

TEST(MathUtil, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0},     {30, 0, 0},   {0, 45, 0},  {0, 0, 60},
                               {10, 200, 30}, {350, 90, 5}, {45, 315, 0}};
    for (auto e : cases) {
        glm::quat q = math::EulerToQuat(e);
        glm::quat back = math::EulerToQuat(math::QuatToEuler(q));
        // Compares rotations rather than angles, because different triples can mean the same turn:
        // 350 degrees may come back as -10.
        EXPECT_LT(math::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    // For these moderate angles the triple itself must also come back, which catches swapped axes.
    glm::vec3 e = math::QuatToEuler(math::EulerToQuat({20, 30, 40}));
    EXPECT_NEAR(e.x, 20, 1e-3);
    EXPECT_NEAR(e.y, 30, 1e-3);
    EXPECT_NEAR(e.z, 40, 1e-3);
}

TEST(SceneLoading, LoadsAtEndOfFrameAndKeepsSurvivors) {
    Engine engine;
    std::vector<std::string> loaded;
    int built = 0;
    engine.Scenes().RegisterScene("Home", [&](Scene& s) {
        ++built;
        s.CreateObject("HomeRoot");
    });
    engine.Scenes().RegisterScene("Game", [&](Scene& s) { s.CreateObject("GameRoot"); });
    engine.Scenes().AddLoadedListener([&](Scene& s) { loaded.push_back(s.Name()); });

    engine.Scenes().LoadScene("Home");
    // LoadScene only queues the change; the builder runs within the next Tick.
    EXPECT_EQ(built, 0);
    engine.Tick();
    EXPECT_EQ(engine.Scenes().ActiveName(), "Home");
    GameObject& keeper = engine.ActiveScene().CreateObject("Root");
    engine.Scenes().DontDestroyOnLoad(keeper);
    // Made in the same scene as the keeper but not marked to survive, so it must disappear with
    // the scene.
    Ref<GameObject> homeRoot(engine.ActiveScene().Find("HomeRoot"));
    Ref<GameObject> rkeeper(&keeper);

    engine.Scenes().LoadScene("Game");
    engine.Tick();
    EXPECT_EQ(engine.Scenes().ActiveName(), "Game");
    EXPECT_FALSE(homeRoot);
    EXPECT_TRUE(rkeeper);
    EXPECT_NE(engine.ActiveScene().Find("GameRoot"), nullptr);
    // The listener is called once per load, in the order of loading.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Home", "Game"}));
}

TEST(FrameLoop, HeadlessFramesLastTheFixedStepScaledByTimeScale) {
    Engine engine;
    engine.Time().timeScale = 0.5f;
    engine.RunFrames(60);
    // Sixty frames adding up to 1.0 s mean a fixed step of 1/60 s, and a time scale of 0.5 halves
    // only the scaled clock.
    EXPECT_NEAR(engine.Time().unscaledTime, 1.0, 1e-6);
    EXPECT_NEAR(engine.Time().time, 0.5, 1e-6);
    EXPECT_EQ(engine.Time().frameCount, 60u);
}
