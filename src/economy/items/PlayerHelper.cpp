/*
 * Reads and writes the player's progress, the starting gift and the cool-downs of the video
 * rewards, all held in one StoragePlayer record. Every access goes through Data, which loads the
 * record, restores it if it was damaged and takes over an older level key before handing it out.
 * The gift is also marked in the preferences, apart from the record, so that losing the record
 * does not give it again.
 */
#include "economy/items/PlayerHelper.h"

#include <algorithm>
#include <limits>

#include "economy/items/ItemManager.h"
#include "foundation/clock/DateTimeEx.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameEvent.h"
#include "foundation/core/GameServices.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/data/Constant.h"
#include "foundation/data/LevelNumber.h"
#include "foundation/data/TInitialResources.h"
#include "foundation/save/GradeRecords.h"
#include "foundation/save/PrefKeys.h"
#include "foundation/save/StorageManager.h"
#include "foundation/save/StoragePlayer.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

namespace {

// A cool-down constant in seconds; a missing or broken one means no wait.
int ConstantSeconds(ConstantName name) {
    // A negative constant is raised to 0, and a missing or non-integer one also gives 0.
    const auto value = Constant::Instance().TryGetValue(name);
    return value && value->IsInt() ? std::max(0, value->AsInt()) : 0;
}

}  // namespace

StoragePlayer& PlayerHelper::Data() {
    StorageManager& storage = StorageManager::Instance();
    StoragePlayer& data = storage.LoadData<StoragePlayer>();
    // The restore comes before the old key is looked at, so the comparison below works on the
    // restored level.
    if (storage.TakeDamaged<StoragePlayer>()) RestoreDamaged(data);
    // Progress made before the record existed moves into it once.
    if (data.oldLevelKeyChecked) return data;
    data.oldLevelKeyChecked = true;
    auto& prefs = GameServices::Prefs();
    if (prefs.HasKey(PrefKeys::kOldMaxPassLevel)) {
        const int old = prefs.GetInt(PrefKeys::kOldMaxPassLevel, 0);
        // The higher level wins: with 12 on record, an old 30 raises it to 30 and an old 8 changes
        // nothing.
        if (LevelNumber::Clamp(old) > data.MaxPassLevel) data.SetMaxPassLevel(LevelNumber::Clamp(old));
        prefs.DeleteKey(PrefKeys::kOldMaxPassLevel);
    }
    return data;
}

// Works on the record it is handed and must not go through Data, which is still running when it
// calls this. Earlier play is inferred from the level grades, the level record, the grade total
// and the gift mark; with none of them the record is left untouched.
void PlayerHelper::RestoreDamaged(StoragePlayer& data) {
    auto& prefs = GameServices::Prefs();
    int won = GradeRecords::HighestGraded(prefs);
    // The level record counts only when stored as an integer; otherwise the highest graded level
    // stands alone.
    if (prefs.TypeOf(PrefKeys::kLevelRecord) == platform::PrefType::Int)
        won = std::max(won, LevelNumber::Clamp(prefs.GetInt(PrefKeys::kLevelRecord, 0)));
    const bool gradesAdded = prefs.GetInt(PrefKeys::kTotalRecordGrade, 0) > 0;
    const bool given = prefs.GetInt(PrefKeys::kInitialResourcesGiven, 0) == 1;
    platform::Log& log = GameContext::Engine().GetLog();
    if (won < 1 && !gradesAdded && !given) {
        log.Warning(
            "save: the player record could not be read and nothing else shows earlier play; "
            "starting as a first run");
        return;
    }
    // Every start-up grants the gift before any level, so a won level proves it given too.
    data.FirstEnterGame = false;
    // Without this tag ObtainInitialResources would have to rely on the preference mark alone to
    // hold the gift back.
    data.ObtainInitialResourcesTag = true;
    data.MaxPassLevel = std::max(data.MaxPassLevel, won);
    const bool saved = data.Save();
    // Grades were added up, yet no level says which: the progress itself is gone.
    if (won < 1 && gradesAdded) StorageManager::Instance().NoteLoss(kProgressLostText);
    log.Warningf(
        "save: the player record could not be read; restored a returning player who won up to level {} from "
        "the level records{}; the video counts and cool-downs start afresh{}",
        won, won < 1 && gradesAdded ? " (no level record is readable)" : "",
        saved ? "" : "; the restored record is not saved yet");
}

// The event follows the write, so a listener that asks for the level gets the new one.
void PlayerHelper::SetMaxPassLevel(int level) {
    SetMaxPassLevelNoEvent(level);
    GameEvent::Instance().NotifyEvent(GameEventName::RefreshLevel);
}

void PlayerHelper::SetMaxPassLevelNoEvent(int level) {
    Data().SetMaxPassLevel(LevelNumber::Clamp(level));
}

int PlayerHelper::GetMaxPassLevel() {
    return LevelNumber::Clamp(Data().MaxPassLevel);
}

// Gives the starting items once. Either mark, the tag in the record or the flag in the
// preferences, is enough to stop a second gift, and whichever one is missing is filled in from the
// other.
void PlayerHelper::ObtainInitialResources() {
    StoragePlayer& data = Data();
    auto& prefs = GameServices::Prefs();
    const bool given = prefs.GetInt(PrefKeys::kInitialResourcesGiven, 0) == 1;
    if (data.GetObtainInitialResourcesTag()) {
        // Saves from before the fact was kept on its own learn it here.
        if (!given) prefs.SetInt(PrefKeys::kInitialResourcesGiven, 1);
        return;
    }
    if (given) {
        // The player record was lost or damaged, not the gift.
        data.SetObtainInitialResourcesTag();
        return;
    }
    // Spans the credits and both marks, so they are stored together; a kill between separate
    // writes could leave the items given but unmarked, and the next start would give them again.
    platform::PreferenceStore::Transaction once(prefs);
    // Table order is ID order: the table is keyed by row ID.
    for (const auto& [id, row] : ConfigManager::Instance().LoadConfig<TInitialResources>())
        ItemManager::Instance().Obtain(row.ConnectID, row.Number, PlacementName(Placement::InitialResources));
    data.SetObtainInitialResourcesTag();
    prefs.SetInt(PrefKeys::kInitialResourcesGiven, 1);
}

int PlayerHelper::GetWatchAdsBuyGoldCount() {
    return Data().WatchAdsBuyGold;
}

void PlayerHelper::AddWatchAdsBuyGoldCount() {
    Data().AddWatchAdsBuyGoldCount();
}

void PlayerHelper::ClearWatchAdsBuyGoldCount() {
    Data().ClearWatchAdsBuyGoldCount();
}

// Seconds left until `seconds` have passed since `stamp`, negative once they are over. The sum is
// done in 64 bits and clamped to fit an int. If the clock is set back before the stamp, the result
// exceeds `seconds`.
int PlayerHelper::CoolDown(int64_t stamp, int seconds) {
    const int64_t left = stamp + seconds - DateTimeEx::NowTimeStamp();
    return static_cast<int>(
        std::clamp<int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void PlayerHelper::SetWatchAdsGetGoldStamp() {
    Data().SetWatchAdsObtainGoldStamp(DateTimeEx::NowTimeStamp());
}

int PlayerHelper::GetWatchAdsGetGoldValidTime() {
    return CoolDown(Data().WatchAdsBuyGoldStamp, ConstantSeconds(ConstantName::ADSCoin));
}

// Zero still counts as waiting: with a stamp of 1000 and 60 seconds, 1060 gives 0 and false, 1061
// gives -1 and true.
bool PlayerHelper::IsWatchAdsGetGoldValid() {
    return GetWatchAdsGetGoldValidTime() < 0;
}

void PlayerHelper::SetWatchAdsGetEnergyStamp() {
    Data().SetWatchAdsObtainEnergyStamp(DateTimeEx::NowTimeStamp());
}

int PlayerHelper::GetWatchAdsGetEnergyValidTime() {
    return CoolDown(Data().WatchAdsGetEnergyStamp, ConstantSeconds(ConstantName::ADSEnergys));
}

// Uses the same strict test as the gold cool-down, so the second in which the wait reaches 0 is
// still refused.
bool PlayerHelper::IsWatchAdsGetEnergyValid() {
    return GetWatchAdsGetEnergyValidTime() < 0;
}

}  // namespace carline
