/*
 * Keeps the ledger of owned items: a gain or a spending changes the stored record, then goes out
 * on the event bus and to analytics. Obtain and Cost apply the rules for special items inside a
 * preference transaction and announce after closing it. Reward texts are parsed or drawn into
 * ItemInfo lists, and OpenRewards announces such a list before Grant credits it through Obtain.
 * The item table is loaded on first need, and the record is reached through LocalData, which has a
 * damaged one repaired first.
 */
#include "economy/items/ItemManager.h"

#include <algorithm>
#include <string_view>

#include "economy/energy/EnergyHelper.h"
#include "economy/items/InfiniteFuel.h"
#include "economy/items/ItemRecordRepair.h"
#include "economy/items/RewardText.h"
#include "economy/items/RewardsNotice.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameEvent.h"
#include "foundation/core/GameServices.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/data/Constant.h"
#include "foundation/data/TLevelChest.h"
#include "foundation/data/TStarChest.h"
#include "foundation/save/StorageItem.h"
#include "foundation/save/StorageManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/ZoLogEvent.h"

namespace carline {

namespace {

platform::Log& GameLog() {
    return GameContext::Engine().GetLog();
}

// Analytics user property of the item ledger (event analytics only).
void SetUserProperty(const char* key, int value) {
    ZoTrack::SetUserProperty(key, value, ZoTrack::TK);
}

}  // namespace

// Clearing the flag forces a fresh read of the table, and fetching the record here brings a needed
// repair forward to this point.
void ItemManager::Init() {
    mConfigLoaded = false;
    EnsureConfig();
    LocalData();
}

void ItemManager::EnsureConfig() {
    if (mConfigLoaded) return;
    config = ConfigManager::Instance().LoadConfig<TItem>();
    mConfigLoaded = true;
}

StorageItem& ItemManager::LocalData() {
    StorageManager& storage = StorageManager::Instance();
    StorageItem& data = storage.LoadData<StorageItem>();
    if (storage.TakeDamaged<StorageItem>()) ItemRecordRepair::Repair(data);
    return data;
}

// The check also writes: a known item without an entry gets one with count 0. An id that the table
// lacks is refused and nothing is stored for it.
bool ItemManager::CheckItemValid(int id) {
    EnsureConfig();
    if (!config.count(id)) return false;
    StorageItem& data = LocalData();
    if (!data.dicOwnItems.count(id)) data.AddItem(id, 0);
    return true;
}

TItem ItemManager::LoadItemConfig(int id) {
    EnsureConfig();
    // Falls back from the id's own row to the gold row, and to an empty default when the table has
    // no gold either.
    if (auto it = config.find(id); it != config.end()) return it->second;
    if (auto it = config.find(int(ItemID::Gold)); it != config.end()) return it->second;
    return TItem{};
}

int ItemManager::GetNum(int id) {
    return CheckItemValid(id) ? LocalData().GetItem(id) : 0;
}

void ItemManager::Obtain(int itemID, int num, const std::string& placement) {
    // An unknown id stops here, before any log line, credit, event or analytics.
    if (!CheckItemValid(itemID)) return;
    GameLog().Infof("items: gained {0} by {1}: {2} + {3}", ItemIDName(ItemID(itemID)), placement,
                    GetNum(itemID), num);
    {
        // A gain and the totals it feeds land in one store commit.
        platform::PreferenceStore::Transaction ledger(GameServices::Prefs());
        ObtainSpecialItem(itemID, num, placement);
    }
    // Comes after the block, so a listener that rereads the count finds the credit made. The event
    // carries num as it was requested.
    Announce(itemID, num);
    ZoLogEvent::TrackItemGet(LoadItemConfig(itemID).Name, num, placement);
}

void ItemManager::ObtainSpecialItem(int itemID, int num, const std::string& placement) {
    StorageItem& data = LocalData();
    switch (ItemID(itemID)) {
        case ItemID::Gold:
            // The running total is fed by a complete Obtain of its own, with its own event and
            // analytics. A gain of 50 gold thus raises TotalCoin by 50 first and then the gold
            // itself. Stars do the same with TotalStar.
            Obtain(ItemID::TotalCoin, num, placement);
            data.AddItem(itemID, num);
            SetUserProperty("MaxCoin", data.GetItem(itemID));
            SetUserProperty("NowCoin", data.GetItem(itemID));
            break;
        case ItemID::OwnStar:
            Obtain(ItemID::TotalStar, num, placement);
            data.AddItem(itemID, num);
            SetUserProperty("MaxStar", data.GetItem(itemID));
            break;
        // The count held before the gain decides: with 2 keys one more makes 3, and the next gain
        // is dropped.
        case ItemID::Key:
            // The key chest opens at three; keys beyond a full set are not kept.
            if (data.GetItem(itemID) <= 2) data.AddItem(itemID, num);
            break;
        case ItemID::InfiniteGas: {
            double minutes = 0.0;
            const std::string& param = LoadItemConfig(itemID).Param;
            auto [ptr, ec] = std::from_chars(param.data(), param.data() + param.size(), minutes);
            // The whole of Param must read as a number that is not negative; empty text or
            // trailing characters are logged and count as 0 minutes.
            if (ec != std::errc() || ptr != param.data() + param.size() || minutes < 0.0) {
                GameLog().Errorf("items: item {} has no minutes of fuel in Param \"{}\"", itemID, param);
                minutes = 0.0;
            }
            // Minutes become seconds here: 3 units of 30 minutes pass on 3 * 30 * 60 = 5400. The
            // fuel goes to the receiver and is not added to the item record.
            if (!InfiniteFuel::ObtainInfiniteTiming(int(num * minutes * 60.0)))
                GameLog().Errorf("items: no fuel manager took {} minutes of unlimited fuel", num * minutes);
            break;
        }
        case ItemID::Energy:
            EnergyHelper::AddEnergyByObtain(num);
            break;
        case ItemID::UnLimitEnergy:
            // The count is widened first, so the product is not formed in int.
            EnergyHelper::StartUnLimit(int64_t(num) *
                                       Constant::Instance().GetValue(ConstantName::UnlimitedEnergyTime));
            break;
        default:
            data.AddItem(itemID, num);
            break;
    }
}

void ItemManager::Cost(int itemID, int num, const std::string& placement) {
    if (!CheckItemValid(itemID)) return;
    GameLog().Infof("items: spent {0} by {1}: {2} - {3}", ItemIDName(ItemID(itemID)), placement,
                    GetNum(itemID), num);
    {
        // The spending and the used-coin total it may feed belong to one commit.
        platform::PreferenceStore::Transaction ledger(GameServices::Prefs());
        CostSpecialItem(itemID, num, placement);
    }
    Announce(itemID, -num);
    ZoLogEvent::TrackItemUse(LoadItemConfig(itemID).Name, num, placement);
}

void ItemManager::CostSpecialItem(int itemID, int num, const std::string& placement) {
    StorageItem& data = LocalData();
    if (ItemID(itemID) == ItemID::Gold) {
        // Spent gold is first added to the used-coin total. That is a gain of its own, so its
        // event goes out before the one for this spending.
        Obtain(ItemID::TotalUsedCoin, num, placement);
        data.SubItem(itemID, num);
        SetUserProperty("ConsumeCoin", data.GetItem(itemID));
        SetUserProperty("NowCoin", data.GetItem(itemID));
        return;
    }
    data.SubItem(itemID, num);
}

void ItemManager::Announce(int itemID, int change) {
    GameEvent& bus = GameEvent::Instance();
    // RefreshItem carries nothing and suits listeners that reread counts, such as the home
    // screen's coin text; OnItemChange names the item and the signed change.
    bus.NotifyEvent(GameEventName::RefreshItem);
    bus.NotifyEvent(GameEventName::OnItemChange, ItemInfo(itemID, change));
}

std::vector<ItemInfo> ItemManager::ParseRewards(const std::string& rewards) {
    std::vector<ItemInfo> items;
    if (rewards.empty()) {
        GameLog().Error("items: empty reward text");
        return items;
    }
    // Entries are separated by & and each holds id|count, so "1|50&3|2" gives two items. A
    // malformed entry is skipped and the others keep their order.
    for (std::string_view entry : RewardText::Split(rewards, '&')) {
        if (auto parsed = RewardText::Entry(entry))
            items.emplace_back(parsed->id, parsed->count);
        else
            GameLog().Errorf("items: reward entry \"{}\" of \"{}\" is not id|count; left out", entry,
                             rewards);
    }
    return items;
}

std::vector<ItemInfo> ItemManager::ParseChestReward(const TStarChest& chestConfig) {
    return DrawChest(chestConfig.Rewards, chestConfig.Probability, chestConfig.Type);
}

std::vector<ItemInfo> ItemManager::ParseChestReward(const TLevelChest& chestConfig) {
    return DrawChest(chestConfig.Rewards, chestConfig.Probability, chestConfig.Type);
}

// Pairs rewards with weights by position, lets RandomWeight order the pool and gives the first
// entries of that order. The type argument is the number of rewards to give, so type 2 with three
// listed rewards gives two.
std::vector<ItemInfo> ItemManager::DrawChest(const std::string& rewards, const std::string& probability,
                                             int type) {
    const auto entries = RewardText::Split(rewards, '&');
    const auto weights = RewardText::Split(probability, '|');
    if (weights.size() < entries.size())
        GameLog().Errorf("items: chest \"{}\" has {} weights for {} rewards; the rest weigh 0", rewards,
                         weights.size(), entries.size());
    std::vector<RandomReward<std::string>> pool;
    for (size_t i = 0; i < entries.size(); ++i) {
        int weight = 0;
        if (i < weights.size()) {
            if (auto parsed = RewardText::Int(weights[i]))
                weight = *parsed;
            else
                GameLog().Errorf("items: chest weight \"{}\" of \"{}\" is not a number; it weighs 0",
                                 weights[i], probability);
        }
        // The entry stays text until it is drawn, so a malformed one is logged only when picked,
        // and the result is then one shorter.
        pool.emplace_back(std::string(entries[i]), weight);
    }
    if (type > int(pool.size()) || type < 0) {
        GameLog().Errorf("items: chest \"{}\" gives {} rewards but lists {}", rewards, type, pool.size());
        // The loop below indexes the ordered list up to type, so the limit keeps it in range: 5
        // with three entries becomes 3, and -1 becomes 0.
        type = std::clamp(type, 0, int(pool.size()));
    }
    std::vector<ItemInfo> drawn;
    const auto shuffled = RandomWeight::GetRandomList(pool);
    for (int i = 0; i < type; ++i) {
        if (auto parsed = RewardText::Entry(shuffled[i].Param))
            drawn.emplace_back(parsed->id, parsed->count);
        else
            GameLog().Errorf("items: chest reward \"{}\" is not id|count; left out", shuffled[i].Param);
    }
    return drawn;
}

void ItemManager::ShowRewardsDialog(const std::vector<ItemInfo>& rewards, const std::string& placement,
                                    AdType adType, bool justShow, std::function<void()> closeCallback) {
    OpenRewards(rewards, placement, adType, justShow, {}, std::move(closeCallback));
}

void ItemManager::ClaimRewards(const std::vector<ItemInfo>& rewards, const std::string& placement,
                               AdType adType, const std::function<void()>& claim,
                               std::function<void()> closeCallback) {
    // Passing false for justShow means the rewards are credited, in the same transaction as the
    // claim.
    OpenRewards(rewards, placement, adType, false, claim, std::move(closeCallback));
}

void ItemManager::OpenRewards(const std::vector<ItemInfo>& rewards, const std::string& placement,
                              AdType adType, bool justShow, const std::function<void()>& claim,
                              std::function<void()> closeCallback) {
    GameLog().Infof("items: {} rewards by {} ({}){}", rewards.size(), placement, ToString(adType),
                    justShow ? ", shown only" : "");
    std::vector<ItemInfo> given = rewards;
    // Cut before the notice is built, so the list announced and the list credited are the same.
    if (int(given.size()) > RewardsNotice::kMaxRewards) {
        GameLog().Errorf("items: {} rewards by {}; only the first {} fit and are given", given.size(),
                         placement, RewardsNotice::kMaxRewards);
        given.resize(RewardsNotice::kMaxRewards);
    }
    const RewardsNotice notice(given, placement, adType, justShow, std::move(closeCallback));
    // Announced before the credit: the dialog holds the coins it will fly, so
    // the home counter does not run ahead of them.
    GameEvent::Instance().NotifyEvent(GameEventName::RewardsArriving, notice);
    {
        // What was paid and what it bought land in one commit.
        platform::PreferenceStore::Transaction together(GameServices::Prefs());
        if (claim) claim();
        if (!justShow) Grant(given, placement);
    }
    // If the dialog took the callback during the announcement, nothing is left to run here.
    // Otherwise it runs now, after the claim and the credit.
    if (auto close = notice.TakeClose()) close();
}

void ItemManager::Grant(const std::vector<ItemInfo>& rewards, const std::string& placement) {
    // Holds the credits of the whole list together, also for a caller that has no transaction
    // open.
    platform::PreferenceStore::Transaction together(GameServices::Prefs());
    for (const ItemInfo& item : rewards)
        Obtain(item.ID, item.Count, placement);
}

void ItemManager::ShowRewardsDialog(const std::string& rewards, const std::string& placement, AdType adType,
                                    bool justShow, std::function<void()> closeCallback) {
    // Empty or wholly malformed text still goes on as an empty list, so it is announced and the
    // close callback is still handed on.
    ShowRewardsDialog(ParseRewards(rewards), placement, adType, justShow, std::move(closeCallback));
}

// Sets the count directly, without an event, analytics or running totals, so displays are not told
// to refresh. A negative number is stored as 0, and the direct write to the map is why Save is
// called here.
void ItemManager::SetNum(ItemID id, int num) {
    if (!CheckItemValid(int(id))) return;
    StorageItem& data = LocalData();
    data.dicOwnItems[int(id)] = std::max(num, 0);
    data.Save();
}

// Walks the table, not the record: a row never owned appears as 0, and an owned id without a row
// is left out. Unlike GetNum, it adds no entries to the record.
std::map<int, int> ItemManager::OwnedCounts() {
    EnsureConfig();
    const auto& owned = LocalData().dicOwnItems;
    std::map<int, int> counts;
    for (const auto& [id, row] : config) {
        auto it = owned.find(id);
        counts[id] = it == owned.end() ? 0 : it->second;
    }
    return counts;
}

}  // namespace carline
