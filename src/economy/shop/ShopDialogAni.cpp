/*
 * Animates the shop's header, background and list, and paces the dialog's opening. Start hides the
 * header and background, brings them in together, and then has the dialog build its rows and slide
 * them in. PlayClose stops what is running and moves everything out before it calls back. Both
 * read their paths and find their parts through the ShopDialog on the same object, and do nothing
 * without it.
 */
#include "economy/shop/ShopDialogAni.h"

#include <glm/glm.hpp>

#include "economy/shop/ShopDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace carline {
namespace {

platform::RectTransform* RectAt(platform::GameObject& self, const std::string& path) {
    platform::GameObject* o = self.Find(path);
    return o ? o->GetComponent<platform::RectTransform>() : nullptr;
}

platform::UiImage* ImageAt(platform::GameObject& self, const std::string& path) {
    platform::GameObject* o = path.empty() ? &self : self.Find(path);
    return o ? o->GetComponent<platform::UiImage>() : nullptr;
}

}  // namespace

ShopDialog* ShopDialogAni::Dialog() const {
    return GetGameObject().GetComponent<ShopDialog>();
}

void ShopDialogAni::Start() {
    ShopDialog* dialog = Dialog();
    if (!dialog) return;
    platform::GameObject& self = GetGameObject();
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    platform::Sequence show = tweens.CreateSequence();
    if (platform::RectTransform* top = RectAt(self, dialog->objTop)) {
        // Saved before the header is lifted, because PlayClose measures the exit from this
        // position and not from wherever the header is by then.
        mShownPosition = top->anchoredPosition;
        top->anchoredPosition = mShownPosition + glm::vec2(0.f, kHiddenRise);
        show.Join(platform::DoAnchorPos(tweens, *top, mShownPosition, kShowSeconds).SetEase(dialog->aniEase));
    }
    if (platform::UiImage* bg = ImageAt(self, dialog->imgBackground)) {
        bg->color = glm::vec4(0.f, 0.f, 0.f, 0.f);
        show.Join(platform::DoFade(tweens, *bg, kBackgroundAlpha, kShowSeconds));
    }
    platform::Ref<ShopDialogAni> me(this);
    // Appended, so it follows the joined moves. The closing flag is tested so that no rows are
    // built on a screen that is already leaving.
    show.AppendCallback([me] {
        ShopDialogAni* ani = me.Get();
        if (!ani || ani->mClosing) return;
        ani->mShown = true;
        if (ShopDialog* d = ani->Dialog()) {
            d->CreateShopList();
            d->PlayEntry();
        }
    });
    show.SetTarget(self);
}

void ShopDialogAni::PlayClose(std::function<void()> done) {
    ShopDialog* dialog = Dialog();
    // A refused call drops `done` without running it, so a caller must not wait on a second close.
    if (mClosing || !dialog) return;
    mClosing = true;
    platform::GameObject& self = GetGameObject();
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    // Must come before the exit sequence is created, as that one takes the same target.
    tweens.KillTweensOf(self);
    platform::Sequence hide = tweens.CreateSequence();
    if (platform::RectTransform* top = RectAt(self, dialog->objTop)) {
        tweens.KillTweensOf(top->GetGameObject());
        hide.Join(platform::DoAnchorPos(tweens, *top, mShownPosition + glm::vec2(0.f, kHiddenRise), 0.8f));
    }
    if (platform::RectTransform* middle = RectAt(self, dialog->objMiddle))
        hide.Join(platform::DoAnchorPosX(tweens, *middle, middle->anchoredPosition.x + 800.f, 0.4f));
    if (platform::UiImage* bg = ImageAt(self, dialog->imgBackground))
        hide.Join(platform::DoFade(tweens, *bg, 0.f, 0.3f));
    // Waits for the longest joined move: the header's 0.8 seconds, against 0.4 for the list and
    // 0.3 for the fade.
    hide.AppendCallback(std::move(done));
    hide.SetTarget(self);
}

}  // namespace carline
