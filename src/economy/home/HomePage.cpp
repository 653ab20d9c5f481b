/*
 * Connects the home screen's nodes to their actions and keeps its texts in step with the stored
 * progress and items. OnAwake finds the nodes, subscribes to the refresh events, settles the level
 * record and fills the level and coin texts. Start then adds the music, the star total, the
 * showroom car and the garage marker. Each text is kept as a string as well, so its value can be
 * read even when its node was not found.
 */
#include "economy/home/HomePage.h"

#include <fmt/format.h>

#include <optional>

#include "economy/garage/SkinManager.h"
#include "economy/home/HomeFlow.h"
#include "economy/items/ItemManager.h"
#include "economy/items/PlayerHelper.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/save/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui_toolkit/ItemFlight.h"

namespace carline {

void HomePage::OnAwake() {
    sLive = platform::Ref<HomePage>(this);
    platform::GameObject& self = GetGameObject();
    platform::Log& log = GetEngine().GetLog();
    // A missing node and a node without a Button end the same way: an error with the path, and
    // null.
    auto button = [&](const std::string& path) -> platform::Button* {
        platform::GameObject* node = self.Find(path);
        platform::Button* found = node ? node->GetComponent<platform::Button>() : nullptr;
        if (!found) log.Errorf("home: no button at \"{}\"", path);
        return found;
    };
    if (auto* node = self.Find(textCurrentLevel)) mLevel = node->GetComponent<platform::Text>();
    if (auto* node = self.Find(mtextStar)) mStar = node->GetComponent<platform::Text>();
    if (auto* node = self.Find(textCoin)) mCoin = node->GetComponent<platform::Text>();
    mRed = self.Find(mRedObj);
    if (!mLevel) log.Errorf("home: no level text at \"{}\"", textCurrentLevel);

    // The click handlers hold this Ref and test it on each click, so they do nothing once it no
    // longer yields the page.
    platform::Ref<HomePage> me(this);
    AddClickListener(button(buttonSetting), [me] {
        if (HomePage* page = me.Get()) page->OnClickSetting();
    });
    AddClickListener(
        button(buttonStartGame),
        [me] {
            if (HomePage* page = me.Get()) page->OnClickStartGame();
        },
        false);
    AddClickListener(
        button(buttonGarage),
        [me] {
            if (HomePage* page = me.Get()) page->OnClickGarage();
        },
        false);
    AddEventListener(GameEventName::RefreshLevel, [this] { RefreshCurrentLevel(); });
    AddEventListener(GameEventName::RefreshItem, [this] { RefreshCoins(); });
    // Runs before the texts are filled, because it may rewrite the passed level through
    // SetMaxPassLevel.
    SyncProgressWithLevelRecord(log);
    RefreshCurrentLevel();
    RefreshCoins();
}

// Tries the child "Icon" beside the coin text first, then the text's own node; null when the coin
// text was not found.
platform::GameObject* HomePage::CoinTarget() const {
    platform::Text* text = mCoin.Get();
    platform::GameObject* counter = text ? text->GetGameObject().Parent() : nullptr;
    if (platform::GameObject* icon = counter ? counter->FindChild("Icon") : nullptr) return icon;
    return text ? &text->GetGameObject() : nullptr;
}

// Inactive roots are skipped. The first root that holds a page decides, and the last page in its
// list is returned.
HomePage* HomePage::Find(platform::Engine& engine) {
    for (const auto& root : engine.ActiveScene().Roots())
        if (root->ActiveInHierarchy())
            if (auto pages = root->GetComponentsInChildren<HomePage>(); !pages.empty()) return pages.back();
    return nullptr;
}

// The text is the gold owned less the gold in flight: 120 owned with 20 flying shows 100.
void HomePage::RefreshCoins() {
    // Coins flying in from a chest count once they land.
    mCoinText = std::to_string(ItemManager::Instance().GetNum(ItemID::Gold) -
                               ItemFlight::InFlight(int(ItemID::Gold)));
    if (platform::Text* text = mCoin.Get()) text->SetText(mCoinText);
}

void HomePage::SyncProgressWithLevelRecord(platform::Log& log) {
    // A readable record wins: it undoes what "Again" and the level browser
    // did to the player record. A missing or damaged one must never take the
    // player's progress with it; it is rebuilt from the player record.
    if (!HomeFlow::HasRecordReader()) {
        // Without a reader neither side is changed, since there is nothing to judge them by.
        log.Warningf("home: no level record to compare the player record with");
        return;
    }
    const int passed = PlayerHelper::GetMaxPassLevel();
    auto& prefs = GameServices::Prefs();
    // The record corrects both sides, upward or downward. With a record of 7, a stored value of 5
    // and a passed level of 9, both are set to 7.
    if (const std::optional<int> record = HomeFlow::ReadLevelRecord()) {
        if (const int stored = prefs.GetInt(PrefKeys::kLevelRecord, 0); stored != *record) {
            log.Warningf("home: \"{}\" is {} below the graded level {}; repairing it", PrefKeys::kLevelRecord,
                         stored, *record);
            prefs.SetInt(PrefKeys::kLevelRecord, *record);
        }
        if (*record != passed) PlayerHelper::SetMaxPassLevel(*record);
        return;
    }
    // The reader gave nothing. HasKey tells a damaged value from an absent one, which decides both
    // the early return and the wording of the warning.
    const bool present = prefs.HasKey(PrefKeys::kLevelRecord);
    if (!present && passed == 0) return;  // a fresh game has neither
    log.Warningf("home: \"{}\" is {}; keeping level {} from the player record and repairing it",
                 PrefKeys::kLevelRecord, present ? "unreadable" : "missing", passed);
    // A key that is present but unreadable is overwritten even when the passed level is 0.
    prefs.SetInt(PrefKeys::kLevelRecord, passed);
}

void HomePage::Start() {
    HomeFlow::PlayMainMusic();
    mStarText = std::to_string(GameServices::Prefs().GetInt(PrefKeys::kTotalRecordGrade, 0));
    if (platform::Text* text = mStar.Get()) text->SetText(mStarText);
    // Staged once per screen: the garage may have done it already if it opened in the screen's first frame.
    if (SkinManager& skins = SkinManager::Instance(); !skins.HomeCar())
        skins.HomepageDisplayCar(&GetGameObject());
    // The marker is judged once here, and a price met exactly counts: 300 gold against a price of
    // 300 shows it.
    const int price = SkinManager::Instance().GetGaragePrice();
    if (platform::GameObject* red = mRed.Get())
        red->SetActive(ItemManager::Instance().GetNum(ItemID::Gold) >= price);
}

void HomePage::OnRemove() {
    // Cleared only while it still names this page, so a page that has already taken the slot stays
    // live when the older one is removed.
    if (sLive.Get() == this) sLive.Reset();
}

// False for a hidden marker and also when its node was not found. Only the marker's own flag
// counts, not its parents'.
bool HomePage::GarageMarkShown() const {
    const platform::GameObject* red = mRed.Get();
    return red && red->ActiveSelf();
}

void HomePage::RefreshCurrentLevel() {
    mLevelText = fmt::format(kLevelFormat, PlayerHelper::GetNextLevel());
    if (platform::Text* text = mLevel.Get()) text->SetText(mLevelText);
}

void HomePage::OnClickSetting() {
    // The prefab is looked up first, so without it the click shows a toast and no dialog is
    // requested.
    if (GetEngine().GetResources().Exists(std::string(kUiPrefix) + kSettingDialog))
        ScreenLayers::AddTopNode(kSettingDialog);
    else
        ScreenLayers::ShowToast(kSettingsComing);
}

void HomePage::OnClickStartGame() {
    HomeFlow::LevelStart();
}

void HomePage::OnClickGarage() {
    SkinManager::Instance().OpenGarage();
    if (platform::GameObject* red = mRed.Get()) red->SetActive(false);
}

}  // namespace carline
