/*
 * Runs the screen shown over a level: it binds the layout's named widgets, shows level, coins,
 * keys, fuel and booster badges, and passes taps on to the managers. One HUD claims the instance
 * in Awake; Start or Init, whichever comes first, then builds its layout through EnsureLayout.
 * Setters store the value and write it to the widget if there is one, so the HUD keeps working
 * with widgets missing. A booster use is free in its tutorial, otherwise paid with an item or,
 * with none left, by watching a video.
 */
#include "level_ui/UIHud.h"
#include "level_ui/AnalyticsConsentDialog.h"

#include <algorithm>

#include "economy/items/ItemManager.h"
#include "economy/shop/ShopManager.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameEvent.h"
#include "foundation/core/ScreenLayers.h"
#include "gameplay/car/UCar.h"
#include "gameplay/fuel/GasDialog.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/support/GameGlobal.h"
#include "level_ui/PauseDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaInsets.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AudioPlayManager.h"
#include "services/RewardVideoRoad.h"
#include "services/ZoLogEvent.h"
#include "ui_toolkit/ItemFlight.h"

namespace carline {

namespace {

constexpr glm::vec4 kFlickerRed{1.f, 0.15f, 0.15f, 1.f};
// Distance the groups start from their resting place: positive for the top group, negative for the
// bottom one.
constexpr float kEnterSlide = 360.f;

// A missing node and a node without the wanted component are logged alike and give an empty
// reference. The helpers below skip those, so an incomplete layout costs the affected widgets and
// not the whole HUD.
template <class T>
platform::Ref<T> Bind(platform::GameObject& root, const char* name, platform::Log& log) {
    platform::GameObject* object = root.FindDeep(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) log.Errorf("hud: the layout has no usable \"{}\"", name);
    return platform::Ref<T>(component);
}

platform::Ref<platform::GameObject> BindObject(platform::GameObject& root, const char* name,
                                               platform::Log& log) {
    platform::GameObject* object = root.FindDeep(name);
    if (!object) log.Errorf("hud: the layout has no \"{}\"", name);
    return platform::Ref<platform::GameObject>(object);
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.Get()) o->SetActive(active);
}

template <class T>
void SetActive(const platform::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(active);
}

// Asks about the whole chain of parents, so a widget that is switched on inside a hidden group
// counts as not shown.
template <class T>
bool IsShown(const platform::Ref<T>& component) {
    const T* c = component.Get();
    return c && c->GetGameObject().ActiveInHierarchy();
}

bool IsShown(const platform::Ref<platform::GameObject>& object) {
    const platform::GameObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->SetText(value);
}

constexpr const char* kChooseCarTip = "Tap a car to lift it";
constexpr const char* kNoCarToLiftTip = "No car left to lift";
constexpr const char* kTipsShownTip = "The guide paths are already shown";

// While a booster's tutorial is open its use is free, so its button shows
// no price, count or video badge.
bool TipsTutorialOpen(int level) {
    // Both are needed: the guide flag alone does not make the booster free in another level.
    return level == GameGlobal::GuideTipsLevel && GuideManager::Instance().mOpenPromptPropGuide;
}

bool HelicopterTutorialOpen(int level) {
    return level == GameGlobal::GuideHelicopterLevel && GuideManager::Instance().mOpenHelicopterPropGuidance;
}

}  // namespace

void UIHud::Awake() {
    // A rejected HUD returns before mRegistered is set. Start, Init and OnDestroy test that flag,
    // so it neither builds a layout nor releases what the first one holds.
    if (!Claim(*this)) {
        GetEngine().GetLog().Error("hud: a second HUD was made; the first one stays");
        return;
    }
    mRegistered = true;
    Install(*this, *this);
    ListenLevel();
    // Coins bought or watched for during the level (the shop, a video) show
    // on the counter, those still flying in once they land. After the win
    // the payout moves the number itself, as its coins arrive.
    platform::Ref<UIHud> me(this);
    // The listener holds a reference rather than a bare pointer, since the event can outlast this
    // HUD.
    GameEvent::Instance().AddEvent(GameEventName::RefreshItem, *this, [me] {
        UIHud* hud = me.Get();
        if (!hud) return;
        // A booster bought in the shop shows on its button at once.
        hud->SetProp();
        if (hud->mMaskOpen) return;
        // Coins on their way are already in the balance. With 130 owned and 30 still flying, the
        // counter shows 100.
        hud->SetCoin(ItemManager::Instance().GetNum(ItemID::Gold) - ItemFlight::InFlight(int(ItemID::Gold)));
    });
}

void UIHud::Start() {
    // A second HUD stays without a layout: it would cover the first one.
    if (mRegistered) EnsureLayout();
    // The first start asks before any analytics is sent.
    if (mRegistered && AnalyticsConsentDialog::AskOnStart()) AnalyticsConsentDialog::AskIfUnanswered();
}

void UIHud::OnDestroy() {
    // Only the HUD that made the claim may give it up; otherwise destroying a duplicate would
    // withdraw the one in use.
    if (mRegistered) {
        Release(*this);
        Uninstall(*this);
        StopListeningLevel();
    }
    mRegistered = false;
}

void UIHud::Update(float dt) {
    // Applied on every update, so the panel follows a change of the screen's safe area while the
    // level runs.
    ApplySafeArea();
    UpdateGuideFingerMoveLine(dt);
    // The flag is tested first, so the button is switched on once and not on each frame that the
    // cars stand still.
    if (!mBtnResetShown && LevelManager::Instance().IsStoppedShort()) ShowBtnReset();
}

void UIHud::EnsureLayout() {
    // Start and Init both call this in either order; a layout that is already bound is kept.
    if (mLayout.Get()) return;
    platform::Engine& engine = GetEngine();
    platform::Resources& resources = engine.GetResources();
    platform::Scene& scene = GetScene();
    if (resources.Exists(kLayout)) {
        // Opened as the level's screen the HUD sits in the screen layer and
        // its layout fills it; on its own the layout is a canvas of its own.
        platform::GameObject* under =
            GetGameObject().GetComponentInParent<platform::Canvas>() ? &GetGameObject() : nullptr;
        if (platform::GameObject* root = resources.Instantiate(kLayout, scene, under)) {
            // Under an existing canvas the layout must stretch to fill its parent.
            if (under)
                if (auto* rect = root->GetComponent<platform::RectTransform>()) rect->SetStretch();
            BindLayout(*root);
        }
    } else {
        engine.GetLog().Errorf("hud: no layout {}; the HUD only keeps its values", kLayout);
    }
    // The fuel dialog is made separately from the HUD's layout and does not depend on it. It stays
    // inactive until ShowBuyGasDialog.
    if (!mGasDialog.Get() && resources.Exists(kGasDialogLayout))
        if (platform::GameObject* dialog = resources.Instantiate(kGasDialogLayout, scene)) {
            mGasDialog = platform::Ref<GasDialog>(dialog->GetComponent<GasDialog>());
            dialog->SetActive(false);
        }
    ApplySafeArea();
}

void UIHud::BindLayout(platform::GameObject& root) {
    platform::Log& log = GetEngine().GetLog();
    mLayout = platform::Ref<platform::GameObject>(&root);
    mSafeArea = BindObject(root, "SafeArea", log);
    mBtnSet = Bind<platform::Button>(root, "BtnSetting", log);
    mBtnReset = Bind<platform::Button>(root, "BtnReset", log);
    mBtnTips = Bind<platform::Button>(root, "BtnTips", log);
    mBtnHelicopter = Bind<platform::Button>(root, "BtnHelicopter", log);
    mBtnShop = Bind<platform::Button>(root, "BtnShop", log);
    mBtnShowGas = Bind<platform::Button>(root, "BtnGas", log);
    mBtnMask = Bind<platform::Button>(root, "BtnMask", log);
    mTextLevel = Bind<platform::Text>(root, "TextLevel", log);
    mTextCoin = Bind<platform::Text>(root, "TextCoin", log);
    mTextTipsCoin = Bind<platform::Text>(root, "TextTipsCoin", log);
    mTextTipsNum = Bind<platform::Text>(root, "TextTipsNum", log);
    mTextHelicopterCoin = Bind<platform::Text>(root, "TextHelicopterCoin", log);
    mTextHelicopterNum = Bind<platform::Text>(root, "TextHelicopterNum", log);
    mObjTipsCoin = BindObject(root, "ObjTipsCoin", log);
    mObjTipsAds = BindObject(root, "ObjTipsAds", log);
    mObjTipsNum = BindObject(root, "ObjTipsNum", log);
    mObjHelicopterCoin = BindObject(root, "ObjHelicopterCoin", log);
    mObjHelicopterAds = BindObject(root, "ObjHelicopterAds", log);
    mObjHelicopterNum = BindObject(root, "ObjHelicopterNum", log);
    // Cleared so that binding again does not append more icons. The order of the names is the
    // order in which SetKey lights them, and a missing icon keeps its place as an empty reference.
    mKeys.clear();
    for (const char* name : {"Key1", "Key2", "Key3"})
        mKeys.push_back(BindObject(root, name, log));
    mObjGuide = BindObject(root, "Guide", log);
    mGuideFinger = BindObject(root, "GuideFinger", log);
    mGuideRoot = Bind<platform::RectTransform>(root, "GuideRoot", log);
    mFingersRoot = Bind<platform::RectTransform>(root, "FingersRoot", log);
    mGasSp_TimeIcon = BindObject(root, "GasSp_TimeIcon", log);
    mGasSp_NoTimeIcon = BindObject(root, "GasSp_NoTimeIcon", log);
    mGasImage_ProgressBg = Bind<platform::UiImage>(root, "GasImage_ProgressBg", log);
    mGasImage_Progress = Bind<platform::UiImage>(root, "GasImage_Progress", log);
    mGasText_Progress = Bind<platform::Text>(root, "GasText_Progress", log);
    mGasTimeObj = BindObject(root, "GasTimeObj", log);
    mGasText_Time = Bind<platform::Text>(root, "GasText_Time", log);
    mHelicopterFinger_R = BindObject(root, "HelicopterFinger_R", log);
    mHelicopterFinger_Y = BindObject(root, "HelicopterFinger_Y", log);
    mHelicopterFinger_B = BindObject(root, "HelicopterFinger_B", log);
    mHelicopterFinger_G = BindObject(root, "HelicopterFinger_G", log);
    mObjBuyGasFinger = BindObject(root, "BuyGasFinger", log);
    mTipsBtnGasFinger = BindObject(root, "TipsBtnFinger", log);
    mHelicopterBtnGasFinger = BindObject(root, "HelicopterBtnFinger", log);
    mMapBgs = MapBgsOf(root);
    if (mMapBgs.empty()) log.Error("hud: the layout has no \"MapBgs\" pictures");
    // The resting colours are read here, before a flicker can run; taken later they might be a
    // shade of the warning red.
    if (auto* fill = mGasImage_Progress.Get()) mGasFillColor = fill->color;
    if (auto* bg = mGasImage_ProgressBg.Get()) mGasBgColor = bg->color;
    WireButtons();
    SetActive(mBtnMask, false);
}

// Takes the sprite names of the direct children in layout order. A child without a picture is
// skipped, so the numbers used by MapBg count pictures and not children.
std::vector<std::string> UIHud::MapBgsOf(const platform::GameObject& layout) {
    std::vector<std::string> pictures;
    if (const platform::GameObject* list = layout.FindDeep("MapBgs"))
        for (const auto& child : list->Children())
            if (const auto* image = child->GetComponent<platform::UiImage>())
                pictures.push_back(image->sprite);
    return pictures;
}

std::string UIHud::MapBg(int backgroundNumber) const {
    // Background numbers start at 1: number 1 reads index 0. Zero, negative numbers and numbers
    // past the last picture give an empty name.
    if (backgroundNumber < 1 || backgroundNumber > static_cast<int>(mMapBgs.size())) return {};
    return mMapBgs[backgroundNumber - 1];
}

void UIHud::WireButtons() {
    // Connecting twice would run a handler twice for one tap, spending two items or counting two
    // resets.
    if (mWired) return;
    mWired = true;
    // Clicks look the HUD up again: one can arrive after the level is gone.
    platform::Ref<UIHud> me(this);
    auto wire = [me](const platform::Ref<platform::Button>& button, void (UIHud::*handler)()) {
        if (platform::Button* b = button.Get())
            b->onClick.Connect([me, handler] {
                if (UIHud* hud = me.Get()) (hud->*handler)();
            });
    };
    wire(mBtnSet, &UIHud::OnClickBtnSet);
    wire(mBtnReset, &UIHud::OnClickBtnReset);
    wire(mBtnTips, &UIHud::OnClickBtnTips);
    wire(mBtnHelicopter, &UIHud::OnClickBtnHelicopter);
    wire(mBtnShop, &UIHud::OnClickBtnShop);
    wire(mBtnShowGas, &UIHud::OnClickBuyGas);
}

void UIHud::ApplySafeArea() {
    platform::GameObject* panel = mSafeArea.Get();
    auto* rect = panel ? panel->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    const platform::SafeAreaAnchors anchors = platform::SafeAreaAnchorsOf(GetEngine().GetScreen());
    rect->anchorMin = anchors.anchorMin;
    rect->anchorMax = anchors.anchorMax;
    // With no extra size the panel spans its anchors exactly, which is the safe area.
    rect->sizeDelta = glm::vec2(0.f);
}

void UIHud::Init(int level, int coin, int key) {
    // The layout comes first because the setters below write to its widgets. SetLevel must also
    // run before SetTips and SetHelicopter, whose tutorial checks read mLevel.
    if (mRegistered) EnsureLayout();
    HideAllHelicopterFinger();
    HideBuyGasDialog();
    SetActive(mBtnShop, true);
    SetLevel(level);
    SetCoin(coin);
    SetKey(key);
    SetTips();
    SetHelicopter();
    HideBtnReset();
    PlayEnterAni();
}

// The top and bottom groups slide in from the screen's edges.
void UIHud::PlayEnterAni() {
    platform::GameObject* layout = mLayout.Get();
    if (!layout) return;
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    for (auto [name, from] : {std::pair{"Top", kEnterSlide}, std::pair{"Bottom", -kEnterSlide}}) {
        platform::GameObject* group = layout->FindDeep(name);
        auto* rect = group ? group->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) continue;
        platform::Transform& t = group->GetTransform();
        // A slide still running from an earlier Init would go on moving the group against the new
        // one.
        tweens.KillTweensOf(t);
        // The top group starts 360 above its place and the bottom group 360 below; both reach zero
        // in 0.35 seconds, with OutBack going slightly past before settling.
        t.SetLocalPosition({0.f, from, 0.f});
        tweens.DoLocalMove(t, glm::vec3(0.f), 0.35f).SetEase(platform::Ease::OutBack);
    }
}

void UIHud::SetLevel(int level) {
    mLevel = level;
    mLevelText = "LV." + std::to_string(level);
    SetText(mTextLevel, mLevelText);
}

void UIHud::SetCoin(int coin) {
    mCoin = coin;
    mCoinText = std::to_string(coin);
    SetText(mTextCoin, mCoinText);
}

// Gives the coin icon if the layout has one, else the counter's text, else null, so a caller must
// be ready for no target.
platform::GameObject* UIHud::CoinTarget() const {
    platform::GameObject* layout = mLayout.Get();
    if (platform::GameObject* icon = layout ? layout->FindDeep("CoinIcon") : nullptr) return icon;
    const platform::Text* text = mTextCoin.Get();
    return text ? &text->GetGameObject() : nullptr;
}

void UIHud::SetKey(int key) {
    mKey = key;
    for (const auto& icon : mKeys)
        SetActive(icon, false);
    // mKey keeps the number as given and only the icons are limited. With three icons, 5 keys
    // light three, and a negative number lights none.
    const int shown = std::clamp(key, 0, int(mKeys.size()));
    for (int i = 0; i < shown; ++i)
        SetActive(mKeys[size_t(i)], true);
}

// Counts what is really visible, so it can differ from mKey, for instance when the icons' parent
// is hidden.
int UIHud::ShownKeyIcons() const {
    return int(std::count_if(mKeys.begin(), mKeys.end(), [](const auto& icon) { return IsShown(icon); }));
}

void UIHud::SetTips() {
    // The tutorial hides the badges and returns before the count is read, even if the player owns
    // some tips.
    if (TipsTutorialOpen(mLevel)) {
        ClearSetTips();
        return;
    }
    const int n = ItemManager::Instance().GetNum(ItemID::Tips);
    // Two tips show the count badge with "2"; none shows the video badge. The coin badge stays
    // hidden in both cases, though its text is kept up to date.
    SetActive(mObjTipsNum, n > 0);
    SetActive(mObjTipsCoin, false);
    SetActive(mObjTipsAds, n <= 0);
    SetText(mTextTipsCoin, std::to_string(GameGlobal::TipsUseCoin));
    SetText(mTextTipsNum, std::to_string(n));
}

void UIHud::SetHelicopter() {
    if (HelicopterTutorialOpen(mLevel)) {
        ClearSetHelicopter();
        return;
    }
    const int n = ItemManager::Instance().GetNum(ItemID::Helicopter);
    // The same rule as for the tips: the count while there is one, otherwise the video badge, so
    // the two are not shown together.
    SetActive(mObjHelicopterNum, n > 0);
    SetActive(mObjHelicopterCoin, false);
    SetActive(mObjHelicopterAds, n <= 0);
    SetText(mTextHelicopterCoin, std::to_string(GameGlobal::HelicopterUseCoin));
    SetText(mTextHelicopterNum, std::to_string(n));
}

void UIHud::ClearSetTips() {
    SetActive(mObjTipsNum, false);
    SetActive(mObjTipsCoin, false);
    SetActive(mObjTipsAds, false);
}

void UIHud::ClearSetHelicopter() {
    SetActive(mObjHelicopterNum, false);
    SetActive(mObjHelicopterCoin, false);
    SetActive(mObjHelicopterAds, false);
}

void UIHud::ShowBtnReset() {
    // Set even when the layout lacks the button, otherwise Update would call this again on every
    // frame.
    mBtnResetShown = true;
    SetActive(mBtnReset, true);
}

void UIHud::HideBtnReset() {
    // Clearing the flag lets Update show the button again the next time LevelManager reports that
    // the level has stopped short.
    mBtnResetShown = false;
    SetActive(mBtnReset, false);
}

void UIHud::OpenMask() {
    // From here on the RefreshItem listener leaves the coin counter alone, so a balance change
    // does not jump ahead of the payout.
    mMaskOpen = true;
    SetActive(mBtnMask, true);
    // The helicopter flies on under the pause dialog, so a level can be won
    // there: the win ends the pause, and its victory opens over the level.
    if (PauseDialog* pause = PauseDialog::Open()) pause->Close();
}

// The two icons are alternatives: this and HideGasTime switch them in opposite directions, so one
// of them is on.
void UIHud::ShowGasTime() {
    mGasTimeShown = true;
    SetActive(mGasTimeObj, true);
    SetActive(mGasSp_TimeIcon, true);
    SetActive(mGasSp_NoTimeIcon, false);
}

void UIHud::HideGasTime() {
    mGasTimeShown = false;
    SetActive(mGasTimeObj, false);
    SetActive(mGasSp_TimeIcon, false);
    SetActive(mGasSp_NoTimeIcon, true);
}

void UIHud::SetGasImageFillAmount(float f) {
    // The raw fraction is kept, and only the picture is clamped to 0..1. The text cuts the
    // decimals off: 0.557 reads "55%".
    mGasFill = f;
    // Reaching a fifth of the tank arms the low-fuel warning again. Below that the flag stays as
    // it is, so repeated updates do not restart the flicker.
    if (f >= 0.2f) mIsFlicker = false;
    if (platform::UiImage* fill = mGasImage_Progress.Get()) fill->SetFillAmount(std::clamp(f, 0.f, 1.f));
    SetGasTextProgress(std::to_string(int(f * 100.f)) + "%");
}

void UIHud::SetGasTextProgress(const std::string& text) {
    mGasProgressText = text;
    SetText(mGasText_Progress, text);
}

void UIHud::SetGasTextTime(const std::string& text) {
    mGasTimeText = text;
    SetText(mGasText_Time, text);
}

void UIHud::GasProgressFlicker() {
    // One warning for each fall below the limit: further calls are ignored until
    // SetGasImageFillAmount clears the flag.
    if (mIsFlicker) return;
    mIsFlicker = true;
    ++mGasFlickerCount;
    FlickerGraphic(mGasImage_Progress.Get(), mGasFillColor);
    FlickerGraphic(mGasImage_ProgressBg.Get(), mGasBgColor);
    AudioPlayManager::Instance().PlaySound("Vel_NoOil", true);
}

// The gauge is drawn from tinted shapes, so it returns to its own colour
// rather than to white.
void UIHud::FlickerGraphic(platform::UiImage* image, glm::vec4 rest) {
    if (!image) return;
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(GetEngine());
    // A flash still running would fight with the new one over the colour.
    tweens.KillTweensOf(*image);
    platform::Ref<platform::UiImage> target(image);
    // Four loops of 0.1 seconds make two flashes to red and back, 0.4 seconds in all. The resting
    // colour is then written outright, because a flash that began on a half-tinted image would
    // swing back to that tint.
    platform::DoColor(tweens, *image, kFlickerRed, 0.1f)
        .SetLoops(4, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::Linear)
        .OnComplete([target, rest] {
            if (platform::UiImage* i = target.Get()) i->color = rest;
        });
}

void UIHud::ShowBuyGasDialog() {
    // The flag stands in for the dialog when its layout is missing, so IsShowBuyGasDialog still
    // has an answer.
    mBuyGasDialogShown = true;
    if (GasDialog* dialog = mGasDialog.Get()) dialog->Show();
}

void UIHud::HideBuyGasDialog() {
    mBuyGasDialogShown = false;
    if (GasDialog* dialog = mGasDialog.Get()) dialog->Hide();
}

void UIHud::CloseBuyGasDialog() {
    if (GasDialog* dialog = mGasDialog.Get()) {
        // Closes through the dialog's own button handler, so whatever that button does on closing
        // happens here too; HideBuyGasDialog calls Hide instead.
        dialog->OnClickBtnClose();
        return;
    }
    HideBuyGasDialog();
}

bool UIHud::IsShowBuyGasDialog() const {
    // The dialog closes itself from its own buttons.
    if (const GasDialog* dialog = mGasDialog.Get()) return dialog->IsShown();
    return mBuyGasDialogShown;
}

void UIHud::SuccessfulUseHelicopter(UCar* car) {
    // Set by OnClickBtnHelicopter when the use is to be paid with an item. The tutorial and video
    // routes leave it alone, so they take nothing from the stock.
    if (mHelicopterItemPending) {
        mHelicopterItemPending = false;
        ItemManager::Instance().Cost(ItemID::Helicopter, 1, Placement::UseHelicopter);
    }
    LevelManager::Instance().UseHelicopter(car);
    // Comes after the cost, so the badge shows the reduced count or changes to the video badge.
    SetHelicopter();
}

void UIHud::CancelUseHelicopter() {
    // Just a reminder: the pending item is left as it is, so a car chosen afterwards is still paid
    // for.
    ScreenLayers::ShowToast(kChooseCarTip);
}

void UIHud::OnClickBtnSet() {
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    // The pause starts before the dialog is added and is taken back if none could be opened.
    GameGlobal::GamePause = true;
    platform::Log& log = GetEngine().GetLog();
    ZoLogEvent::TrackChangelevelin();
    // A pause without its dialog would freeze the level with no way out.
    if (!ScreenLayers::AddTopNode("PauseDialog")) {
        GameGlobal::GamePause = false;
        log.Warning("hud: no pause dialog yet (interim); the level goes on");
    }
}

void UIHud::OnClickBtnReset() {
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    LevelManager& level = LevelManager::Instance();
    // The cars and lines are put back first, then the attempt is added to both the retry and the
    // reset counters.
    level.ResetCarsAndLines();
    level.AddRetryTime();
    level.AddResetTimeNumber();
}

void UIHud::OnClickBtnTips() {
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    LevelManager& level = LevelManager::Instance();
    GuideManager& guide = GuideManager::Instance();
    ItemManager& items = ItemManager::Instance();
    // Tested first, so a tap in the tutorial costs neither an item nor a video. This branch and
    // the item branch go on to show the paths below, while the other two return on their own.
    if (mLevel == GameGlobal::GuideTipsLevel && guide.mOpenPromptPropGuide) {
        guide.EndPromptPropGuide();
    } else if (level.IsTips()) {
        // They stay for the level: a second tip would show nothing new.
        ScreenLayers::ShowToast(kTipsShownTip);
        return;
    } else if (items.GetNum(ItemID::Tips) < 1) {
        // The reward arrives after this method has returned, so the callback shows the paths and
        // refreshes the badge itself, and does nothing if the HUD is gone by then.
        platform::Ref<UIHud> me(this);
        RewardVideoRoad* videos = RewardVideoRoad::Find(GetEngine());
        // Without the video service the tap ends here, with no paths shown and nothing spent.
        if (!videos) return;
        videos->ShowRewardVideo("AdTips",
                                [me] {
                                    if (!me.Get()) return;
                                    LevelManager::Instance().ShowMapGuidePaths();
                                    me.Get()->SetTips();
                                },
                                {});
        return;
    } else {
        // The item is spent before SetTips runs below, so the badge shows what is left.
        items.Cost(ItemID::Tips, 1, Placement::UseTips);
    }
    level.ShowMapGuidePaths();
    SetTips();
}

void UIHud::OnClickBtnHelicopter() {
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    LevelManager& level = LevelManager::Instance();
    // A refused tap explains itself: during the choice it repeats what to tap, and otherwise it
    // says that no car is left. After a win it stays silent.
    if (!level.CanUseHelicopter()) {
        if (InputManager::Instance().InputType() == EInputType::e_helicopter)
            ScreenLayers::ShowToast(kChooseCarTip);
        else if (!level.IsVictory())
            ScreenLayers::ShowToast(kNoCarToLiftTip);
        return;
    }
    GuideManager& guide = GuideManager::Instance();
    // The tutorial comes before the stock check, so it works with no helicopter owned and does not
    // mark an item as pending.
    if (mLevel == GameGlobal::GuideHelicopterLevel && guide.mOpenHelicopterPropGuidance) {
        guide.EndHelicopterPropGuidance();
        SetHelicopter();
    } else if (ItemManager::Instance().GetNum(ItemID::Helicopter) <= 0) {
        // Watched to the end, the video pays for this one use.
        RewardVideoRoad* videos = RewardVideoRoad::Find(GetEngine());
        if (!videos) return;
        // The level may have changed while the video played, so the callback asks again for a HUD
        // and a usable helicopter before it starts the choice.
        videos->ShowRewardVideo("AdHelicopter",
                                [] {
                                    LevelManager& lm = LevelManager::Instance();
                                    if (UIHud::Instance() && lm.CanUseHelicopter()) lm.ClickUseHelicopter();
                                },
                                {});
        return;
    } else {
        // The item is spent when the car is chosen, so leaving the level
        // during the choice costs nothing.
        mHelicopterItemPending = true;
    }
    // Reached from the tutorial and item routes. This starts the choice of a car;
    // SuccessfulUseHelicopter carries out the lift once one is chosen.
    level.ClickUseHelicopter();
}

void UIHud::OnClickBtnShop() {
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    ShopManager::Instance().ShowShopDialog();
}

void UIHud::OnClickBuyGas() {
    // While GasManager has mIsBuyGas set, the tap is ignored completely, without even the click
    // sound.
    if (GasManager::Instance().mIsBuyGas) return;
    AudioPlayManager::Instance().PlaySound("Cars_button", true);
    // The pointing finger has done its work once the button is tapped, so it goes before the
    // dialog opens.
    HideBuyGasDialogFinger();
    ShowBuyGasDialog();
}

// Gives object names in the fixed order of the list below, whatever their place on screen. IsShown
// has already ruled out empty references, so the name can be read without another check.
std::vector<std::string> UIHud::VisibleButtons() const {
    std::vector<std::string> names;
    for (const auto* button : {&mBtnSet, &mBtnReset, &mBtnTips, &mBtnHelicopter, &mBtnShop, &mBtnShowGas})
        if (IsShown(*button)) names.push_back(button->Get()->GetGameObject().Name());
    return names;
}

}  // namespace carline
