#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/items/ItemInfo.h"
#include "economy/items/ItemTypes.h"
#include "economy/items/RandomWeight.h"
#include "foundation/core/Singleton.h"
#include "foundation/data/TItem.h"
#include "services/AdType.h"

namespace carline {

class StorageItem;
struct TLevelChest;
struct TStarChest;

// The ledger of what the player owns. Every gain goes through Obtain and
// every spending through Cost, with a placement saying where and why; each
// is logged, announced on the bus (RefreshItem, then OnItemChange with the
// change) and reported to analytics. Coins and stars keep running totals;
// energy, unlimited energy and infinite fuel are handed to their owners
// instead of being counted. Only items with a row in the item table exist:
// anything else is ignored without a trace. Counts live in StorageItem and
// are saved on every change; a stored record that could not be read is
// rebuilt on load (ItemRecordRepair).
class ItemManager : public Singleton<ItemManager> {
  public:
    using ItemInfo = carline::ItemInfo;

    template <class T>
    struct RandomReward : RandomWeight::RandomItem {
        RandomReward() = default;
        RandomReward(T param, int weight) : Param(std::move(param)) { initWeight = weight; }
        T Param{};
    };

    ItemManager() = default;

    // Loads the item table and the item record.
    void Init();

    bool CheckItemValid(int id);
    // The row of id, or the coin row when id has none.
    TItem LoadItemConfig(int id);

    int GetNum(int id);
    int GetNum(ItemID id) { return GetNum(int(id)); }
    bool IsEnough(int id, int needNum) { return GetNum(id) >= needNum; }
    bool IsEnough(ItemID id, int needNum) { return GetNum(id) >= needNum; }

    void Obtain(int itemID, int num, const std::string& placement);
    void Obtain(ItemID itemID, int num, Placement placement) {
        Obtain(int(itemID), num, PlacementName(placement));
    }
    void Obtain(ItemID itemID, int num, const std::string& placement) { Obtain(int(itemID), num, placement); }
    // The caller checks IsEnough first; more than owned leaves 0.
    void Cost(int itemID, int num, const std::string& placement);
    void Cost(ItemID itemID, int num, Placement placement) {
        Cost(int(itemID), num, PlacementName(placement));
    }
    void Cost(ItemID itemID, int num, const std::string& placement) { Cost(int(itemID), num, placement); }

    // "id|count&id|count..." in order. Bad entries are logged and left out.
    std::vector<ItemInfo> ParseRewards(const std::string& rewards);
    // Draws `Type` rewards of a chest row by the weights of its Probability.
    std::vector<ItemInfo> ParseChestReward(const TStarChest& chestConfig);
    std::vector<ItemInfo> ParseChestReward(const TLevelChest& chestConfig);

    // Credits the rewards in one store commit unless `justShow`, announcing
    // them first (RewardsArriving) for the rewards dialog, which runs
    // `closeCallback` when it closes. Only the first RewardsNotice::kMaxRewards
    // are given. Where no dialog opens the rewards are credited all the same
    // and the callback runs straight away.
    void ShowRewardsDialog(const std::vector<ItemInfo>& rewards, const std::string& placement, AdType adType,
                           bool justShow, std::function<void()> closeCallback = {});
    void ShowRewardsDialog(const std::string& rewards, const std::string& placement, AdType adType,
                           bool justShow, std::function<void()> closeCallback = {});
    void ShowRewardsDialog(const std::vector<ItemInfo>& rewards, Placement placement, AdType adType,
                           bool justShow, std::function<void()> closeCallback = {}) {
        ShowRewardsDialog(rewards, PlacementName(placement), adType, justShow, std::move(closeCallback));
    }
    void ShowRewardsDialog(const std::string& rewards, Placement placement, AdType adType, bool justShow,
                           std::function<void()> closeCallback = {}) {
        ShowRewardsDialog(rewards, PlacementName(placement), adType, justShow, std::move(closeCallback));
    }

    // Like ShowRewardsDialog, for rewards the player pays for: `claim` (the
    // coins, key or stars spent, the chest marked claimed) runs in the same
    // store commit as the credit, so a kill leaves both or neither.
    void ClaimRewards(const std::vector<ItemInfo>& rewards, const std::string& placement, AdType adType,
                      const std::function<void()>& claim, std::function<void()> closeCallback = {});
    void ClaimRewards(const std::vector<ItemInfo>& rewards, Placement placement, AdType adType,
                      const std::function<void()>& claim, std::function<void()> closeCallback = {}) {
        ClaimRewards(rewards, PlacementName(placement), adType, claim, std::move(closeCallback));
    }

    // Credits every reward in one store commit, without a dialog (a doubling
    // the player earned in one).
    void Grant(const std::vector<ItemInfo>& rewards, const std::string& placement);

    // Sets a count directly, saved (tests and the automation's set-up).
    void SetNum(ItemID id, int num);
    // Owned counts of the table's items, by id.
    std::map<int, int> OwnedCounts();

    std::map<int, TItem> config;

  private:
    StorageItem& LocalData();
    void EnsureConfig();
    void ObtainSpecialItem(int itemID, int num, const std::string& placement);
    void CostSpecialItem(int itemID, int num, const std::string& placement);
    void Announce(int itemID, int change);
    void OpenRewards(const std::vector<ItemInfo>& rewards, const std::string& placement, AdType adType,
                     bool justShow, const std::function<void()>& claim, std::function<void()> closeCallback);
    std::vector<ItemInfo> DrawChest(const std::string& rewards, const std::string& probability, int type);

    bool mConfigLoaded = false;
};

}  // namespace carline
