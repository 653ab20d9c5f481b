/*
 * Looks for the files the game needs, starting from their names and not from the folder, so one
 * that is absent altogether is noticed. Check walks the level numbers, then the required layouts,
 * and fails when one of either is missing; optional layouts are only counted for the summary.
 */
#include "devtools/content/ReferencedContentCheck.h"

#include "gameplay/map/MapBuilder.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace carline {

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string>& ReferencedContent::RequiredLayouts() {
    static const std::vector<std::string> layouts{
        "Loading",       "StartupError", "Home",         "Game",           "UIHud",
        "VictoryDialog", "GasDialog",    "EnergyDialog", "EnergyCpt",      "UITransition",
        "Toast",         "ShopDialog",   "GarageDialog", "CarEquipDialog",
    };
    return layouts;
}

const std::vector<std::string>& ReferencedContent::OptionalLayouts() {
    static const std::vector<std::string> layouts{"PauseDialog", "KeyChestDialog"};
    return layouts;
}

bool ReferencedContent::Check(platform::Engine& engine, std::string& report) {
    platform::Resources& resources = engine.GetResources();
    int missing = 0;
    for (int level = 1; level <= GameGlobal::LevelCount; ++level) {
        const std::string path = MapBuilder::ResourcePath(level);
        // ValidateAllMaps sees just the files that exist, so a gap in the level sequence, say 7
        // between 6 and 8, comes to light here.
        if (resources.Resolve(path, {".json"})) continue;
        ++missing;
        report +=
            path + ": file: level " + std::to_string(level) + " plays this map, but the file is missing\n";
    }
    for (const std::string& name : RequiredLayouts()) {
        const std::string path = "Prefabs/UI/" + name;
        if (resources.Exists(path)) continue;
        ++missing;
        report += path + ": file: the game opens this layout, but the file is missing\n";
    }
    // Kept apart from the missing count, so an absent optional layout does not turn the result to
    // false.
    int standIns = 0;
    for (const std::string& name : OptionalLayouts())
        if (!resources.Exists("Prefabs/UI/" + name)) ++standIns;
    report += "referenced content: " + std::to_string(GameGlobal::LevelCount) + " level maps and " +
              std::to_string(RequiredLayouts().size()) + " layouts looked for, " + std::to_string(missing) +
              " missing";
    if (standIns > 0) report += ", " + std::to_string(standIns) + " optional layouts not built yet";
    report += "\n";
    return missing == 0;
}

}  // namespace carline
