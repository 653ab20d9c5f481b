/*
 * Decides whether a feature is open by comparing the highest passed level with the Unlock value in
 * the feature's row. A helper loads the table once when it is built and becomes the live one,
 * replacing an earlier helper in that role. The static query goes through the live helper and
 * otherwise looks the row up itself. Progress is asked for on each query, so answers follow it
 * without a reload.
 */
#include "economy/items/FunctionHelper.h"

#include "economy/items/PlayerHelper.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/ConfigManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace carline {

// A value that matches no enumerator, as a cast from a row ID can produce, passes the switch and
// gives "unknown".
const char* FunctionNameText(FunctionName name) {
    switch (name) {
        case FunctionName::Store:
            return "Store";
        case FunctionName::LevelComboReward:
            return "LevelComboReward";
        case FunctionName::HelpfulProps:
            return "HelpfulProps";
        case FunctionName::ConsumeEnergy:
            return "ConsumeEnergy";
        case FunctionName::PropHorizontal:
            return "PropHorizontal";
        case FunctionName::PropVertical:
            return "PropVertical";
        case FunctionName::PropBomb:
            return "PropBomb";
        case FunctionName::PropUniversal:
            return "PropUniversal";
        case FunctionName::BoostHorizontal:
            return "BoostHorizontal";
        case FunctionName::BoostVertical:
            return "BoostVertical";
        case FunctionName::BoostBomb:
            return "BoostBomb";
        case FunctionName::BoostUniversal:
            return "BoostUniversal";
        case FunctionName::AdvBoostSame:
            return "AdvBoostSame";
        case FunctionName::Novice_Bundle:
            return "Novice_Bundle";
    }
    return "unknown";
}

FunctionHelper::FunctionHelper() : configs(ConfigManager::Instance().LoadConfig<TFunctionUnlock>()) {
    sLive = this;
}

FunctionHelper::~FunctionHelper() {
    // A newer helper may hold the slot by now, and the end of an older one must not clear it.
    if (sLive == this) sLive = nullptr;
}

const TFunctionUnlock* FunctionHelper::Row(FunctionName functionName) const {
    auto it = configs.find(int(functionName));
    if (it != configs.end()) return &it->second;
    // The lookup itself needs no engine; without one only the log line is lost.
    if (platform::Engine* engine = GameContext::TryEngine())
        engine->GetLog().Errorf("unlocks: Json/FunctionUnlock has no row {} ({}); it stays locked",
                                int(functionName), FunctionNameText(functionName));
    return nullptr;
}

bool FunctionHelper::IsUnLock(FunctionName functionName) const {
    const TFunctionUnlock* row = Row(functionName);
    // A level equal to Unlock is enough: a row with Unlock 5 opens at passed level 5 and is closed
    // at 4.
    return row && PlayerHelper::GetMaxPassLevel() >= row->Unlock;
}

int FunctionHelper::GetUnLockValue(FunctionName functionName) const {
    const TFunctionUnlock* row = Row(functionName);
    return row ? row->Unlock : -1;
}

std::vector<FunctionName> FunctionHelper::UnlockedFunctions() const {
    std::vector<FunctionName> open;
    const int level = PlayerHelper::GetMaxPassLevel();
    // The map is sorted by row ID, which gives the result its order. The IDs are cast unchecked,
    // so a row without an enumerator is returned as well.
    for (const auto& [id, row] : configs)
        if (level >= row.Unlock) open.push_back(FunctionName(id));
    return open;
}

bool FunctionHelper::IsFunctionUnLock(FunctionName functionName) {
    if (const FunctionHelper* live = sLive) return live->IsUnLock(functionName);
    // A missing row keeps the feature locked here too, though this path adds no log line of its
    // own.
    const TFunctionUnlock* row = ConfigManager::Instance().FindConfig<TFunctionUnlock>(int(functionName));
    return row && PlayerHelper::GetMaxPassLevel() >= row->Unlock;
}

}  // namespace carline
