/*
 * Turns the rows cached by ConfigManager into a name to value map and answers lookups from it.
 * LoadConfig converts and checks the rows, reports broken ones under the table's name, and
 * replaces the old map only once the new one is built. Until it has run the map is empty, so
 * GetValue gives empty values. The ConstantName overloads turn the enumerator into its text and go
 * through the string ones.
 */
#include "foundation/data/Constant.h"

#include <charconv>

#include "foundation/core/GameContext.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/data/TConstant.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {

// A whole decimal integer with an optional sign; surrounding blanks are allowed.
std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end != begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    // from_chars accepts a minus sign but no plus, so the plus is stepped over first.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // ptr stops at the first character that is not part of the number, so "12a" and "1.5" are
    // refused; 3000000000 sets ec because it does not fit an int.
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

}  // namespace

bool Constant::Init() {
    return LoadConfig();
}

bool Constant::LoadConfig() {
    auto& config = ConfigManager::Instance();
    const std::string table = ConfigManager::kConstantTable;
    const auto& rows = config.LoadConfig<TConstant>();
    // Taken before the loop files its own reports under the same table name, which LoadError could
    // not tell from a failed read.
    const bool loaded = !config.LoadError(table).has_value();
    bool ok = loaded;
    std::map<std::string, ConstantValue> values;
    for (const auto& [id, row] : rows) {
        if (row.Type != 0 && row.Type != 1 && row.Type != 2) continue;
        // Rows come in ID order, so the lowest ID wins. A row with an unreadable number never
        // entered the map, so a later row can still define that name.
        if (values.count(row.Name)) {
            config.ReportLoadError(table, "table Json/Constant: constant " + row.Name +
                                              " is defined twice (row " + std::to_string(id) + ")");
            ok = false;
            continue;
        }
        if (row.Type == 2) {
            values.emplace(row.Name, ConstantValue(row.Param));
        } else if (auto number = ParseDecimal(row.Param)) {
            values.emplace(row.Name, ConstantValue(*number));
        } else {
            config.ReportLoadError(table, "table Json/Constant: constant " + row.Name + " has Param \"" +
                                              row.Param + "\", which is not a whole number");
            ok = false;
        }
    }
    // An unreadable table is served empty and already reported; checking it would also list every
    // name as missing.
    if (loaded) {
        std::string missing;
        for (const auto& [value, name] : kConstantNames)
            if (!values.count(std::string(name))) (missing += missing.empty() ? "" : ", ") += name;
        if (!missing.empty()) {
            config.ReportLoadError(table, "table Json/Constant lacks the constants " + missing);
            ok = false;
        }
    }
    allConstantValue = std::move(values);
    // Lets GetValue log a missing name once more after a reload.
    mReportedMissing.clear();
    return ok;
}

ConstantValue Constant::GetValue(ConstantName constantName) {
    return GetValue(std::string(ConstantNameText(constantName)));
}

ConstantValue Constant::GetValue(const std::string& key) {
    if (auto value = TryGetValue(key)) return *value;
    // insert reports true only for a new key, so a lookup repeated every frame logs once.
    if (mReportedMissing.insert(key).second)
        if (auto* engine = GameContext::TryEngine())
            engine->GetLog().Errorf("config: no constant named {}", key);
    return {};
}

std::optional<ConstantValue> Constant::TryGetValue(ConstantName constantName) const {
    return TryGetValue(std::string(ConstantNameText(constantName)));
}

std::optional<ConstantValue> Constant::TryGetValue(const std::string& key) const {
    if (auto it = allConstantValue.find(key); it != allConstantValue.end()) return it->second;
    return std::nullopt;
}

}  // namespace carline
