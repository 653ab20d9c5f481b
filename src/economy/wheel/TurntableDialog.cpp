/*
 * Runs the lucky wheel dialog from opening to close. OnAwake binds the layout's nodes, sets the
 * first button and key states and hooks the taps and the wheel's callbacks. A tap on the key
 * button spends a key and starts TurntableCtrl; when the wheel reports its finish, OnRotateFinish
 * plays the effect and then allows another spin, offers the video key or closes the dialog. The
 * flags enableClickUseKey, enableClickWatchVideo and mClosing decide which taps still count.
 * Callbacks hold a Ref to the dialog and test it, because tweens, videos and the wheel may report
 * after it is gone.
 */
#include "economy/wheel/TurntableDialog.h"

#include <algorithm>

#include "economy/garage/TurntableCtrl.h"
#include "economy/items/ItemManager.h"
#include "economy/items/PlayerHelper.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/ScreenLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AudioPlayManager.h"
#include "services/RewardVideoRoad.h"
#include "services/ZoLogEvent.h"

namespace carline {

namespace {

// Kept above the 0.5 limit in Shown, so a key button dimmed during a spin still counts as visible.
constexpr float kDisabledAlpha = 0.55f;

// A missing node or component is logged and yields an empty Ref instead of stopping the dialog, so
// code that uses these fields must test Get() first.
template <class T>
platform::Ref<T> Bind(platform::GameObject& root, const char* name) {
    platform::GameObject* node = root.FindDeep(name);
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component) root.GetScene().GetEngine().GetLog().Errorf("wheel: nothing usable at \"{}\"", name);
    return platform::Ref<T>(component);
}

// Adds a CanvasGroup when the button has none, so fades work on layouts that were made without
// one.
platform::CanvasGroup* GroupOf(const platform::Ref<platform::Button>& button) {
    platform::Button* b = button.Get();
    if (!b) return nullptr;
    platform::GameObject& o = b->GetGameObject();
    if (auto* group = o.GetComponent<platform::CanvasGroup>()) return group;
    return &o.AddComponent<platform::CanvasGroup>();
}

void Show(const platform::Ref<platform::Button>& button, bool on) {
    if (platform::Button* b = button.Get()) b->GetGameObject().SetActive(on);
}

// Being active is not enough: a button that is still fading in at alpha 0.5 or less is reported as
// not visible.
bool Shown(const platform::Ref<platform::Button>& button) {
    const platform::Button* b = button.Get();
    return b && b->GetGameObject().ActiveInHierarchy() &&
           platform::CanvasGroup::AlphaOf(b->GetGameObject()) > 0.5f;
}

}  // namespace

void TurntableDialog::OnAwake() {
    platform::GameObject& root = GetGameObject();
    buttonWatchVideo = Bind<platform::Button>(root, "BtnWatchVideo");
    buttonUseKey = Bind<platform::Button>(root, "BtnUseKey");
    buttonThanks = Bind<platform::Button>(root, "BtnThanks");
    buttonClose = Bind<platform::Button>(root, "BtnClose");
    nodeEffect = platform::Ref<platform::GameObject>(root.FindDeep("NodeEffect"));
    textGoldCount = Bind<platform::Text>(root, "TextGoldCount");
    textPassLevel = Bind<platform::Text>(root, "TextPassLevel");
    animatorArrow = platform::Ref<platform::GameObject>(root.FindDeep("Pointer"));
    if (platform::GameObject* keys = root.FindDeep("Keys"))
        for (const auto& child : keys->Children())
            if (auto* image = child->GetComponent<platform::UiImage>()) animatorKey.emplace_back(image);
    ctrl = platform::Ref<TurntableCtrl>(root.GetComponentInChildren<TurntableCtrl>(true));
    if (!ctrl.Get()) GetEngine().GetLog().Error("wheel: the layout has no wheel");

    // The use-key button shows; the video and thanks buttons wait, hidden.
    if (auto* g = GroupOf(buttonUseKey)) g->alpha = 1.f;
    for (const auto* b : {&buttonWatchVideo, &buttonThanks}) {
        // Alpha starts at 0 as well as the node being inactive, so that ShowWatchVideo can switch
        // the button on and fade it in without a flash.
        if (auto* g = GroupOf(*b)) g->alpha = 0.f;
        Show(*b, false);
    }
    if (platform::Text* t = textPassLevel.Get())
        t->SetText("Level " + std::to_string(PlayerHelper::GetMaxPassLevel()));
    RefreshCoins();
    // Counts lit icons, not keys: a player with 5 keys starts with 3 lit, one with a single key
    // lights only icon 0.
    ownKeyCount = std::min(ItemManager::Instance().GetNum(ItemID::Key), kKeyIcons);
    for (int i = 0; i < kKeyIcons; ++i)
        SetKeyIcon(i, i < ownKeyCount ? "Bomb" : "Empty");

    platform::Ref<TurntableDialog> me(this);
    auto wire = [me](const platform::Ref<platform::Button>& button, void (TurntableDialog::*fn)()) {
        AddClickListener(button.Get(), [me, fn] {
            // Once mClosing is set, taps on all four buttons are dropped, so a dialog on its way
            // out cannot start a spin or a video.
            if (TurntableDialog* d = me.Get(); d && !d->mClosing) (d->*fn)();
        });
    };
    wire(buttonUseKey, &TurntableDialog::OnClickUseKey);
    wire(buttonWatchVideo, &TurntableDialog::OnClickWatchVideo);
    wire(buttonThanks, &TurntableDialog::OnClickThanks);
    wire(buttonClose, &TurntableDialog::OnClickClose);
    if (TurntableCtrl* c = ctrl.Get()) {
        c->OnRotateStartStopCallBack = [me] {
            if (TurntableDialog* d = me.Get()) d->SetArrow("Idle");
        };
        c->OnRotateFinishCallBack = [me](int type, const std::string& effect) {
            if (TurntableDialog* d = me.Get()) d->OnRotateFinish(type, effect);
        };
    }
    ZoLogEvent::TrackRaffleIn();
}

void TurntableDialog::OnRemove() {
    // The flag turns false only when the video key has been paid to this dialog, so its negation
    // reports whether that key was used up.
    ZoLogEvent::TrackRaffleOut(!enableClickWatchVideo);
}

void TurntableDialog::RefreshCoins() {
    if (platform::Text* t = textGoldCount.Get())
        t->SetText(std::to_string(ItemManager::Instance().GetNum(ItemID::Gold)));
}

// "Bomb" lights a key icon with a pop; "Empty" dims it.
void TurntableDialog::SetKeyIcon(int index, const char* state) {
    // The layout may hold fewer key images than kKeyIcons, so an index past the list is ignored.
    if (index < 0 || size_t(index) >= animatorKey.size()) return;
    platform::UiImage* image = animatorKey[size_t(index)].Get();
    if (!image) return;
    const bool lit = std::string(state) == "Bomb";
    image->SetSprite(lit ? keySpriteLit : keySpriteEmpty);
    platform::Transform& t = image->GetGameObject().GetTransform();
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    // A pop still running would overwrite the scale set next. A lit icon starts at 1.4 and settles
    // to 1 in 0.3 seconds, dipping slightly below 1 on the way because of OutBack.
    tweens.KillTweensOf(t);
    t.SetLocalScale(glm::vec3(lit ? 1.4f : 1.f));
    if (lit) tweens.DoScale(t, 1.f, 0.3f).SetEase(platform::Ease::OutBack);
}

// "Bomb" rattles the pointer while the wheel races; "Idle" lets it rest.
void TurntableDialog::SetArrow(const char* state) {
    platform::GameObject* arrow = animatorArrow.Get();
    if (!arrow) return;
    platform::Transform& t = arrow->GetTransform();
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    // The rattle loops without end, so it has to be killed before either state is applied;
    // otherwise it would keep overwriting the rest angle.
    tweens.KillTweensOf(t);
    if (std::string(state) == "Bomb") {
        platform::Ref<platform::GameObject> ref(arrow);
        tweens
            .DoFloat(-10.f, 10.f, 0.06f,
                     [ref](float a) {
                         if (platform::GameObject* o = ref.Get())
                             o->GetTransform().SetLocalEulerAngles({0.f, 0.f, a});
                     })
            .SetLoops(-1, platform::LoopType::Yoyo)
            .SetTarget(t.Owner());
    } else {
        t.SetLocalEulerAngles({0.f, 0.f, 0.f});
    }
}

void TurntableDialog::OnClickUseKey() {
    ItemManager& items = ItemManager::Instance();
    TurntableCtrl* wheel = ctrl.Get();
    // The flag stays false from the start of a spin until OnRotateFinish allows the next one, so a
    // second tap cannot spend another key.
    if (!enableClickUseKey || !wheel || wheel->IsSpinning()) return;
    if (items.GetNum(ItemID::Key) <= 0) {
        // Nothing to spend: the video key if it is still there, else say so.
        if (enableClickWatchVideo && !hasShowWatchVideo)
            ShowWatchVideo();
        else
            ScreenLayers::ShowToast(kNoKeyTip);
        return;
    }
    enableClickUseKey = false;
    // Dimmed while the wheel turns: a tap now would do nothing.
    if (auto* g = GroupOf(buttonUseKey)) g->alpha = kDisabledAlpha;
    // The key and the prize the spin draws land in one commit.
    platform::PreferenceStore::Transaction spin(GameServices::Prefs());
    // The transaction lasts to the end of the function, so the wheel must be started within this
    // scope for its prize to share the key's commit.
    items.Cost(ItemID::Key, 1, Placement::HappyWheel);
    // Icons change only once fewer than 3 keys remain. Going from 5 keys to 4 leaves all three
    // lit; going from 3 to 2 dims icon 2 and sets ownKeyCount to 2. The lower bound of 1 keeps the
    // index and the count from going below 0.
    if (items.GetNum(ItemID::Key) < kKeyIcons) {
        const int at = std::max(ownKeyCount, 1);
        SetKeyIcon(at - 1, "Empty");
        ownKeyCount = at - 1;
    }
    SetArrow("Bomb");
    wheel->StartRotate();
}

void TurntableDialog::OnRotateFinish(int type, const std::string& effect) {
    const bool ownsKey = ItemManager::Instance().GetNum(ItemID::Key) > 0;
    // The dialog stays open while a key or the unused video key is left. With no key but the video
    // unused, the key button is enabled and then swapped for the video offer; with neither, the
    // flag stays false and the dialog closes after the effect.
    if (enableClickWatchVideo || ownsKey) {
        enableClickUseKey = true;
        if (auto* g = GroupOf(buttonUseKey)) g->alpha = 1.f;
        PlayRewardEffect(type, effect, false);
        if (!ownsKey) ShowWatchVideo();
    } else {
        PlayRewardEffect(type, effect, true);
    }
}

// Gold prizes are recognised by "Gold" in the effect name and get a sound and a prefab. Other
// prizes only touch the key icons, and only for type 2.
void TurntableDialog::PlayRewardEffect(int type, const std::string& effect, bool closeAfter) {
    RefreshCoins();
    if (effect.find("Gold") != std::string::npos) {
        AudioPlayManager::Instance().PlaySound("Effect_Gold_Bomb", true);
        if (platform::GameObject* parent = nodeEffect.Get()) {
            platform::GameObject* fx = GetEngine().GetResources().Instantiate(
                std::string("Effect/Prefabs/").append(effect), GetScene(), parent);
            if (fx) {
                // The effect may be destroyed before the delay ends, so the callback looks it up
                // through a Ref instead of keeping the pointer.
                platform::Ref<platform::GameObject> ref(fx);
                platform::TweenSystem::Ensure(GetEngine())
                    .DelayedCall(rewardSeconds,
                                 [ref] {
                                     if (platform::GameObject* o = ref.Get()) platform::Engine::Destroy(*o);
                                 })
                    .SetTarget(*fx);
            }
        }
    } else if (type == 2 && ownKeyCount < kKeyIcons) {
        // ownKeyCount is also the index of the first dark icon: with 1 lit, icon 1 pops and the
        // count becomes 2. With all 3 lit this branch is not entered.
        SetKeyIcon(ownKeyCount, "Bomb");
        ++ownKeyCount;
    }
    // The close waits as long as the effect shows, 2 seconds by default, so the last prize can be
    // seen.
    if (!closeAfter) return;
    platform::Ref<TurntableDialog> me(this);
    platform::TweenSystem::Ensure(GetEngine())
        .DelayedCall(rewardSeconds,
                     [me] {
                         if (TurntableDialog* d = me.Get()) d->Close();
                     })
        .SetTarget(*this);
}

void TurntableDialog::Fade(const platform::Ref<platform::Button>& button, float alpha, float seconds,
                           float delay, std::function<void()> then) {
    platform::CanvasGroup* group = GroupOf(button);
    if (!group) return;
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    // One fade at a time per button: an earlier fade would otherwise pull the same alpha towards
    // another value.
    tweens.KillTweensOf(*group);
    auto tween = platform::DoFade(tweens, *group, alpha, seconds).SetDelay(delay);
    if (then) tween.OnComplete(std::move(then));
}

void TurntableDialog::ShowWatchVideo() {
    hasShowWatchVideo = true;
    platform::Ref<TurntableDialog> me(this);
    // The key button is switched off only after its fade, and its alpha stays at 0 so that it can
    // fade back in if the video pays a key.
    Fade(buttonUseKey, 0.f, 0.2f, 0.f, [me] {
        if (TurntableDialog* d = me.Get()) Show(d->buttonUseKey, false);
    });
    Show(buttonWatchVideo, true);
    Show(buttonThanks, true);
    Fade(buttonWatchVideo, 1.f, 0.2f, 0.f);
    // The thanks button starts 0.6 seconds late and is full after 1 second, which leaves the video
    // offer alone at first.
    Fade(buttonThanks, 1.f, 0.4f, 0.6f);
}

void TurntableDialog::OnClickWatchVideo() {
    if (!enableClickWatchVideo) return;
    RewardVideoRoad* videos = RewardVideoRoad::Find(GetEngine());
    if (!videos) return;
    platform::Ref<TurntableDialog> me(this);
    videos->ShowRewardVideo(kPlacementAds,
                            [me] {
                                TurntableDialog* d = me.Get();
                                // Holds the dialog to one video key: if an earlier callback has
                                // already cleared the flag, nothing more is paid. When the dialog
                                // is gone, the test is skipped and the key is still paid.
                                if (d && !d->enableClickWatchVideo) return;
                                // The key is owed once the video was watched, dialog or not.
                                ItemManager::Instance().Obtain(ItemID::Key, 1, Placement::AdHappyWheel);
                                if (!d) return;
                                d->enableClickWatchVideo = false;
                                if (platform::Button* thanks = d->buttonThanks.Get())
                                    thanks->GetGameObject().SetActive(false);
                                // The buttons swap in sequence: the key button is switched on only
                                // when the video button has faded out. Its click flag needs no
                                // change, as it is already true whenever the video is offered.
                                d->Fade(d->buttonWatchVideo, 0.f, 0.2f, 0.f, [me] {
                                    TurntableDialog* dialog = me.Get();
                                    if (!dialog) return;
                                    Show(dialog->buttonWatchVideo, false);
                                    Show(dialog->buttonUseKey, true);
                                    dialog->Fade(dialog->buttonUseKey, 1.f, 0.2f, 0.f);
                                });
                                if (d->ownKeyCount < kKeyIcons) {
                                    d->SetKeyIcon(d->ownKeyCount, "Bomb");
                                    ++d->ownKeyCount;
                                }
                            },
                            {});
}

void TurntableDialog::OnClickThanks() {
    Close();
}

void TurntableDialog::OnClickClose() {
    // Runs before Close and from the close button alone; the thanks button and the automatic close
    // do not call it.
    if (actively_close) actively_close();
    Close();
}

void TurntableDialog::Close() {
    // The close button, the thanks button and the delayed close can all arrive here, so the flag
    // makes sure RemoveUI is called once.
    if (mClosing) return;
    mClosing = true;
    RemoveUI();
}

std::vector<std::string> TurntableDialog::VisibleButtons() const {
    std::vector<std::string> names;
    for (const auto* button : {&buttonUseKey, &buttonWatchVideo, &buttonThanks, &buttonClose})
        if (Shown(*button)) names.push_back(button->Get()->GetGameObject().Name());
    return names;
}

}  // namespace carline
