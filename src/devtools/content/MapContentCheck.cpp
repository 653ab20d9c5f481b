/*
 * Finds the numbered map files by listing the folder, so maps beyond the game's level count are
 * checked too. Each is loaded and, if that works, validated against the map rules; finding no map
 * at all counts as a failure.
 */
#include "devtools/content/MapContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "gameplay/MapBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace carline {

bool ValidateAllMaps(platform::Engine& engine, std::string& report) {
    namespace fs = std::filesystem;
    const fs::path dir = engine.GetResources().Root() / "Map";
    std::vector<int> numbers;
    std::error_code ec;
    const std::regex name(R"(Map_(\d+)\.json)");
    if (fs::is_directory(dir, ec)) {
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            std::smatch m;
            const std::string file = entry.path().filename().string();
            // The whole name must match: "Map_12.json" yields 12, while "Map_12.json.bak" is
            // passed over.
            if (std::regex_match(file, m, name)) numbers.push_back(std::stoi(m[1].str()));
        }
    }
    // Sorted as numbers, so map 2 is reported before map 10.
    std::sort(numbers.begin(), numbers.end());
    if (numbers.empty()) {
        report += "Map: no map files found under " + dir.string() + "\n";
        return false;
    }
    int broken = 0;
    for (int n : numbers) {
        const std::string path = MapBuilder::ResourcePath(n);
        MapValidation validation;
        auto map = MapBuilder::Load(engine.GetResources(), path, validation);
        // When loading fails, the problems noted by Load stay in place and are the ones reported.
        if (map) validation = MapBuilder::Validate(*map, path);
        if (!validation.Ok()) {
            ++broken;
            report += validation.Text();
        }
    }
    report += "maps: " + std::to_string(numbers.size()) + " checked, " + std::to_string(broken) + " broken\n";
    return broken == 0;
}

}  // namespace carline
