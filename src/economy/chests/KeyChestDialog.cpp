/*
 * Runs one visit to the key chest. OnAwake binds the layout's nodes by name; Init, called from
 * Start, draws the visit's first prize in advance and wires the buttons. UseKeyOpenChest then pays
 * a key, draws and grants a prize, and reads the key count again from ItemManager, which holds the
 * real number; mKeyNumber is the dialog's copy. Won coins stay off the counters until FlyCoins has
 * carried them there. When keys or closed chests run out, ShowEndButtons offers the ways out, and
 * Leave reports the visit's totals once and removes the dialog.
 */
#include "economy/chests/KeyChestDialog.h"

#include <algorithm>
#include <string_view>

#include "economy/chests/KeyChestItem.h"
#include "economy/garage/CarEquipDialog.h"
#include "economy/garage/SkinManager.h"
#include "economy/items/ItemManager.h"
#include "economy/items/PrizeHud.h"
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
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AudioPlayManager.h"
#include "services/RewardVideoRoad.h"
#include "services/ZoLogEvent.h"
#include "ui_toolkit/ItemFlight.h"

namespace carline {

namespace {

constexpr const char* kEffectPrefix = "Effect/Prefabs/";
constexpr const char* kFirstPrizeEffect = "Effect/Prefabs/FirstPrizeBurst";
constexpr float kFirstPrizeEffectSeconds = 1.25f;
// Serves both as the time the flash grows and as the delay before it is hidden, so it vanishes as
// it reaches full size.
constexpr float kFlashSeconds = 0.25f;

// Looks for the node at any depth below root. A missing node or component is logged and gives an
// empty reference, so users test Get() and the dialog carries on without that part.
template <class T>
platform::Ref<T> Bind(platform::GameObject& root, const std::string& name) {
    platform::GameObject* node = root.FindDeep(name);
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component) root.GetScene().GetEngine().GetLog().Errorf("key chest: nothing usable at \"{}\"", name);
    return platform::Ref<T>(component);
}

// Switches the object that owns the component; an empty reference is ignored, so optional parts
// need no test at the call.
template <class T>
void Show(const platform::Ref<T>& ref, bool on) {
    if (T* c = ref.Get()) c->GetGameObject().SetActive(on);
}

// A game object is switched directly. For such a reference this overload is chosen over the
// template, since a plain function wins when both match equally.
void Show(const platform::Ref<platform::GameObject>& ref, bool on) {
    if (platform::GameObject* o = ref.Get()) o->SetActive(on);
}

// Asks for the state in the hierarchy, so a button under an inactive parent counts as hidden too.
bool Shown(const platform::Ref<platform::Button>& ref) {
    const platform::Button* b = ref.Get();
    return b && b->GetGameObject().ActiveInHierarchy();
}

// Appends in place: concatenating a literal with operator+ trips a false
// array-bounds warning of GCC 12.
std::string Join(std::string_view head, std::string_view tail) {
    std::string out(head);
    out += tail;
    return out;
}

platform::TweenSystem& Tweens(platform::Component& c) {
    return platform::TweenSystem::Ensure(c.GetEngine());
}

}  // namespace

void KeyChestDialog::OnAwake() {
    platform::GameObject& root = GetGameObject();
    mKeyChest = root.GetComponent<KeyChest>();
    // The layout may carry its own KeyChest; if it does not, one is added here so that the draws
    // have their tables.
    if (!mKeyChest) mKeyChest = &root.AddComponent<KeyChest>();
    mTextCoin = Bind<platform::Text>(root, "TextCoin");
    mImageFPIcon = Bind<platform::UiImage>(root, "FPIcon");
    mAnimatorFP = platform::Ref<platform::GameObject>(root.FindDeep("FirstPrize"));
    mKeyRootObj = platform::Ref<platform::GameObject>(root.FindDeep("Keys"));
    mTextKeyMore = platform::Ref<platform::Text>(nullptr);
    // Looked up without Bind because this text is optional: its absence is not logged.
    if (platform::GameObject* more = root.FindDeep("TextKeyMore"))
        mTextKeyMore = platform::Ref<platform::Text>(more->GetComponent<platform::Text>());
    if (platform::GameObject* keys = mKeyRootObj.Get())
        for (const auto& child : keys->Children())
            if (auto* image = child->GetComponent<platform::UiImage>()) {
                // Both lists grow together, so one slot index serves the image and its animation.
                // Children without an image take no slot.
                mKeyImages.emplace_back(image);
                mKeyAnims.emplace_back(child.get());
            }
    mBtnAds = Bind<platform::Button>(root, "BtnAds");
    mBtnClose = Bind<platform::Button>(root, "BtnClose");
    mBtnContinue = Bind<platform::Button>(root, "BtnContinue");
    mAnimFx = platform::Ref<platform::GameObject>(root.FindDeep("AnimFx"));
    if (platform::GameObject* chests = root.FindDeep("Chests"))
        for (auto* item : chests->GetComponentsInChildren<KeyChestItem>(true))
            mChestItems.emplace_back(item);
    if (mChestItems.empty()) GetEngine().GetLog().Error("key chest: the layout has no chests");
}

void KeyChestDialog::Start() {
    Init();
}

void KeyChestDialog::Init() {
    // The setup must happen once: a second run would draw another first prize and add the click
    // listeners again.
    if (mInitialised) return;
    mInitialised = true;
    SetCurCoinShow();
    InitKeyNumbers();
    // All three buttons start hidden; ShowEndButtons decides later which of them appear.
    Show(mBtnAds, false);
    Show(mBtnClose, false);
    Show(mBtnContinue, false);
    InitAllChest();
    Show(mAnimFx, false);
    InitFP();
    platform::Ref<KeyChestDialog> me(this);
    auto wire = [me](const platform::Ref<platform::Button>& button, void (KeyChestDialog::*fn)()) {
        // The listener holds a reference and not a bare pointer, so a click that comes after the
        // dialog is gone, or after Leave has begun, does nothing.
        AddClickListener(button.Get(), [me, fn] {
            if (KeyChestDialog* d = me.Get(); d && !d->mLeft) (d->*fn)();
        });
    };
    wire(mBtnAds, &KeyChestDialog::OnBtnAdsClick);
    wire(mBtnClose, &KeyChestDialog::OnBtnCloseClick);
    wire(mBtnContinue, &KeyChestDialog::OnBtnContinueClick);
    mISFirstPrise = false;
    mUseKeyCount = 0;
    mGetCoinCount = 0;
    // Reports the ID of the first prize, so InitFP has to have drawn it by now.
    ZoLogEvent::TrackKeyRaffleIn(mRewardKeyChest.Info.ID);
    // Cleared before ShowEndButtons can run, which offers the video only while this is false.
    mWatchAds = false;
    // Opened without a key (nothing in the game does that), the way out shows at once.
    if (mKeyNumber <= 0) ShowEndButtons();
}

// With 550 coins owned and 50 of them in flight the counter reads 500. The landing callback in
// FlyCoins calls this again to bring it up to date.
void KeyChestDialog::SetCurCoinShow() {
    // Coins still flying to the counter count once they land.
    if (platform::Text* t = mTextCoin.Get())
        t->SetText(std::to_string(ItemManager::Instance().GetNum(ItemID::Gold) -
                                  ItemFlight::InFlight(int(ItemID::Gold))));
}

// Uses the same sum as the dialog's own counter, so the two agree while coins are in the air.
void KeyChestDialog::ShowCoinsOnHud() {
    if (PrizeHud* hud = PrizeHud::Find(GetEngine()))
        hud->SetCoin(ItemManager::Instance().GetNum(ItemID::Gold) - ItemFlight::InFlight(int(ItemID::Gold)));
}

// Launches the coins that GrantPrize has put aside in mCoinHeld, from the opened chest to the
// counter. A prize without coins leaves nothing held and returns at once.
void KeyChestDialog::FlyCoins(KeyChestItem& item) {
    if (mCoinHeld <= 0) return;
    ItemFlight::Request flight;
    flight.itemID = int(ItemID::Gold);
    flight.amount = mCoinHeld;
    flight.hold = mCoinHold;
    flight.pieces = kFlyCoins;
    flight.firstSeconds = kFlyFirst;
    flight.stepSeconds = kFlyStep;
    // The request now carries the amount and its hold, so both are cleared; otherwise the next
    // chest would launch the same coins again.
    mCoinHeld = 0;
    mCoinHold = 0;
    flight.layer = &GetGameObject();
    flight.from = &item.GetGameObject();
    const platform::Text* text = mTextCoin.Get();
    platform::GameObject* pill = text ? text->GetGameObject().Parent() : nullptr;
    platform::GameObject* icon = pill ? pill->FindChild("Coin") : nullptr;
    // Aims at the coin picture beside the text when there is one, else at the text itself.
    flight.to = icon ? icon : (text ? &text->GetGameObject() : nullptr);
    platform::Ref<KeyChestDialog> me(this);
    flight.onLand = [me](int) {
        // Pieces can land after the dialog has closed, hence the check.
        if (KeyChestDialog* d = me.Get()) {
            d->SetCurCoinShow();
            d->ShowCoinsOnHud();
        }
    };
    ItemFlight::Fly(flight);
}

void KeyChestDialog::InitKeyNumbers() {
    mKeyNumber = ItemManager::Instance().GetNum(ItemID::Key);
    // Gives each key image one entry, which RefreshKeySlots relies on when it indexes this list
    // without a bounds check.
    mSlotLit.assign(mKeyImages.size(), false);
    RefreshKeySlots(false);
}

// Slot i is lit while the player owns more than i keys; keys beyond the
// slots show as a count beside them.
void KeyChestDialog::RefreshKeySlots(bool ejectSpent) {
    // With 5 slots and 7 keys all slots are lit, slot 4 breathes and the text reads "+2". With 3
    // keys slots 0 to 2 are lit, slot 2 breathes and the text is hidden.
    int highest = -1;
    for (size_t i = 0; i < mKeyImages.size(); ++i) {
        const bool lit = int(i) < mKeyNumber;
        platform::UiImage* image = mKeyImages[i].Get();
        if (image) image->SetSprite(lit ? mKeySpYellow : mKeySpBlack);
        // mSlotLit still holds the state of the last refresh here, so only a slot that has just
        // gone dark ejects its key.
        if (ejectSpent && mSlotLit[i] && !lit)
            PlayKeyAnim(int(i), "eject");
        else
            PlayKeyAnim(int(i), "idle");
        mSlotLit[i] = lit;
        if (lit) highest = int(i);
    }
    // Done after the loop, which has put this slot on idle.
    if (highest >= 0) PlayKeyAnim(highest, "breathing");
    if (platform::Text* more = mTextKeyMore.Get()) {
        const int extra = mKeyNumber - int(mKeyImages.size());
        more->GetGameObject().SetActive(extra > 0);
        more->SetText("+" + std::to_string(std::max(extra, 0)));
    }
}

// Any state other than "breathing" and "eject" puts the key back to its normal size. A slot
// outside the list is ignored.
void KeyChestDialog::PlayKeyAnim(int slot, const char* state) {
    if (slot < 0 || size_t(slot) >= mKeyAnims.size()) return;
    platform::GameObject* key = mKeyAnims[size_t(slot)].Get();
    if (!key) return;
    platform::TweenSystem& tweens = Tweens(*this);
    platform::Transform& t = key->GetTransform();
    // Breathing loops without end, so it has to be stopped here or it would keep changing the
    // scale that the new state sets.
    tweens.KillTweensOf(t);
    const std::string name(state);
    if (name == "breathing") {
        t.SetLocalScale(glm::vec3(1.f));
        tweens.DoScale(t, 1.15f, 0.6f)
            .SetEase(platform::Ease::InOutQuad)
            .SetLoops(-1, platform::LoopType::Yoyo);
    } else if (name == "eject") {
        // The key jumps to one and a half times its size and settles back to normal.
        t.SetLocalScale(glm::vec3(1.5f));
        tweens.DoScale(t, 1.f, 0.35f).SetEase(platform::Ease::OutBack);
    } else {
        t.SetLocalScale(glm::vec3(1.f));
    }
}

void KeyChestDialog::InitAllChest() {
    for (auto& ref : mChestItems)
        if (KeyChestItem* item = ref.Get()) item->Init(*this);
}

// Draws the first prize of the visit and chooses its picture. The draw stays in mRewardKeyChest
// until OpenFP grants it, so the prize on show is the one that can be won.
void KeyChestDialog::InitFP() {
    mRewardKeyChest =
        mKeyChest ? mKeyChest->CalculateRandomRewardKeyChestFirstPrize() : RewardTKeyChestFirstPrize{};
    const auto& row = mRewardKeyChest.Config;
    const int id = mRewardKeyChest.Info.ID;
    std::string picture;
    switch (row.Type) {
        case 1:
        case 2:
            picture = Join(KeyChestItem::kIconPrefix, row.Image);
            break;
        case 3:
            // Only these two items have a picture for the frame; with another ID the path stays
            // empty and SetFP hides the icon.
            if (id == int(ItemID::Helicopter))
                picture = Join(kFirstPrizePrefix, "ImgTurntableHelicopter");
            else if (id == int(ItemID::Tips))
                picture = Join(kFirstPrizePrefix, "ImgTurntablelamp");
            break;
        case 4:
            picture = Join(kFirstPrizePrefix, "ImgTurntableOilTank");
            break;
        case 5:
            picture = OpenCar(id);
            break;
        default:
            break;
    }
    SetFP(picture);
    ShowFP();
}

void KeyChestDialog::SetFP(const std::string& picture) {
    mFPIconSprite = picture;
    platform::UiImage* icon = mImageFPIcon.Get();
    if (!icon) return;
    icon->GetGameObject().SetActive(!picture.empty());
    if (picture.empty()) return;
    icon->SetSprite(picture);
    // Pictures differ in size, so the rect takes the width and height of the one just set.
    if (const auto& image = icon->Picture())
        if (auto* rect = icon->GetGameObject().GetComponent<platform::RectTransform>())
            rect->sizeDelta = {float(image->width), float(image->height)};
}

// The first prize sways gently until it is won.
void KeyChestDialog::ShowFP() {
    platform::GameObject* fp = mAnimatorFP.Get();
    if (!fp) return;
    platform::Transform& t = fp->GetTransform();
    // This loop has no end of its own; PlayFirstPrizeEffect stops it when the prize is won.
    Tweens(*this)
        .DoScale(t, 1.06f, 0.9f)
        .SetEase(platform::Ease::InOutQuad)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

void KeyChestDialog::HideKeys() {
    Show(mKeyRootObj, false);
}

// Redraws the slots and lets the spent keys eject. mKeyNumber must already hold the new count.
void KeyChestDialog::UseKey(int n) {
    (void)n;  // the slots follow the count of keys owned
    RefreshKeySlots(true);
}

// Opens one chest for one key. Nothing happens without a key, after leaving or on a chest that is
// already open, so repeated taps cost nothing.
void KeyChestDialog::UseKeyOpenChest(KeyChestItem& item) {
    if (mKeyNumber <= 0 || mLeft || item.IsOpened()) return;
    ItemManager& items = ItemManager::Instance();
    ++mUseKeyCount;
    // The key and the prize it opens land in one commit.
    platform::PreferenceStore::Transaction open(GameServices::Prefs());
    items.Cost(ItemID::Key, 1, Placement::KeyChest);
    // mKeyNumber is not updated until the prize has been granted, so this is the count before
    // payment, needed below for the net change.
    const int keysBefore = mKeyNumber;
    const RewardKeyChest prize = mKeyChest ? mKeyChest->CalculateRandomRewardKeyChest() : RewardKeyChest{};
    const int type = prize.Config.Type;
    const ItemInfo& info = prize.Info;
    AudioPlayManager& audio = AudioPlayManager::Instance();
    if (type >= 1 && type <= 5) {
        GrantPrize(type, info);
        // A skin shows its car icon, the other kinds the image named in their row.
        item.Open(type, type == 5 ? OpenCar(info.ID) : prize.Config.Image, info.Count);
        if (type == 1) {
            mGetCoinCount += info.Count;
            audio.PlaySound("Effect_Gold_Bomb", true);
            PlayCoinEffect(item, prize.Config.Effect);
        } else if (type == 2) {
            audio.PlaySound("Vel_Small_Treasure_Chest", true);
        } else {
            audio.PlaySound("Effect_obtain_item", true);
        }
    } else if (type == 6) {
        // Kind 6 wins the first prize on show. OpenFP grants it and fills in count and fpType, and
        // the chest then opens as a prize of that kind.
        int count = 0, fpType = 0;
        const std::string icon = OpenFP(count, fpType);
        if (fpType >= 1 && fpType <= 5) item.Open(fpType, icon, count);
    } else {
        GetEngine().GetLog().Warningf("key chest: prize kind {} grants nothing", type);
    }
    // The key is spent even when its prize grants nothing.
    mKeyNumber = items.GetNum(ItemID::Key);
    // Compares the net change, as a prize may return keys. From 3 keys, a coin prize leaves 2 and
    // one slot ejects; a prize of one key leaves 3 and the slots are only redrawn.
    if (keysBefore - mKeyNumber > 0)
        UseKey(keysBefore - mKeyNumber);
    else
        RefreshKeySlots(false);
    // Tested on the new count, so a last key that wins another key keeps the visit going.
    if (mKeyNumber <= 0 || !AnyClosedChest()) ShowEndButtons();
    // Comes after the grant, which sets the coins aside, and after the chest has opened.
    FlyCoins(item);
    PlayOpenFlash(item);
}

// Grants a prize of kinds 1 to 5, for chest prizes and the first prize alike. Only kinds 3 and 5
// use info.ID; the others name their item here.
void KeyChestDialog::GrantPrize(int type, const ItemInfo& info) {
    ItemManager& items = ItemManager::Instance();
    PrizeHud* hud = PrizeHud::Find(GetEngine());
    switch (type) {
        case 1:
            // Kept off the counters until they have flown there.
            if (info.Count > 0) {
                mCoinHeld += info.Count;
                // Swaps any earlier hold for one over the whole sum, so a single hold covers all
                // coins waiting to fly. It is taken before Obtain raises the balance, which lets
                // the counters refreshed below leave those coins out.
                ItemFlight::Release(mCoinHold, false);
                mCoinHold = ItemFlight::Hold(int(ItemID::Gold), mCoinHeld, GetGameObject());
            }
            items.Obtain(ItemID::Gold, info.Count, Placement::KeyChest);
            SetCurCoinShow();
            ShowCoinsOnHud();
            break;
        case 2:
            items.Obtain(ItemID::Key, info.Count, Placement::KeyChest);
            if (hud) hud->SetKey(items.GetNum(ItemID::Key));
            break;
        case 3:
            items.Obtain(info.ID, info.Count, PlacementName(Placement::KeyChest));
            if (hud) hud->RefreshProps();
            break;
        case 4:
            items.Obtain(ItemID::InfiniteGas, info.Count, Placement::KeyChest);
            break;
        case 5: {
            // Unlocked before the dialog is tried, so the skin is owned even if the dialog cannot
            // be shown.
            SkinManager::Instance().UnlockSkin(info.ID);
            // Opened as every dialog is, so it covers the screen above this one.
            if (auto* offer =
                    ScreenLayers::AddTopNodeWithComponent<CarEquipDialog>(SkinManager::kCarEquipDialog))
                offer->Init(info.ID);
            else
                GetEngine().GetLog().Infof("key chest: skin {} unlocked; no equip dialog to show it",
                                           info.ID);
            break;
        }
        default:
            break;
    }
}

// Only builds the path of a skin's icon, the prefix followed by the number; it neither unlocks nor
// shows anything.
std::string KeyChestDialog::OpenCar(int id) {
    return Join(kCarIconPrefix, std::to_string(id));
}

// Grants the first prize drawn in InitFP, returns its icon path and hands back count and kind
// through the references. A kind outside 1 to 5 still plays the effect and sound, but grants
// nothing and returns an empty path.
std::string KeyChestDialog::OpenFP(int& count, int& fpType) {
    mISFirstPrise = true;
    PlayFirstPrizeEffect();
    AudioPlayManager::Instance().PlaySound("Vel_First_Prize", true);
    const auto& row = mRewardKeyChest.Config;
    const ItemInfo& info = mRewardKeyChest.Info;
    count = info.Count;
    fpType = row.Type;
    if (fpType < 1 || fpType > 5) return {};
    // Coins of the first prize are not counted as chest coins.
    GrantPrize(fpType, info);
    return fpType == 5 ? OpenCar(info.ID) : row.Image;
}

// The first prize leaps out of its frame, with a burst of sparks.
void KeyChestDialog::PlayFirstPrizeEffect() {
    platform::TweenSystem& tweens = Tweens(*this);
    if (platform::GameObject* fp = mAnimatorFP.Get()) {
        platform::Transform& t = fp->GetTransform();
        // Ends the endless sway from ShowFP; the scale is then reset so that the punch starts from
        // normal size.
        tweens.KillTweensOf(t);
        t.SetLocalScale(glm::vec3(1.f));
        tweens.DoPunchScale(t, glm::vec3(0.45f), 0.8f, 6, 0.6f);
        // "Anim_FP_Eject": the prize leaves the frame once it is won.
        if (platform::UiImage* icon = mImageFPIcon.Get())
            platform::DoFade(tweens, *icon, 0.35f, 0.8f).SetDelay(0.6f);
    }
    // The burst becomes a sibling of the frame, so the frame's anchors and position can be copied
    // unchanged. Without a frame it goes under the dialog.
    platform::GameObject* parent = mAnimatorFP.Get() ? mAnimatorFP.Get()->Parent() : &GetGameObject();
    platform::GameObject* fx = GetEngine().GetResources().Instantiate(kFirstPrizeEffect, GetScene(), parent);
    if (!fx) return;
    if (auto* rect = fx->GetComponent<platform::RectTransform>(); rect && mAnimatorFP.Get())
        if (auto* from = mAnimatorFP.Get()->GetComponent<platform::RectTransform>()) {
            // Same place as the prize's frame, whatever its anchors.
            rect->anchorMin = from->anchorMin;
            rect->anchorMax = from->anchorMax;
            rect->anchoredPosition = from->anchoredPosition;
        }
    // Kept so that Leave can destroy a burst that is still playing. The timer below has its own
    // reference and does nothing if the burst is gone by then.
    mUEffectFp = platform::Ref<platform::GameObject>(fx);
    platform::Ref<platform::GameObject> ref(fx);
    tweens
        .DelayedCall(kFirstPrizeEffectSeconds,
                     [ref] {
                         if (platform::GameObject* o = ref.Get()) platform::Engine::Destroy(*o);
                     })
        .SetTarget(*fx);
}

void KeyChestDialog::PlayCoinEffect(KeyChestItem& item, const std::string& effect) {
    // A row may name no effect.
    if (effect.empty()) return;
    // Sharing the chest's parent lets the effect take over the chest's anchored position directly.
    platform::GameObject* parent = item.GetGameObject().Parent();
    platform::GameObject* fx =
        GetEngine().GetResources().Instantiate(Join(kEffectPrefix, effect), GetScene(), parent);
    if (!fx) return;
    fx->GetTransform().SetLocalScale(glm::vec3(1.f));
    if (auto* rect = fx->GetComponent<platform::RectTransform>())
        if (auto* at = item.GetGameObject().GetComponent<platform::RectTransform>())
            rect->anchoredPosition = at->anchoredPosition;
    // The effect may be destroyed before its time is up, so the delayed call checks a reference.
    platform::Ref<platform::GameObject> ref(fx);
    Tweens(*this)
        .DelayedCall(coinEffectSeconds,
                     [ref] {
                         if (platform::GameObject* o = ref.Get()) platform::Engine::Destroy(*o);
                     })
        .SetTarget(*fx);
}

// "Anim_GIU_appear" on the opened chest, then "Anim_GIU_idle" hides it.
void KeyChestDialog::PlayOpenFlash(KeyChestItem& item) {
    platform::GameObject* fx = mAnimFx.Get();
    if (!fx) return;
    auto* rect = fx->GetComponent<platform::RectTransform>();
    auto* chestRect = item.GetGameObject().GetComponent<platform::RectTransform>();
    platform::GameObject* chestParent = item.GetGameObject().Parent();
    if (rect && chestRect && chestParent) {
        // The flash lives beside the chest grid; the chest's place is carried over.
        glm::vec2 at = chestRect->anchoredPosition;
        // A chest at (100, -50) in a grid at (0, 200) puts the flash at (100, 150).
        if (auto* parentRect = chestParent->GetComponent<platform::RectTransform>())
            at += parentRect->anchoredPosition;
        rect->anchoredPosition = at;
    }
    fx->SetActive(true);
    platform::TweenSystem& tweens = Tweens(*this);
    platform::Transform& t = fx->GetTransform();
    // One flash node serves all chests, so a growth still running from the last opening is stopped
    // before it starts again at half size.
    tweens.KillTweensOf(t);
    t.SetLocalScale(glm::vec3(0.5f));
    tweens.DoScale(t, 1.3f, kFlashSeconds).SetEase(platform::Ease::OutCubic);
    platform::Ref<platform::GameObject> ref(fx);
    tweens
        .DelayedCall(kFlashSeconds,
                     [ref] {
                         if (platform::GameObject* o = ref.Get()) o->SetActive(false);
                     })
        .SetTarget(t.Owner());
}

bool KeyChestDialog::AnyClosedChest() const {
    return std::any_of(mChestItems.begin(), mChestItems.end(), [](const platform::Ref<KeyChestItem>& ref) {
        const KeyChestItem* item = ref.Get();
        // An empty reference does not count as closed, so a chest that no longer exists cannot
        // hold back the end buttons.
        return item && !item->IsOpened();
    });
}

// No key left, or no chest left to open: the video for one more key (once
// a visit, while a chest is still closed) and the decline, or the leave
// button. Keys left over when every chest is open stay the player's.
void KeyChestDialog::ShowEndButtons() {
    if (mKeyNumber <= 0) HideKeys();
    const RewardVideoRoad* videos = RewardVideoRoad::Find(GetEngine());
    // The video is offered only if it would help: no key left, a chest to spend one on, no video
    // used this visit, and one ready to play.
    const bool offerVideo =
        mKeyNumber <= 0 && !mWatchAds && AnyClosedChest() && videos && videos->IsHaveRewardVideo();
    Show(mBtnAds, offerVideo);
    Show(mBtnClose, offerVideo);
    // The exact opposite of the two above, so the player gets either the video with its decline or
    // the plain leave button.
    Show(mBtnContinue, !offerVideo);
}

void KeyChestDialog::OnBtnAdsClick() {
    if (mWatchAds) return;
    RewardVideoRoad* videos = RewardVideoRoad::Find(GetEngine());
    if (!videos) return;
    platform::Ref<KeyChestDialog> me(this);
    // Captured separately because the HUD is still updated when the dialog has gone and can no
    // longer supply its engine.
    platform::Engine* engine = &GetEngine();
    auto success = [me, engine] {
        KeyChestDialog* d = me.Get();
        // While the dialog lives, mWatchAds keeps a second success call from granting another key.
        if (d && (d->mWatchAds || d->mLeft)) return;
        ItemManager& items = ItemManager::Instance();
        // A video watched to the end earns its key, even if the dialog went meanwhile.
        items.Obtain(ItemID::Key, 1, Placement::KeyChestAds);
        if (PrizeHud* hud = PrizeHud::Find(*engine)) hud->SetKey(items.GetNum(ItemID::Key));
        if (!d) return;
        d->mWatchAds = true;
        d->mKeyNumber = items.GetNum(ItemID::Key);
        // The key row was hidden when the count reached zero. It returns with the new key, and the
        // buttons go until ShowEndButtons runs again, this time without the video.
        Show(d->mKeyRootObj, true);
        d->RefreshKeySlots(false);
        Show(d->mBtnAds, false);
        Show(d->mBtnClose, false);
        Show(d->mBtnContinue, false);
    };
    videos->ShowRewardVideo(kPlacementAds, std::move(success), {});
}

void KeyChestDialog::OnBtnCloseClick() {
    Leave();
}

void KeyChestDialog::OnBtnContinueClick() {
    Leave();
}

void KeyChestDialog::OnBackKey() {
    if (mLeft) return;
    // Back works only while a button that leaves is on screen; with keys still to spend the player
    // gets a tip instead.
    if (Shown(mBtnClose) || Shown(mBtnContinue)) {
        Leave();
        return;
    }
    ScreenLayers::ShowToast(kKeysLeftTip);
}

void KeyChestDialog::Leave() {
    if (mLeft) return;
    // Set before anything else runs, so a callback that leads back here, a button or a chest tap
    // finds the visit already over.
    mLeft = true;
    ZoLogEvent::TrackLeaveTheKeyChest(mWatchAds, mISFirstPrise, mRewardKeyChest.Info.ID, mUseKeyCount,
                                      mGetCoinCount);
    auto action = std::move(mEndLotteryAction);
    // A moved-from value is not guaranteed to be empty, so it is cleared by hand; the callback
    // itself is called from the local copy.
    mEndLotteryAction = nullptr;
    if (action) action(true);
    if (platform::GameObject* fx = mUEffectFp.Get()) platform::Engine::Destroy(*fx);
    // Comes last, as the steps above still use the dialog's members.
    RemoveUI();
}

std::vector<std::string> KeyChestDialog::VisibleButtons() const {
    std::vector<std::string> names;
    // Names come in this fixed order. Shown has already tested the reference, so its object can be
    // read directly.
    for (const auto* button : {&mBtnAds, &mBtnClose, &mBtnContinue})
        if (Shown(*button)) names.push_back(button->Get()->GetGameObject().Name());
    return names;
}

std::vector<bool> KeyChestDialog::KeySlots() const {
    std::vector<bool> lit;
    // While the key row is hidden each slot reads as dark, whatever the key count; otherwise the
    // rule is that of RefreshKeySlots.
    const bool rowShown = mKeyRootObj.Get() && mKeyRootObj.Get()->ActiveSelf();
    for (size_t i = 0; i < mKeyImages.size(); ++i)
        lit.push_back(rowShown && int(i) < mKeyNumber);
    return lit;
}

}  // namespace carline
