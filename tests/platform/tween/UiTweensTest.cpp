/*
 * Runs the interface tween helpers together on two objects and checks each value halfway and at
 * the end. It also shows that these tweens belong to the component they change, by killing those
 * of one component and destroying another while the rest go on.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

using namespace platform;

TEST_F(TweenFixture, InterfaceTweensDriveImagesTextsGroupsAndRects) {
    auto& image = box.AddComponent<UiImage>();
    auto& rect = box.AddComponent<RectTransform>();
    GameObject& label = engine.ActiveScene().CreateObject("Label");
    auto& text = label.AddComponent<Text>();
    auto& group = label.AddComponent<CanvasGroup>();
    image.fillAmount = 0.f;
    DoFade(tweens, image, 0.f, 1.f).SetEase(Ease::Linear);
    DoFillAmount(tweens, image, 1.2f, 0.5f).SetEase(Ease::OutBack);  // overshoot stays within 0..1
    DoAnchorPos(tweens, rect, {100.f, -50.f}, 1.f).SetEase(Ease::Linear);
    DoSizeDelta(tweens, rect, {300.f, 100.f}, 1.f).SetEase(Ease::Linear);
    Tween tint = DoColor(tweens, text, {1.f, 0.f, 0.f, 1.f}, 1.f).SetEase(Ease::Linear);
    DoFade(tweens, group, 0.5f, 1.f).SetEase(Ease::Linear);
    // Halfway for the 1 s tweens and the end of the 0.5 s fill.
    Run(0.5);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);
    EXPECT_LE(image.fillAmount, 1.f);
    EXPECT_NEAR(rect.anchoredPosition.x, 50.f, 1e-2f);
    // The width is 200 halfway to 300, so it started at 100.
    EXPECT_NEAR(rect.sizeDelta.x, 200.f, 1e-2f);
    EXPECT_NEAR(text.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(group.alpha, 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(image.fillAmount, 1.f);
    EXPECT_EQ(tweens.KillTweensOf(box), 0);    // bound to the components, not their object
    EXPECT_EQ(tweens.KillTweensOf(image), 1);  // the fade; the fill has completed
    Engine::Destroy(text);
    Run(1.0);  // the colour tween must not write through the freed text (ASan)
    EXPECT_FALSE(tint.IsActive());
    // The fade was killed halfway, so alpha stays there.
    EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);
    // The group shares its object with the destroyed text, yet its own tween runs to the end.
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(100.f, -50.f));
}
