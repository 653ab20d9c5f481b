/*
 * Drives the showcase screen from one component on its root object. Start hooks up the burst
 * button once, and Update moves the gauge each frame. Children are looked up by path at the time
 * of use, so a layout lacking one of them merely loses that effect.
 */
#include "devtools/demo/ShowcaseDirector.h"

#include <cmath>
#include <string>

#include "platform/core/ComponentRegistration.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace carline {

using namespace platform;

void ShowcaseDirector::Start() {
    GameObject* button = GetGameObject().Find("BtnBurst");
    if (!button) return;
    if (auto* b = button->GetComponent<Button>()) {
        // The button may call back after this component is gone. The handler therefore keeps a
        // checked reference instead of `this` and does nothing once it is null.
        Ref<ShowcaseDirector> self(this);
        b->onClick.Connect([self] {
            ShowcaseDirector* d = self.Get();
            if (!d) return;
            // Counted before the lookups, so the number rises even if the confetti or the badge is
            // absent.
            ++d->mPresses;
            Scene& scene = d->GetScene();
            if (GameObject* confetti = scene.Find("Showcase/Confetti"))
                if (auto* ps = confetti->GetComponent<ParticleSystem>()) {
                    ps->Stop(true, true);
                    ps->Play();
                }
            if (GameObject* count = d->GetGameObject().Find("BtnBurst/Badge/Count"))
                if (auto* t = count->GetComponent<Text>()) t->SetText(std::to_string(d->mPresses));
            if (GameObject* btn = d->GetGameObject().Find("BtnBurst"))
                TweenSystem::Ensure(d->GetEngine())
                    .DoPunchScale(btn->GetTransform(), glm::vec3(0.12f), 0.35f);
        });
    }
}

void ShowcaseDirector::Update(float dt) {
    mTime += dt;
    // A slow sweep between 20% and 100%, so the fill and its label move.
    float amount = 0.6f + 0.4f * std::sin(mTime * 0.9f);
    // The sine runs from -1 to 1, which gives 0.6 - 0.4 = 0.2 up to 0.6 + 0.4 = 1.0. One full
    // sweep takes 2 pi / 0.9, about 7 seconds.
    if (GameObject* fill = GetGameObject().Find("Gauge/Fill"))
        if (auto* img = fill->GetComponent<UiImage>()) img->SetFillAmount(amount);
    if (GameObject* label = GetGameObject().Find("Gauge/Percent"))
        if (auto* t = label->GetComponent<Text>())
            t->SetText(std::to_string(int(std::lround(amount * 100))) + "%");
}

void RegisterShowcase(Engine& engine) {
    RegisterComponent<ShowcaseDirector>(engine.Components(), "ShowcaseDirector");
}

}  // namespace carline
