/*
 * Plays each kind of UI animation on a freshly built object and checks where it starts, that it
 * takes its time and where it ends. Make builds the object and fills in the animation's fields,
 * Seconds advances the engine, and Value reads back the property that the chosen type animates.
 * The remaining tests cover which triggers start by themselves, what happens when an object is
 * shown again, and that destroying the object ends an endless tween.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../foundation/clock/ClockFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "ui_toolkit/UIAnimation.h"

namespace carline::test {
namespace {

using Type = UIAnimation::AnimationType;
using Trigger = UIAnimation::TriggerType;

class UIAnimationTest : public ClockTest {
  public:
    // An object with a rectangle, optionally an image, and an animation set up as a layout would.
    UIAnimation& Make(Type type, Trigger trigger, glm::vec3 from, glm::vec3 to, bool withImage = true) {
        platform::Scene& scene = engine->ActiveScene();
        platform::GameObject& object = scene.CreateObject("Animated");
        // Stays open until the function returns, so the components are added and the fields set
        // before the scope closes.
        platform::Scene::BuildScope scope(scene);
        object.AddComponent<platform::RectTransform>();
        if (withImage) object.AddComponent<platform::UiImage>();
        UIAnimation& anim = object.AddComponent<UIAnimation>();
        anim.animationType = type;
        anim.triggerType = trigger;
        anim.from = from;
        anim.to = to;
        anim.duration = 0.2f;
        return anim;
    }
    // Cuts to whole frames at 60 per second and adds two spare ones, so 0.1 s runs 6 + 2 = 8
    // frames. Waits are therefore slightly longer than asked, which matters when checking that
    // something has not finished yet.
    void Seconds(float s) { engine->RunFrames(int(s * 60.f) + 2); }
};

// What each type animates, read back from the object.
glm::vec3 Value(UIAnimation& anim) {
    platform::GameObject& o = anim.GetGameObject();
    auto* rect = o.GetComponent<platform::RectTransform>();
    switch (anim.animationType) {
        case Type::Move:
            return o.GetTransform().Position();
        case Type::LocalMove:
            return o.GetTransform().LocalPosition();
        case Type::LocalRotate:
            // Compared as plain numbers with no wrap-around, so test angles must avoid the jump at
            // 360 degrees.
            return o.GetTransform().LocalEulerAngles();
        case Type::Scale:
            return o.GetTransform().LocalScale();
        case Type::Fade:
            // Alpha sits in x with the rest zero, so the distance between two values is simply the
            // alpha difference.
            if (auto* image = o.GetComponent<platform::UiImage>()) return {image->Alpha(), 0.f, 0.f};
            // Make adds no CanvasGroup, so this relies on the animation having supplied one before
            // Value is called.
            return {o.GetComponent<platform::CanvasGroup>()->alpha, 0.f, 0.f};
        case Type::UIWidthHeight:
            return {rect->sizeDelta, 0.f};
        case Type::AnchorMove:
            return {rect->anchoredPosition, 0.f};
    }
    // Reached only by a type without a case above. Leaving out a default lets compilers warn when
    // a new type is not handled.
    return {};
}

TEST_F(UIAnimationTest, EveryTypeStartsAtFromAndEndsAtTo) {
    struct Case {
        const char* name;
        Type type;
        glm::vec3 from, to;
        bool startsAtFrom;  // the moves start where the object is
        bool withImage;
    };
    const Case cases[] = {
        {"move", Type::Move, {0, 0, 0}, {30, 40, 0}, false, true},
        {"local move", Type::LocalMove, {0, 0, 0}, {-20, 10, 0}, false, true},
        {"local rotate", Type::LocalRotate, {0, 0, 10}, {0, 0, 80}, true, true},
        {"scale", Type::Scale, {0.5f, 0.5f, 0.5f}, {1.2f, 1.2f, 1.2f}, true, true},
        {"fade image", Type::Fade, {0.f, 0, 0}, {0.75f, 0, 0}, true, true},
        {"fade group", Type::Fade, {1.f, 0, 0}, {0.25f, 0, 0}, true, false},
        {"size", Type::UIWidthHeight, {100, 50, 0}, {300, 80, 0}, true, true},
        {"anchor move", Type::AnchorMove, {-200, 0, 0}, {0, 120, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIAnimation& anim = Make(c.type, Trigger::Manual, c.from, c.to, c.withImage);
        anim.ShowAnimation();
        // No frame has run since ShowAnimation, so the start value has to be applied within that
        // call.
        if (c.startsAtFrom) {
            EXPECT_LT(glm::distance(Value(anim), c.from), 1e-3f);
        }
        // Eight frames of the twelve that 0.2 s takes, so the animation must still be under way.
        Seconds(0.1f);
        EXPECT_GT(glm::distance(Value(anim), c.to), 1e-3f) << "finished too soon";
        // Eleven more frames make nineteen, well past the end.
        Seconds(0.15f);
        EXPECT_LT(glm::distance(Value(anim), c.to), 1e-2f);
    }
}

TEST_F(UIAnimationTest, TriggersStartOnEnableOnceAtStartOrOnlyWhenAsked) {
    UIAnimation& onEnable = Make(Type::Scale, Trigger::Enable, glm::vec3(0.f), glm::vec3(1.f));
    UIAnimation& atStart = Make(Type::Scale, Trigger::Start, glm::vec3(0.f), glm::vec3(1.f));
    // Ends at 2 rather than 1, so an unwanted start would show against the untouched scale of 1.
    UIAnimation& manual = Make(Type::Scale, Trigger::Manual, glm::vec3(0.f), glm::vec3(2.f));
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(onEnable.GetGameObject().GetTransform().LocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(atStart.GetGameObject().GetTransform().LocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(manual.GetGameObject().GetTransform().LocalScale().x, 1.f) << "a manual one waits";

    // Shown again: only the Enable one plays again from its start.
    for (UIAnimation* a : {&onEnable, &atStart}) {
        a->GetGameObject().SetActive(false);
        a->GetGameObject().SetActive(true);
    }
    // Checked without running a frame: reactivation alone must put the scale back to its start.
    EXPECT_FLOAT_EQ(onEnable.GetGameObject().GetTransform().LocalScale().x, 0.f);
    EXPECT_FLOAT_EQ(atStart.GetGameObject().GetTransform().LocalScale().x, 1.f);
}

TEST_F(UIAnimationTest, LoopsRepeatAndDestroyStopsTheTween) {
    UIAnimation& anim = Make(Type::Scale, Trigger::Manual, glm::vec3(0.f), glm::vec3(1.f));
    anim.loop = -1;
    anim.loopType = platform::LoopType::Yoyo;
    anim.ShowAnimation();
    // Runs 20 frames, about 0.33 s: one 0.2 s leg up, then roughly two thirds of the way back
    // down.
    Seconds(0.3f);  // past one leg, on the way back
    const float back = anim.GetGameObject().GetTransform().LocalScale().x;
    EXPECT_LT(back, 0.9f);
    EXPECT_TRUE(anim.Running().IsActive());
    // Keeps its own handle, because anim goes away with its object and must not be used after the
    // Destroy.
    platform::Tween running = anim.Running();
    platform::Engine::Destroy(anim.GetGameObject());
    engine->RunFrames(2);
    EXPECT_FALSE(running.IsActive());
}

}  // namespace
}  // namespace carline::test
