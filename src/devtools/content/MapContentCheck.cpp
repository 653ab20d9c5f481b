#include "devtools/content/MapContentCheck.h"

#include <algorithm>
#include <regex>

#include "gameplay/MapBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace carline {

bool ValidateAllMaps(platform::Engine& engine, std::string& report) {
    std::vector<int> numbers;
    const std::regex name(R"(Map/Map_(\d+)\.json)");
    for (const std::string& file : engine.Assets().FilesUnder("Map")) {
        std::smatch m;
        if (std::regex_match(file, m, name)) numbers.push_back(std::stoi(m[1].str()));
    }
    std::sort(numbers.begin(), numbers.end());
    if (numbers.empty()) {
        report += "Map: no map files found in " + engine.Assets().Describe() + "\n";
        return false;
    }
    int broken = 0;
    for (int n : numbers) {
        const std::string path = MapBuilder::ResourcePath(n);
        MapValidation validation;
        auto map = MapBuilder::Load(engine.GetResources(), path, validation);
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
