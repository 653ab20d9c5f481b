/*
 * Reads configuration tables as JSON lists of rows and keeps load errors by table name. ReadList
 * gets the text from LoadText, parses it and returns the rows, or throws ConfigError when the
 * table is missing, malformed or not a list. Recorded errors can be queried afterwards, for one
 * table or for the required ones.
 */
#include "foundation/data/ConfigManager.h"

#include "foundation/core/GameContext.h"
#include "foundation/data/TItem.h"
#include "platform/core/Engine.h"

namespace carline {

namespace {

platform::Log* GameLog() {
    platform::Engine* engine = GameContext::TryEngine();
    return engine ? &engine->GetLog() : nullptr;
}

}  // namespace

bool ConfigManager::Init() {
    LoadConfig<TItem>();
    return !LoadError(kItemTable).has_value();
}

// Read counts are left alone, so ReadCount() still includes reads made before a Clear().
void ConfigManager::Clear() {
    mAllConfigs.clear();
    mLoadErrors.clear();
}

std::optional<std::string> ConfigManager::LoadError(const std::string& configName) const {
    if (auto it = mLoadErrors.find(configName); it != mLoadErrors.end()) return it->second;
    return std::nullopt;
}

void ConfigManager::ReportLoadError(const std::string& configName, const std::string& text) {
    auto& slot = mLoadErrors[configName];
    // Errors of one table add up: "a" followed by "b" is stored as "a; b", while the log receives
    // only the new text.
    slot = slot.empty() ? text : slot + "; " + text;
    if (auto* log = GameLog()) log->Error(text);
}

std::optional<std::string> ConfigManager::RequiredTableError() const {
    // The item table comes first, so its error is the one returned when both tables failed.
    for (const char* name : {kItemTable, kConstantTable})
        if (auto error = LoadError(name)) return error;
    return std::nullopt;
}

int ConfigManager::ReadCount(const std::string& configName) const {
    auto it = mReadCounts.find(configName);
    return it == mReadCounts.end() ? 0 : it->second;
}

std::optional<std::string> ConfigManager::LoadText(const std::string& path) {
    // An installed text source replaces the engine lookup entirely: its answer is final, even when
    // it is empty, and no engine is needed.
    if (mTextSource) return mTextSource(path);
    platform::Engine* engine = GameContext::TryEngine();
    if (!engine) return std::nullopt;
    // Quiet lookup first: a missing table is reported once, by the caller, with its name.
    if (!engine->GetResources().Resolve(path, {".json", ".txt"})) return std::nullopt;
    auto text = engine->GetResources().LoadText(path);
    if (!text) return std::nullopt;
    return *text;
}

std::optional<platform::Json> ConfigManager::ReadList(const std::string& configName) {
    const std::string file = "Json/" + configName;
    if (auto* log = GameLog()) log->Info("config: loaded table " + configName);
    // Counted before the text is fetched, so a missing or malformed table counts as a read too.
    ++mReadCounts[configName];
    const std::optional<std::string> text = LoadText(file);
    if (!text) throw ConfigError("table " + file + " is missing");
    platform::JsonErrors errors;
    std::optional<platform::Json> json = platform::ParseJson(*text, file, errors);
    if (!json) throw ConfigError("table " + file + " is not valid JSON: " + errors.Text());
    // A JSON null gives an empty result and a warning instead of an exception. It has to be tested
    // before the array check, which would otherwise throw for it.
    if (json->is_null()) {
        if (auto* log = GameLog()) log->Warning("config: table " + configName + " could not be loaded");
        return std::nullopt;
    }
    if (!json->is_array())
        throw ConfigError("table " + file + " is not a list of rows (found " +
                          std::string(json->type_name()) + ")");
    return json;
}

}  // namespace carline
