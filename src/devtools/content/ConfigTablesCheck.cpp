/*
 * Checks the game's configuration tables against each other and against the resource files, and
 * writes each finding as a line of text. CheckConfigTables sets up fresh ConfigManager and
 * Constant instances, runs one Checker over the tables and then puts the former engine back.
 * Checker::Run loads the item table first, because the reward checks look items up in it, and goes
 * on after a problem so that one run can report many. The two parse functions at the end turn
 * reward and weight texts into lists and are also used by the checks.
 */
#include "devtools/content/ConfigTablesCheck.h"

#include <set>

#include "economy/items/ItemTypes.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/data/Constant.h"
#include "foundation/data/TConstant.h"
#include "foundation/data/TFunctionUnlock.h"
#include "foundation/data/TInitialResources.h"
#include "foundation/data/TItem.h"
#include "foundation/data/TKeyChest.h"
#include "foundation/data/TKeyChestFirstPrize.h"
#include "foundation/data/TLevelChest.h"
#include "foundation/data/TLevelData.h"
#include "foundation/data/TShop.h"
#include "foundation/data/TStarChest.h"
#include "foundation/data/TTurntable.h"
#include "level_ui/UIHud.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {

// Every ItemID the game names.
constexpr ItemID kAllItems[] = {
    ItemID::Gold,
    ItemID::OwnStar,
    ItemID::TotalStar,
    ItemID::TotalCoin,
    ItemID::TotalUsedCoin,
    ItemID::Key,
    ItemID::Tips,
    ItemID::InfiniteGas,
    ItemID::Helicopter,
    ItemID::Energy,
    ItemID::UnLimitEnergy,
    ItemID::PropBlackHole,
    ItemID::PropUniversalCar,
    ItemID::TotalUsedBlackHole,
    ItemID::TotalusedUniversalCar,
    ItemID::AdvBoostSame,
};
// Highest skin number accepted in a prize of kind 5; each number in use also needs its own car
// icon picture.
constexpr int kSkinCount = 9;

// Serves one run: mOk starts true, turns false at the first problem and is not set back. The
// report is the caller's string and is only added to.
class Checker {
  public:
    Checker(platform::Engine& engine, std::string& report) : mEngine(engine), mReport(report) {}

    // An id of 0 means the table as a whole and leaves the row out. Table "Shop" with id 3 begins
    // the line with "Json/Shop row 3: ", with id 0 just "Json/Shop: ".
    void Problem(const std::string& table, int id, const std::string& text) {
        mReport += "Json/" + table + (id ? " row " + std::to_string(id) : std::string()) + ": " + text + "\n";
        mOk = false;
    }

    // The path is given without its extension; either of the two picture types satisfies the
    // check.
    bool PictureExists(const std::string& path) const {
        return mEngine.GetResources().Resolve(path, {".png", ".jpg"}).has_value();
    }

    // A level's background number picks its fallback picture from the HUD
    // layout's "MapBgs" list; every number in use needs one that exists.
    void MapPictures(const ConfigManager::ConfigMap<TLevelData>& levels) {
        std::vector<std::string> pictures;
        const std::string layout = std::string(UIHud::kLayout) + ".prefab";
        // If the layout cannot be loaded the list stays empty, and the background numbers in use
        // are then reported as having no picture out of 0.
        if (auto json = mEngine.GetResources().LoadJson(layout)) LayoutMapBgs(*json, pictures);
        std::set<int> reported;
        for (const auto& [id, row] : levels) {
            const int n = row.BackgroundNumber;
            // A bad number is reported once, under the first row that uses it, however many levels
            // share it.
            if (reported.count(n)) continue;
            // Numbers count from 1 while the list counts from 0, so this range test must come
            // before pictures[n - 1]. With 4 pictures, number 4 takes pictures[3], while 0 and 5
            // are reported.
            if (n < 1 || n > static_cast<int>(pictures.size())) {
                Problem("LevelData", id,
                        "BackgroundNumber " + std::to_string(n) + " has no picture in " + UIHud::kLayout +
                            " MapBgs (" + std::to_string(pictures.size()) + " pictures)");
                reported.insert(n);
            } else if (!PictureExists(pictures[n - 1])) {
                Problem("LevelData", id,
                        "BackgroundNumber " + std::to_string(n) + ": picture " + pictures[n - 1] +
                            " does not exist");
                reported.insert(n);
            }
        }
    }

    // Walks the layout tree depth first; a node without a "children" array ends its branch. At a
    // node named "MapBgs" it takes the sprites of the Image components of the direct children and
    // goes no deeper there. Their order matters, because the position in the list is what a
    // background number selects. An Image without a sprite adds an empty string and so keeps its
    // place.
    static void LayoutMapBgs(const platform::Json& node, std::vector<std::string>& out) {
        if (!node.is_object()) return;
        const auto children = node.find("children");
        if (children == node.end() || !children->is_array()) return;
        if (node.value("name", "") == "MapBgs") {
            for (const auto& child : *children)
                for (const auto& c : child.value("components", platform::Json::array()))
                    if (c.value("type", "") == "Image") out.push_back(c.value("sprite", ""));
            return;
        }
        for (const auto& child : *children)
            LayoutMapBgs(child, out);
    }

    // The reward text must parse and name items of the item table (counts >= minCount).
    std::optional<std::vector<RewardEntry>> Rewards(const std::string& table, int id,
                                                    const std::string& field, const std::string& text,
                                                    int minCount = 1) {
        // Only a text that cannot be parsed gives nullopt. An unknown item or a low count is
        // reported, but the entries are still returned so that the caller can go on with its own
        // checks. Needs mItems to be set.
        auto rewards = ParseRewardText(text);
        if (!rewards) {
            Problem(table, id, field + " \"" + text + "\" is not a reward text (id|count&id|count...)");
            return std::nullopt;
        }
        for (const auto& r : *rewards) {
            if (!mItems->count(r.id))
                Problem(table, id, field + " names item " + std::to_string(r.id) + ", which has no row");
            if (r.count < minCount)
                Problem(table, id,
                        field + " gives " + std::to_string(r.count) + " of item " + std::to_string(r.id));
        }
        return rewards;
    }

    // Shared by the level and star chests, whose rows differ in the field that holds the
    // threshold; the caller passes that field as a member pointer and its name for the messages.
    template <class Row>
    void Chest(const std::string& table, const std::map<int, Row>& rows, int Row::*threshold,
               const char* name) {
        if (rows.empty()) Problem(table, 0, "has no rows");
        // Starting from 0 makes the first threshold at least 1. Rows come in id order, so
        // thresholds 5, 10, 10 report the third row.
        int previous = 0;
        for (const auto& [id, row] : rows) {
            auto rewards = Rewards(table, id, "Rewards", row.Rewards);
            auto weights = ParseWeightText(row.Probability);
            if (!weights) {
                Problem(table, id, "Probability \"" + row.Probability + "\" is not a weight list (w|w...)");
            } else if (rewards) {
                // Compared only when both texts could be read. Two rewards with the weights
                // 50|30|20 are reported as 2 against 3.
                if (weights->size() != rewards->size())
                    Problem(table, id,
                            "has " + std::to_string(rewards->size()) + " rewards but " +
                                std::to_string(weights->size()) + " weights");
                int total = 0;
                // A negative weight is reported and still added, so 5|-5 yields two problems: the
                // negative weight and the total of 0.
                for (int w : *weights) {
                    if (w < 0) Problem(table, id, "has a negative weight");
                    total += w;
                }
                if (total <= 0) Problem(table, id, "weights add up to nothing");
            }
            // The rewards dialog has places for five.
            if (row.Type > 5)
                Problem(table, id, "Type " + std::to_string(row.Type) + " draws more than 5 rewards");
            // Type is how many rewards are drawn, so it cannot exceed the number listed. This is
            // separate from the limit of five: Type 6 with 4 rewards breaks both rules and is
            // reported twice.
            if (rewards && (row.Type < 1 || row.Type > static_cast<int>(rewards->size())))
                Problem(table, id,
                        "Type " + std::to_string(row.Type) + " is not a number of rewards between 1 and " +
                            std::to_string(rewards->size()));
            if (row.*threshold <= previous)
                Problem(table, id,
                        std::string(name) + " " + std::to_string(row.*threshold) +
                            " does not rise above the row before");
            // Kept even when the row failed, so each row is measured against its direct
            // predecessor: 10, 5, 7 reports only the 5.
            previous = row.*threshold;
        }
    }

    // A prize's effect names an interface effect under "Effect/Prefabs/".
    void PrizeEffect(const std::string& table, int id, const std::string& effect) {
        // An effect is optional; an empty name is no problem.
        if (effect.empty()) return;
        std::string path = "Effect/Prefabs/";
        path += effect;
        if (!mEngine.GetResources().Exists(path)) Problem(table, id, "Effect " + path + " does not exist");
    }

    // Checks a table of weighted prizes. maxType is the highest prize kind the table may use: 6
    // for KeyChest and 5 for KeyChestFirstPrize, so kind 6 is an error in the latter.
    template <class Row>
    void Prizes(const std::string& table, const std::map<int, Row>& rows, int maxType) {
        if (rows.empty()) Problem(table, 0, "has no rows");
        for (const auto& [id, row] : rows) {
            if (row.Weight <= 0) Problem(table, id, "Weight must be positive");
            PrizeEffect(table, id, row.Effect);
            if (row.Type < 1 || row.Type > maxType) {
                Problem(table, id, "Type " + std::to_string(row.Type) + " is not a prize kind");
                // The remaining checks depend on the kind, so a row with an unknown one gets no
                // further.
                continue;
            }
            if (row.Type == 5) {  // a car skin: the id is the skin, not an item
                // Parsed directly and not through Rewards, which would look the skin number up in
                // the item table. Only the first entry is examined.
                auto rewards = ParseRewardText(row.Rewards);
                if (!rewards || rewards->front().id < 1 || rewards->front().id > kSkinCount)
                    Problem(table, id,
                            "Rewards \"" + row.Rewards + "\" does not name a car skin 1-" +
                                std::to_string(kSkinCount));
                else if (!PictureExists("Texture/CarIcon/iconCar" + std::to_string(rewards->front().id)))
                    Problem(table, id, "skin " + std::to_string(rewards->front().id) + " has no car icon");
                // Skin prizes were checked by their car icon, so the item and Image checks below
                // do not apply to them.
                continue;
            }
            // Kind 6 may give a count of 0; for the other kinds the count must be at least 1.
            auto rewards = Rewards(table, id, "Rewards", row.Rewards, row.Type == 6 ? 0 : 1);
            if (!PictureExists("Texture/KeyChestIcon/" + row.Image))
                Problem(table, id, "Image Texture/KeyChestIcon/" + row.Image + " does not exist");
            // Placed after the picture test, so a row with unreadable rewards still has its Image
            // checked.
            if (!rewards) continue;
            const int item = rewards->front().id;
            // Ties each prize kind to the item it may give, judged by the first reward entry. Kind
            // 1 with ItemID::Key is reported, while kind 6 accepts any item.
            const bool fits =
                (row.Type == 1 && item == static_cast<int>(ItemID::Gold)) ||
                (row.Type == 2 && item == static_cast<int>(ItemID::Key)) ||
                (row.Type == 3 &&
                 (item == static_cast<int>(ItemID::Tips) || item == static_cast<int>(ItemID::Helicopter))) ||
                (row.Type == 4 && item == static_cast<int>(ItemID::InfiniteGas)) || row.Type == 6;
            if (!fits)
                Problem(
                    table, id,
                    "prize kind " + std::to_string(row.Type) + " does not fit item " + std::to_string(item));
        }
    }

    bool Run() {
        auto& config = ConfigManager::Instance();
        const auto& items = config.LoadConfig<TItem>();
        // Must be set before the first call that reaches Rewards, which reads the item table
        // through this pointer.
        mItems = &items;
        for (ItemID id : kAllItems) {
            auto it = items.find(static_cast<int>(id));
            if (it == items.end()) {
                // There is no row to point at, so the problem is filed under the table, and the
                // icon and name tests are skipped.
                Problem("Item", 0, "has no row for " + ItemIDName(id));
                continue;
            }
            if (!PictureExists("Item/" + it->second.Icon))
                Problem("Item", it->first, "Icon Item/" + it->second.Icon + " does not exist");
            if (it->second.Name.empty()) Problem("Item", it->first, "has no Name");
        }
        // A missing InfiniteGas row was already reported by the loop above, so here only an
        // existing one is examined.
        if (auto gas = items.find(static_cast<int>(ItemID::InfiniteGas)); gas != items.end()) {
            auto minutes = RewardText::Int(gas->second.Param);
            if (!minutes || *minutes <= 0) Problem("Item", gas->first, "Param must be the minutes per unit");
        }

        // The constants have to be loaded before they are looked up. A name without a value passes
        // here; only a value of 0 or less is reported.
        Constant::Instance().LoadConfig();
        for (const char* name : {"EnergysLimit", "EnergysTime", "UnlimitedEnergyTime", "ADSCoinTime"})
            if (auto value = Constant::Instance().TryGetValue(std::string(name));
                value && value->AsInt() <= 0)
                Problem("Constant", 0, std::string(name) + " must be positive");

        const auto& unlocks = config.LoadConfig<TFunctionUnlock>();
        for (int feature : {1, 5})  // Store and ConsumeEnergy are checked by the game
            if (!unlocks.count(feature))
                Problem("FunctionUnlock", 0, "has no row for feature " + std::to_string(feature));
        for (const auto& [id, row] : unlocks)
            if (row.Unlock < 0) Problem("FunctionUnlock", id, "Unlock must not be negative");

        for (const auto& [id, row] : config.LoadConfig<TInitialResources>()) {
            if (!items.count(row.ConnectID))
                Problem("InitialResources", id,
                        "ConnectID " + std::to_string(row.ConnectID) + " has no item row");
            if (row.Number <= 0) Problem("InitialResources", id, "Number must be positive");
        }

        Chest("LevelChest", config.LoadConfig<TLevelChest>(), &TLevelChest::Level, "Level");
        Chest("StarChest", config.LoadConfig<TStarChest>(), &TStarChest::Star, "Star");
        Prizes("KeyChest", config.LoadConfig<TKeyChest>(), 6);
        Prizes("KeyChestFirstPrize", config.LoadConfig<TKeyChestFirstPrize>(), 5);

        const auto& wheel = config.LoadConfig<TTurntable>();
        if (wheel.size() != 8) Problem("Turntable", 0, "must have one row per slot of the wheel (8)");
        for (const auto& [id, row] : wheel) {
            if (row.Weight <= 0) Problem("Turntable", id, "Weight must be positive");
            PrizeEffect("Turntable", id, row.Effect);
            if (row.Type < 1 || row.Type > 4)
                Problem("Turntable", id, "Type " + std::to_string(row.Type) + " is not a slot kind");
            Rewards("Turntable", id, "Rewards", row.Rewards);
            // Only slot kinds 1 and 3 need a picture under "Shop/"; the Image of the other kinds
            // is not examined.
            if ((row.Type == 1 || row.Type == 3) && !PictureExists("Shop/" + row.Image))
                Problem("Turntable", id, "Image Shop/" + row.Image + " does not exist");
        }

        std::set<std::string> names;
        int energyRows = 0;
        for (const auto& [id, row] : config.LoadConfig<TShop>()) {
            if (row.Type < 1 || row.Type > 4)
                Problem("Shop", id, "Type " + std::to_string(row.Type) + " is not a shop type");
            if (!row.IsMethod(TShopMethod::Gold) && !row.IsMethod(TShopMethod::AD))
                Problem("Shop", id, "Method " + std::to_string(row.Method) + " is not a way to pay");
            // insert tells through its second member whether the name was new, so of two equal
            // names the later row is the one reported.
            if (!names.insert(row.Name).second || row.Name.empty())
                Problem("Shop", id, "Name \"" + row.Name + "\" is empty or not unique");
            auto content = Rewards("Shop", id, "Content", row.Content);
            // The price is read as coins only for rows that can be paid with Gold; for other rows
            // its text is not examined.
            if (row.IsMethod(TShopMethod::Gold)) {
                auto price = RewardText::Int(row.Price);
                if (!price || *price <= 0)
                    Problem("Shop", id, "Price \"" + row.Price + "\" is not a number of coins");
            }
            if (!PictureExists("Shop/" + row.Image))
                Problem("Shop", id, "Image Shop/" + row.Image + " does not exist");
            if (row.Prefab.empty()) Problem("Shop", id, "has no Prefab");
            // Energy offers take their prefabs from a folder of their own and may contain nothing
            // but Energy and UnLimitEnergy. The other shop types use the ShopItem folder and may
            // give any item that has a row.
            if (row.IsType(TShopType::EnergyShop)) {
                ++energyRows;
                if (!mEngine.GetResources().Resolve("Prefabs/UI/EnergyShopItem/" + row.Prefab,
                                                    {".prefab.json"}))
                    Problem("Shop", id, "Prefab Prefabs/UI/EnergyShopItem/" + row.Prefab + " does not exist");
                if (content)
                    for (const auto& r : *content)
                        if (r.id != static_cast<int>(ItemID::Energy) &&
                            r.id != static_cast<int>(ItemID::UnLimitEnergy))
                            Problem("Shop", id, "energy offer gives item " + std::to_string(r.id));
            } else if (!row.Prefab.empty() && !mEngine.GetResources().Resolve(
                                                  "Prefabs/UI/ShopItem/" + row.Prefab, {".prefab.json"})) {
                Problem("Shop", id, "Prefab Prefabs/UI/ShopItem/" + row.Prefab + " does not exist");
            }
        }
        if (energyRows == 0) Problem("Shop", 0, "has no energy offers");

        MapPictures(config.LoadConfig<TLevelData>());
        // Load errors are collected last, after the final table has been loaded, so that they
        // cover all the tables read above. They are copied as they are, without the prefix that
        // Problem adds.
        for (const auto& [table, error] : config.LoadErrors()) {
            mReport += error + "\n";
            mOk = false;
        }
        return mOk;
    }

  private:
    platform::Engine& mEngine;
    std::string& mReport;
    // Points into the table held by the ConfigManager, so that instance must not be reset while
    // the checker runs.
    const std::map<int, TItem>* mItems = nullptr;
    bool mOk = true;
};

}  // namespace

// Splits at '&' and reads each part as id|count: "1|100&6|2" gives two entries, item 1 with 100
// and item 6 with 2. It is all or nothing, since one bad part rejects the text, and an empty text
// is rejected too.
std::optional<std::vector<RewardEntry>> ParseRewardText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<RewardEntry> entries;
    for (std::string_view part : RewardText::Split(text, '&')) {
        auto entry = RewardText::Entry(part);
        if (!entry) return std::nullopt;
        entries.push_back(*entry);
    }
    return entries;
}

// Reads numbers separated by '|', so "50|30|20" gives 50, 30 and 20; a part that is not a number
// rejects the list. Signs and totals are judged by the caller.
std::optional<std::vector<int>> ParseWeightText(std::string_view text) {
    std::vector<int> weights;
    for (std::string_view part : RewardText::Split(text, '|')) {
        auto w = RewardText::Int(part);
        if (!w) return std::nullopt;
        weights.push_back(*w);
    }
    return weights;
}

// Returns true only when no problem was found; the findings are appended to report, which is not
// cleared first. The optional source supplies the table texts in place of the usual ones for this
// run.
bool CheckConfigTables(platform::Engine& engine, std::string& report, ConfigManager::TextSource source) {
    // The check runs on fresh caches so that it sees the files as they are now.
    platform::Engine* previous = GameContext::TryEngine();
    GameContext::Set(&engine);
    ConfigManager::ResetInstance();
    Constant::ResetInstance();
    // The source goes to the new instance, so it has to be set after the reset and before Run
    // loads the first table.
    if (source) ConfigManager::Instance().SetTextSource(std::move(source));
    const bool ok = Checker(engine, report).Run();
    // Drops what the check loaded, so later users build their tables anew and do not see texts
    // from the source. The previous engine is put back last and may be null if none was set.
    ConfigManager::ResetInstance();
    Constant::ResetInstance();
    GameContext::Set(previous);
    return ok;
}

}  // namespace carline
