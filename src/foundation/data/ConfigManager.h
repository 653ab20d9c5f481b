#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/core/Singleton.h"
#include "platform/json/Json.h"
#include "platform/json/JsonBind.h"

namespace carline {

// A table that could not be read: missing, not JSON, not a list of rows, or
// a row with a member of the wrong type. The text names the table.
class ConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The game's tuning tables. A table is the JSON list of rows at "Json/" +
// its name (the row class's name without the leading T), loaded on first
// request, keyed by row ID (a later row with the same ID wins) and kept for
// the life of the process.
//
// LoadConfig never throws: a table that cannot be read is logged, remembered
// in LoadErrors() and served empty, so a broken side table cannot take the
// game down. Start-up asks RequiredTableError() whether the item or the
// constant table failed, and shows its error screen if so.
class ConfigManager : public Singleton<ConfigManager> {
  public:
    template <class T>
    using ConfigMap = std::map<int, T>;
    // Text of a resource path, nullopt when it does not exist. Defaults to the engine's resources.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

    static constexpr const char* kItemTable = "Item";
    static constexpr const char* kConstantTable = "Constant";

    ConfigManager() = default;

    // Preloads the item table; false when it could not be read.
    bool Init();

    template <class T>
    static std::string ConfigName() {
        return std::string(T::kClassName.substr(1));
    }

    template <class T>
    const ConfigMap<T>& LoadConfig() {
        return LoadJson<T>(ConfigName<T>());
    }

    // The cached table of that name, or ReadJson's result stored in the cache
    // (an empty table when it failed; the failure is logged once).
    template <class T>
    const ConfigMap<T>& LoadJson(const std::string& configName) {
        if (auto it = mAllConfigs.find(configName); it != mAllConfigs.end()) {
            if (auto* cached = dynamic_cast<CachedRows<T>*>(it->second.get())) return cached->rows;
            ReportLoadError(configName, "table Json/" + configName + " was requested with two row classes");
            static const ConfigMap<T> empty;
            return empty;
        }
        auto table = std::make_unique<CachedRows<T>>();
        try {
            table->rows = ReadJson<T>(configName);
        } catch (const ConfigError& e) {
            ReportLoadError(configName, e.what());
        }
        auto& rows = table->rows;
        mAllConfigs[configName] = std::move(table);
        return rows;
    }

    // Reads and parses "Json/" + configName; throws ConfigError when it cannot.
    template <class T>
    ConfigMap<T> ReadJson(const std::string& configName) {
        ConfigMap<T> map;
        const std::optional<platform::Json> list = ReadList(configName);
        if (!list) return map;
        const std::string file = "Json/" + configName;
        platform::JsonErrors errors;
        for (std::size_t i = 0; i < list->size(); ++i) {
            T row;
            platform::JsonReadContext ctx(errors, file, "[" + std::to_string(i) + "]", {});
            platform::ReadJsonValue((*list)[i], row, ctx);
            map.insert_or_assign(row.TID(), std::move(row));
        }
        if (!errors.Empty()) throw ConfigError("table " + file + " has bad rows: " + errors.Text());
        return map;
    }

    // A row by ID, or null.
    template <class T>
    const T* FindConfig(int id) {
        const auto& table = LoadConfig<T>();
        auto it = table.find(id);
        return it == table.end() ? nullptr : &it->second;
    }

    void Clear();

    // Why a table failed, by table name ("Item", "Shop", ...).
    const std::map<std::string, std::string>& LoadErrors() const { return mLoadErrors; }
    std::optional<std::string> LoadError(const std::string& configName) const;
    // Records and logs a failure; the constant table reports its own checks here too.
    void ReportLoadError(const std::string& configName, const std::string& text);
    // The failure of the item or constant table, which the game cannot run without.
    std::optional<std::string> RequiredTableError() const;

    // How many times a table's resource was parsed.
    int ReadCount(const std::string& configName) const;

    void SetTextSource(TextSource source) { mTextSource = std::move(source); }

  private:
    struct CachedTable {
        virtual ~CachedTable() = default;
    };
    template <class T>
    struct CachedRows : CachedTable {
        ConfigMap<T> rows;
    };

    // The rows of the table as a JSON array; nullopt for a text that parses
    // to null (logged). Throws ConfigError for anything else that is no list.
    std::optional<platform::Json> ReadList(const std::string& configName);
    std::optional<std::string> LoadText(const std::string& path);

    std::map<std::string, std::unique_ptr<CachedTable>> mAllConfigs;
    std::map<std::string, std::string> mLoadErrors;
    std::map<std::string, int> mReadCounts;
    TextSource mTextSource;
};

}  // namespace carline
