/*
 * Runs the screen shown after a won level, from its entrance to the button that ends it. Waking
 * binds the layout's nodes, wires the buttons and starts the entrance; InitShow then fills in the
 * results, and SetBtnAction supplies what the buttons do. The coin text doubles as the coin count:
 * the video's payout, the flying coins and the layout all read the number back from it. Separate
 * flags record that the entrance has ended, the video was asked for, it has paid and the dialog is
 * closed, so late or repeated callbacks do nothing twice.
 */
#include "level_ui/VictoryDialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "economy/items/ItemManager.h"
#include "foundation/core/GameContext.h"
#include "gameplay/support/TimerManager.h"
#include "level_ui/LeftRightMoveAdsCtl.h"
#include "level_ui/LevelFlow.h"
#include "level_ui/SettlementManager.h"
#include "level_ui/UIHud.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AudioPlayManager.h"
#include "services/RewardVideoRoad.h"
#include "services/ZoLogEvent.h"
#include "ui_toolkit/DisabledLook.h"
#include "ui_toolkit/ItemFlight.h"

namespace carline {

namespace {

// A missing node or component is logged and gives an empty Ref instead of stopping the dialog, so
// each use of a bound member has to check Get() first.
template <class T>
platform::Ref<T> Bind(platform::GameObject& root, const char* name, platform::Log& log) {
    platform::GameObject* node = root.FindDeep(name);
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component) log.Errorf("victory: nothing usable at \"{}\"", name);
    return platform::Ref<T>(component);
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->SetText(value);
}

// Star sounds of each grade, timed to the stars landing.
std::vector<float> StarSoundTimes(int grade) {
    // A grade other than 1 or 2 gets the three-star times, the same fallback RatingAnimation uses
    // for its animation, so sound and picture agree.
    if (grade == 1) return {0.35f};
    if (grade == 2) return {0.35f, 0.58f};
    return {0.35f, 0.58f, 0.75f};
}

}  // namespace

void VictoryDialog::OnAwake() {
    platform::GameObject& root = GetGameObject();
    platform::Log& log = GetEngine().GetLog();
    Text_level = Bind<platform::Text>(root, kTextLevel, log);
    Text_Score = Bind<platform::Text>(root, kTextScore, log);
    Text_Coin = Bind<platform::Text>(root, kTextCoin, log);
    Text_Gas = Bind<platform::Text>(root, kTextGas, log);
    adMultipleTex = Bind<platform::Text>(root, kTextMultiple, log);
    Btn_Continue = Bind<platform::Button>(root, kBtnContinue, log);
    Btn_ReturnHome = Bind<platform::Button>(root, kBtnReturnHome, log);
    Btn_Again = Bind<platform::Button>(root, kBtnAgain, log);
    Btn_ad = Bind<platform::Button>(root, kBtnAd, log);
    mGradeSG = Bind<platform::SkeletonAnimation>(root, kGradeStars, log);
    // The badge is a plain object without a component to ask for, so it bypasses Bind and its
    // absence is not logged.
    if (platform::GameObject* badge = root.FindDeep(kRecord))
        Imgs_Record = platform::Ref<platform::GameObject>(badge);
    mGroup = platform::Ref<platform::CanvasGroup>(root.GetComponent<platform::CanvasGroup>());
    WireButtons();
    AudioPlayManager::Instance().PlaySound("Vel_Victory", true);
    AudioPlayManager::Instance().LowMusicVolume();
    // Remembers that the music was lowered, so that OnRemove raises it again once and only if this
    // dialog lowered it.
    mMusicLowered = true;
    // Shows the default multiplier at once; in a layout without a bar it is also the one that gets
    // paid.
    SetMultiple(adMultiple);
    if (platform::GameObject* bar = root.FindDeep(kMultipleBar))
        mBar = platform::Ref<LeftRightMoveAdsCtl>(bar->GetComponent<LeftRightMoveAdsCtl>());
    if (LeftRightMoveAdsCtl* bar = mBar.Get()) {
        platform::Ref<VictoryDialog> me(this);
        // Reports are dropped once the video has been asked for, so the multiplier on the button
        // stays the one ClickAdBtn captured.
        bar->cback = [me](int multiple) {
            if (VictoryDialog* d = me.Get(); d && !d->mAdUsed) d->SetMultiple(multiple);
        };
    }
    PlayEntrance();
}

void VictoryDialog::OnRemove() {
    if (mMusicLowered) AudioPlayManager::Instance().RevertMusicVolume();
    mMusicLowered = false;
}

void VictoryDialog::WireButtons() {
    // Handlers look the dialog up again: a tap can land after it is gone.
    platform::Ref<VictoryDialog> me(this);
    // Every tap passes IsInteractive here, so none counts before the entrance ends or after Close.
    // Code that calls the OnClick methods directly skips this test, which is why they check
    // mClosed themselves.
    auto wire = [me](const platform::Ref<platform::Button>& button, std::function<void(VictoryDialog&)> fn) {
        AddClickListener(button.Get(), [me, fn = std::move(fn)] {
            if (VictoryDialog* d = me.Get(); d && d->IsInteractive()) fn(*d);
        });
    };
    // The event is sent from the tap handler and not from OnClickContinue, because that method
    // also runs by itself after a paid video and again after an energy purchase; neither is a tap.
    wire(Btn_Continue, [](VictoryDialog& d) {
        ZoLogEvent::TrackVictoryButton("Continue");
        d.OnClickContinue();
    });
    wire(Btn_ReturnHome, [](VictoryDialog& d) { d.OnClickReturnHome(); });
    wire(Btn_Again, [](VictoryDialog& d) { d.OnClickAgain(); });
    wire(Btn_ad, [](VictoryDialog& d) { d.ClickAdBtn(); });
}

// Fades in with the panel popping up; taps count once it stands.
void VictoryDialog::PlayEntrance() {
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    platform::GameObject& root = GetGameObject();
    // The fade takes half the entrance, 0.2 of 0.4 seconds, so the panel is fully opaque while it
    // is still settling into its size.
    if (platform::CanvasGroup* group = mGroup.Get()) {
        group->interactable = false;
        group->alpha = 0.f;
        platform::DoFade(tweens, *group, 1.f, kEntrance * 0.5f);
    }
    if (platform::GameObject* panel = root.FindDeep(kPanel)) {
        platform::Transform& t = panel->GetTransform();
        t.SetLocalScale(glm::vec3(0.6f));
        tweens.DoScale(t, 1.f, kEntrance).SetEase(platform::Ease::OutBack);
    }
    if (platform::GameObject* rays = root.FindDeep(kRays)) {
        platform::Ref<platform::GameObject> ref(rays);
        // The angles 0 and -360 look the same, so the rays show no jump where one turn ends and
        // the next begins.
        tweens
            .DoFloat(0.f, -360.f, 12.f,
                     [ref](float angle) {
                         if (platform::GameObject* r = ref.Get())
                             r->GetTransform().SetLocalEulerAngles({0.f, 0.f, angle});
                     })
            .SetTarget(*rays)
            .SetLoops(-1);
    }
    platform::Ref<VictoryDialog> me(this);
    // Opens both gates together: mInteractive for the handlers and the group's flag for the
    // buttons. InitShow has to have set the coin text by now, 0.4 seconds after waking, since the
    // number of coins to fly is read from it.
    tweens
        .DelayedCall(kEntrance,
                     [me] {
                         VictoryDialog* d = me.Get();
                         if (!d) return;
                         d->mInteractive = true;
                         if (platform::CanvasGroup* group = d->mGroup.Get()) group->interactable = true;
                         // The panel stands: the coins it shows go to the counter.
                         d->FlyCoins(d->CoinValue());
                     })
        .SetTarget(*this);
}

void VictoryDialog::InitShow(const std::string& textLevel, const std::string& textScore,
                             const std::string& textCoin, const std::string& textGas, int grade,
                             ETRecordBreaking rBreaking) {
    // The texts come first because the steps below read them back: CoinValue parses the coin text
    // to decide whether the video is offered at all.
    SetText(Text_level, textLevel);
    SetText(Text_Score, textScore);
    SetText(Text_Coin, textCoin);
    SetText(Text_Gas, textGas);
    // Only the exact text "0" hides the row; an empty text or "00" would keep it.
    ShowScoreRow(textScore != "0");
    mGrade = grade;
    mRBreaking = rBreaking;
    RatingAnimation(grade);
    // Nothing to multiply: the coin video would pay nothing.
    if (CoinValue() <= 0) {
        if (platform::Button* b = Btn_ad.Get()) b->GetGameObject().SetActive(false);
        if (platform::GameObject* strip = GetGameObject().FindDeep(kMultiplierStrip)) strip->SetActive(false);
        CloseVideoGap();
    }
    platform::GameObject* badge = Imgs_Record.Get();
    if (!badge) return;
    if (rBreaking == ETRecordBreaking::e_trb_null) {
        badge->SetActive(false);
        return;
    }
    badge->SetActive(true);
    // Start and end share one height, so the badge slides straight in from x 1000 to x 290.
    const float y = RecordY();
    platform::Transform& t = badge->GetTransform();
    t.SetLocalPosition({kRecordFromX, y, 0.f});
    platform::TweenSystem::Ensure(GetEngine()).DoLocalMove(t, {kRecordToX, y, 0.f}, kRecordSlide);
}

// Without the coin video its place would stay an empty band: Continue moves
// up into it, the panel shrinks from below and Home and Again follow.
void VictoryDialog::CloseVideoGap() {
    platform::GameObject& root = GetGameObject();
    auto rect = [&root](const char* name) {
        platform::GameObject* node = root.FindDeep(name);
        return node ? node->GetComponent<platform::RectTransform>() : nullptr;
    };
    platform::RectTransform* video = rect(kBtnAd);
    platform::RectTransform* next = rect(kBtnContinue);
    if (!video || !next) return;
    // The lift is the distance between the two buttons. With the video at y -100 and Continue at
    // -200 it is 100, and Continue ends at -100.
    const float lift = video->anchoredPosition.y - next->anchoredPosition.y;
    // Continue already stands level with the video or above it. This also makes a second call
    // harmless: after the first one the distance is 0.
    if (lift <= 0.f) return;
    next->anchoredPosition.y += lift;
    for (const char* name : {"Body", "Shadow"})
        if (platform::RectTransform* r = rect(name)) {
            // Losing the lift in height while rising by half of it keeps the top edge of a centred
            // rect in place. A height of 900 at y 0 with a lift of 100 becomes 800 at y 50, and
            // the top stays at 450.
            r->sizeDelta.y -= lift;
            r->anchoredPosition.y += lift * 0.5f;
        }
    for (const char* name : {kBtnReturnHome, kBtnAgain})
        if (platform::RectTransform* r = rect(name)) r->anchoredPosition.y += lift;
}

// Level with the length row (which moves when the score row is hidden),
// right of its value.
float VictoryDialog::RecordY() const {
    // Climbs from the length text to its row and then to the box, and adds both offsets to get the
    // row's height in the space around the box. If a link is missing, the fixed kRecordY stands
    // in.
    const platform::Text* gas = Text_Gas.Get();
    const platform::GameObject* row = gas ? gas->GetGameObject().Parent() : nullptr;
    const platform::GameObject* box = row ? row->Parent() : nullptr;
    const auto* rowRect = row ? row->GetComponent<platform::RectTransform>() : nullptr;
    const auto* boxRect = box ? box->GetComponent<platform::RectTransform>() : nullptr;
    if (!rowRect || !boxRect) return kRecordY;
    return rowRect->anchoredPosition.y + boxRect->anchoredPosition.y;
}

// A level that credits no stars shows only the coin and length rows: the
// box loses the row from below and everything under it moves up, so no
// empty band is left above or below the box.
void VictoryDialog::ShowScoreRow(bool show) {
    platform::Text* score = Text_Score.Get();
    platform::GameObject* row = score ? score->GetGameObject().Parent() : nullptr;
    platform::GameObject* box = row ? row->Parent() : nullptr;
    // A row already in the wanted state returns here, since the shifts below are relative and
    // would add up if applied twice.
    if (!row || !box || row->ActiveSelf() == show) return;
    row->SetActive(show);
    // Hiding gives 96 and showing gives -96, so showing the row again undoes each shift made by
    // hiding it.
    const float lift = show ? -kStatsRow : kStatsRow;
    if (auto* rect = box->GetComponent<platform::RectTransform>()) {
        // On hiding, the box gets 96 shorter and rises by 48, while its other rows drop by 48
        // within it. The two offsets cancel, so those rows keep their place and only the bottom
        // edge comes up.
        rect->sizeDelta.y -= lift;
        rect->anchoredPosition.y += lift * 0.5f;
    }
    for (const auto& child : box->Children())
        if (child.get() != row)
            if (auto* rect = child->GetComponent<platform::RectTransform>())
                rect->anchoredPosition.y -= lift * 0.5f;
    LiftBelowStats(lift);
}

// Moves the controls by the full lift and takes the same amount off the panel's height, so the
// space between the lowest button and the panel's edge is kept. A negative lift reverses this;
// nodes the layout lacks are skipped.
void VictoryDialog::LiftBelowStats(float lift) {
    platform::GameObject& root = GetGameObject();
    auto rect = [&root](const char* name) {
        platform::GameObject* node = root.FindDeep(name);
        return node ? node->GetComponent<platform::RectTransform>() : nullptr;
    };
    for (const char* name : {kMultiplierStrip, kBtnAd, kBtnContinue, kBtnReturnHome, kBtnAgain})
        if (platform::RectTransform* r = rect(name)) r->anchoredPosition.y += lift;
    for (const char* name : {"Body", "Shadow"})
        if (platform::RectTransform* r = rect(name)) {
            r->sizeDelta.y -= lift;
            r->anchoredPosition.y += lift * 0.5f;
        }
}

void VictoryDialog::RatingAnimation(int grade) {
    platform::SkeletonAnimation* stars = mGradeSG.Get();
    if (!stars) return;
    stars->GetGameObject().SetActive(true);
    // The same name picks both the skin and the animation: grade 2 uses skin "2", plays "2" and
    // queues "2_loop" behind it.
    const std::string intro = grade == 1 ? "1" : grade == 2 ? "2" : "3";
    stars->SetSkin(intro);
    stars->SetAnimation(0, intro, false);
    stars->AddAnimation(0, intro + "_loop", false);
    // The delays count from this call, together with the animation's start. The timers hold no
    // reference to the dialog, so closing it does not cancel them.
    for (float at : StarSoundTimes(grade))
        TimerManager::Instance().AddTimer(at, false, 0, [](std::vector<std::any>) {
            AudioPlayManager::Instance().PlaySound("Vel_Star_Result", true);
        });
}

// An action left empty is skipped by its button, which then just closes the dialog.
void VictoryDialog::SetBtnAction(Action continueAction, Action returnHomeAction, Action againAction) {
    mBtnContinueAction = std::move(continueAction);
    mBtnReturnHomeAction = std::move(returnHomeAction);
    mBtnAgainAction = std::move(againAction);
}

// Each button ends the dialog: a second tap in the same frame must not run
// its action again (starting a level twice would spend energy twice).
void VictoryDialog::OnClickContinue() {
    if (mClosed) return;
    // When this is false the dialog stays open and untouched; this same method is passed along so
    // that it can be run again once there is energy.
    if (!EnergyForNextStart(&VictoryDialog::OnClickContinue)) return;
    if (mBtnContinueAction) mBtnContinueAction();
    Close();
}

void VictoryDialog::OnClickReturnHome() {
    if (mClosed) return;
    ZoLogEvent::TrackVictoryButton("Home");
    if (mBtnReturnHomeAction) mBtnReturnHomeAction();
    Close();
}

void VictoryDialog::OnClickAgain() {
    if (mClosed) return;
    if (!EnergyForNextStart(&VictoryDialog::OnClickAgain)) return;
    if (mBtnAgainAction) mBtnAgainAction();
    Close();
}

// Short of energy the start cannot happen: the energy dialog opens over this
// one, which stays (closing the dialog must not leave the won level without a
// way on), and energy bought there presses the same button again.
bool VictoryDialog::EnergyForNextStart(void (VictoryDialog::*button)()) {
    platform::Ref<VictoryDialog> me(this);
    return LevelFlow::EnergyForStart([me, button] {
        if (VictoryDialog* d = me.Get()) (d->*button)();
    });
}

void VictoryDialog::ClickAdBtn() {
    if (mClosed || mAdUsed) return;
    // The multiplier under the arrow at the press is the one paid.
    if (LeftRightMoveAdsCtl* bar = mBar.Get()) bar->SetStop();
    mAdUsed = true;
    ZoLogEvent::TrackVictoryButton(kPlacementAd);
    ShowAdButtonSpent();
    // Both numbers are fixed before the video starts, so the payout does not depend on what the
    // dialog shows, or whether it exists, when the video ends.
    const int count = adMultiple;
    const int coins = CoinValue();
    platform::Ref<VictoryDialog> me(this);
    VideoRequest show =
        mShowVideo ? mShowVideo : [](const std::string& placement, Action success, Action fail) {
            if (RewardVideoRoad* videos = RewardVideoRoad::Find(GameContext::Engine()))
                videos->ShowRewardVideo(placement, std::move(success), std::move(fail));
            else if (fail)
                fail();
        };
    // One video pays once, however often its service reports success.
    auto paid = std::make_shared<bool>(false);
    show(
        kPlacementAd,
        [me, coins, count, paid] {
            if (*paid) return;
            *paid = true;
            // An open dialog gets the new total and counts up to it; otherwise only the extra is
            // credited. With 30 coins and X3 the total is 90 and the extra 60, because the first
            // 30 were already paid.
            if (VictoryDialog* d = me.Get(); d && !d->mClosed) {
                d->OnADsPlayerOver(coins * count);
                return;
            }
            // The video was watched: its coins are owed even if the dialog
            // went away meanwhile.
            if (coins * count > coins)
                ItemManager::Instance().Obtain(ItemID::Gold, coins * count - coins, Placement::Victory);
        },
        [] {});
}

// The video can be asked for once a dialog: after that its button, whether
// the video paid or was closed early, shows that it no longer acts.
void VictoryDialog::ShowAdButtonSpent() {
    platform::Button* b = Btn_ad.Get();
    if (!b) return;
    b->interactable = false;
    mAdSpentLook.Apply(b->GetGameObject());
}

const char* VictoryDialog::AdButtonLook() const {
    // Looks at the button's own flag and not the group's, so during the entrance it already says
    // "live" although taps do not count yet.
    const platform::Button* b = Btn_ad.Get();
    if (!b || !b->GetGameObject().ActiveInHierarchy()) return "hidden";
    return b->interactable ? "live" : "disabled";
}

// Takes the new total, not the extra. With 30 shown and 90 passed in, the text climbs from 30 to
// 90 and 60 coins are credited.
void VictoryDialog::OnADsPlayerOver(int overCoin) {
    if (mAdPaid) return;
    mAdPaid = true;
    // Read before the count-up begins, because the tween overwrites the very text this number
    // comes from.
    const int start = CoinValue();
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    platform::Ref<VictoryDialog> me(this);
    tweens
        .DoFloat(float(start), float(overCoin), kCountUp,
                 [me](float v) {
                     if (VictoryDialog* d = me.Get())
                         SetText(d->Text_Coin, std::to_string(int(std::trunc(v))));
                 })
        .SetEase(platform::Ease::InQuart)
        .SetTarget(*this)
        .OnComplete([me] {
            VictoryDialog* d = me.Get();
            if (!d) return;
            // Half a second after the count ends the dialog presses Continue itself. If the player
            // has left by then nothing happens, and if energy is short the dialog stays open.
            platform::TweenSystem::Ensure(d->GetEngine())
                .DelayedCall(kContinueAfterCount,
                             [me] {
                                 if (VictoryDialog* dialog = me.Get()) dialog->OnClickContinue();
                             })
                .SetTarget(*d);
        });
    // The collected coins were paid at settlement; the video adds the rest.
    if (overCoin > start) {
        // Credited before the flight, because FlyCoins compares the wallet with the counter and
        // would find no new coins otherwise.
        ItemManager::Instance().Obtain(ItemID::Gold, overCoin - start, Placement::Victory);
        FlyCoins(overCoin - start);
    }
}

void VictoryDialog::FlyCoins(int amount) {
    UIHud* hud = UIHud::Instance();
    if (!hud || amount <= 0) return;
    ItemManager& items = ItemManager::Instance();
    const int gold = int(ItemID::Gold);
    // After the key chest the HUD already shows every coin: nothing flies.
    const int unseen = items.GetNum(ItemID::Gold) - ItemFlight::InFlight(gold) - hud->Coin();
    ItemFlight::Request flight;
    flight.itemID = gold;
    // Flies no more than the counter has yet to show. With 130 coins owned, 10 in flight and 100
    // on the counter, 20 are unseen, so a request for 30 flies 20.
    flight.amount = std::min(amount, unseen);
    if (flight.amount <= 0) return;
    flight.pieces = kFlyPieces;
    flight.firstSeconds = kFlyFirst;
    flight.stepSeconds = kFlyStep;
    flight.layer = &GetGameObject();
    const platform::Text* coinText = Text_Coin.Get();
    platform::GameObject* row = coinText ? coinText->GetGameObject().Parent() : nullptr;
    platform::GameObject* icon = row ? row->FindChild("Icon") : nullptr;
    flight.from = icon ? icon : row;
    flight.to = hud->CoinTarget();
    // Recomputes the counter from the wallet less what is still in flight, instead of adding to
    // it, so overlapping flights cannot count a coin twice. It looks the HUD up again and does not
    // need the dialog.
    flight.onLand = [gold](int) {
        if (UIHud* h = UIHud::Instance())
            h->SetCoin(ItemManager::Instance().GetNum(ItemID::Gold) - ItemFlight::InFlight(gold));
    };
    AudioPlayManager::Instance().PlaySound("Effect_coin", false);
    ItemFlight::Fly(flight);
}

// Runs no button action itself; the OnClick methods run theirs first and then call this.
void VictoryDialog::Close() {
    if (mClosed) return;
    mClosed = true;
    // The buttons stay until the end of the frame; they must not take (or
    // sound) another tap meanwhile.
    if (platform::CanvasGroup* group = mGroup.Get()) group->interactable = false;
    SettlementManager::Instance().ClearVictory();
    platform::Engine::Destroy(GetGameObject());
}

void VictoryDialog::SetMultiple(int multiple) {
    adMultiple = multiple;
    SetText(adMultipleTex, "X" + std::to_string(multiple));
}

int VictoryDialog::CoinValue() const {
    const platform::Text* text = Text_Coin.Get();
    if (!text) return 0;
    const std::string& s = text->GetText();
    int value = 0;
    // The text must be plain digits: parsing stops at the first other character, so "1,250" would
    // read as 1. Empty, non-numeric or overflowing text leaves the value at 0.
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

bool VictoryDialog::RecordShown() const {
    const platform::GameObject* badge = Imgs_Record.Get();
    return badge && badge->ActiveInHierarchy();
}

std::string VictoryDialog::TextOf(const char* node) const {
    const platform::GameObject* found = GetGameObject().FindDeep(node);
    const platform::Text* text = found ? found->GetComponent<platform::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

std::vector<std::string> VictoryDialog::ActiveButtons() const {
    std::vector<std::string> names;
    // Before the entrance ends and after Close no button would react, so the list is empty
    // whatever the buttons look like.
    if (!IsInteractive()) return names;
    for (const auto* button : {&Btn_Continue, &Btn_ReturnHome, &Btn_Again, &Btn_ad})
        if (const platform::Button* b = button->Get();
            b && b->GetGameObject().ActiveInHierarchy() && b->IsInteractable())
            names.push_back(b->GetGameObject().Name());
    return names;
}

}  // namespace carline
