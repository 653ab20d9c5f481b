/*
 * Checks the game's map files one by one. The file names under the asset folder give the level
 * numbers, which are sorted and turned back into resource paths for MapBuilder to load and then
 * validate. The text of each broken map's validation goes to the report ahead of the summary line.
 */
#include "devtools/content/MapContentCheck.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "gameplay/map/MapBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace carline {

namespace {

// The level number of the asset "Map/Map_<digits>.json"; nothing for any
// other name or a number too large to be a level.
std::optional<int> MapNumber(std::string_view file) {
    constexpr std::string_view prefix = "Map/Map_", suffix = ".json";
    // Leaves at least one character between prefix and suffix, so the length taken below cannot
    // drop under zero: "Map/Map_12.json" has 15 characters, less 8 and 5, which leaves "12".
    if (file.size() <= prefix.size() + suffix.size() || !file.starts_with(prefix) || !file.ends_with(suffix))
        return std::nullopt;
    const std::string_view digits = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

}  // namespace

bool ValidateAllMaps(platform::Engine& engine, std::string& report) {
    std::vector<int> numbers;
    for (const std::string& file : engine.Assets().FilesUnder("Map"))
        if (auto number = MapNumber(file)) numbers.push_back(*number);
    // By number, since in text order 10 would come before 2.
    std::sort(numbers.begin(), numbers.end());
    // Finding nothing counts as a failure, or a wrong assets folder would pass.
    if (numbers.empty()) {
        report += "Map: no map files found in " + engine.Assets().Describe() + "\n";
        return false;
    }
    int broken = 0;
    for (int n : numbers) {
        const std::string path = MapBuilder::ResourcePath(n);
        MapValidation validation;
        auto map = MapBuilder::Load(engine.GetResources(), path, validation);
        // A map that loads is judged by Validate alone; one that does not keeps what Load left.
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
