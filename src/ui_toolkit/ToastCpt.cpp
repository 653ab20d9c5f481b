/*
 * Pops up a message whose object destroys itself once it has faded in and floated up. Show is the
 * way in: it drops calls that come too soon, opens the layout, then sets the text and starts the
 * animation. That order matters, because SetContent makes the toast invisible and the fade works
 * up from there. Awake has to find the text and its bubble before either step can touch them.
 */
#include "ui_toolkit/ToastCpt.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "foundation/core/GameContext.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/core/SingletonRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace carline {

// A fresh game may show a toast at once.
const ResetHook kResetHook{&ToastCpt::ResetForTests};

std::string ToastCpt::Format(const std::string& content, const std::vector<std::string>& params) {
    // Without parameters the text bypasses fmt, so literal braces in it survive.
    if (params.empty()) return content;
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string& p : params)
        args.push_back(p);
    try {
        return fmt::vformat(content, args);
    } catch (const fmt::format_error&) {
        // For example "{1}" with a single parameter: the raw text is shown instead of the
        // exception reaching the caller.
        return content;
    }
}

ToastCpt* ToastCpt::Show(const std::string& content, const std::vector<std::string>& params) {
    platform::Engine& engine = GameContext::Engine();
    const double now = engine.Time().unscaledTime;
    // After a toast at 10.0 s a call at 11.9 s is dropped and one at 12.0 s passes; dropped calls
    // do not extend the wait.
    if (lastShowTime && now - *lastShowTime < kMinInterval) return nullptr;
    lastShowTime = now;
    ToastCpt* toast = ScreenLayers::AddTopNodeWithComponent<ToastCpt>(kLayout);
    if (!toast) return nullptr;
    toast->SetContent(Format(content, params));
    toast->PlayTextFloatAni();
    return toast;
}

void ToastCpt::Awake() {
    if (platform::GameObject* node = GetGameObject().Find(textToast)) {
        mText = platform::Ref<platform::Text>(node->GetComponent<platform::Text>());
        if (platform::GameObject* bubble = node->Parent())
            mBubble = platform::Ref<platform::UiImage>(bubble->GetComponent<platform::UiImage>());
    }
    if (!mText) GetEngine().GetLog().Errorf("toast: no text at \"{}\"", textToast);
}

void ToastCpt::SetContent(const std::string& content) {
    mContent = content;
    if (platform::Text* text = mText.Get()) {
        text->SetAlpha(0.f);
        text->SetText(content);
    }
    if (platform::UiImage* bubble = mBubble.Get()) bubble->SetAlpha(0.f);
}

void ToastCpt::PlayTextFloatAni() {
    platform::Text* text = mText.Get();
    if (!text) return;
    auto& tweens = platform::TweenSystem::Ensure(GetEngine());
    // The text is a child of the bubble, so moving the bubble carries it along; without a bubble
    // the text moves by itself.
    platform::GameObject& mover = mBubble ? mBubble->GetGameObject() : text->GetGameObject();
    // Half the screen, in the canvas units the layout is measured in.
    const platform::Screen& screen = GetEngine().GetScreen();
    float scale = 1.f;
    if (const auto* canvas = GetGameObject().GetComponentInParent<platform::Canvas>())
        scale = canvas->ScaleFactor(screen);
    // A height of 1920 at scale 2 gives 960 / 2 = 480 units; a scale of zero or less counts as 1,
    // which avoids dividing by zero.
    const float rise = float(screen.height / 2) / (scale > 0.f ? scale : 1.f);

    // The fades run together for 0.4 s and the move follows for 2 s, so the toast lasts 2.4 s.
    mSequence = tweens.CreateSequence();
    mSequence.Append(platform::DoFade(tweens, *text, 1.f, 0.4f));
    if (platform::UiImage* bubble = mBubble.Get())
        mSequence.Join(platform::DoFade(tweens, *bubble, 0.85f, 0.4f));
    mSequence.Append(tweens.DoLocalMoveY(mover.GetTransform(), rise, 2.f));
    // Held as a Ref because the object may already be gone when the sequence completes.
    platform::Ref<platform::GameObject> self(&GetGameObject());
    mSequence.SetTarget(GetGameObject()).SetUpdate(true).OnComplete([self] {
        if (platform::GameObject* object = self.Get()) platform::Engine::Destroy(*object);
    });
}

void ToastCpt::OnDestroy() {
    mSequence.Kill();
}

}  // namespace carline
