#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/TLevelData.h"
#include "platform/core/Engine.h"
#include "platform/json/JsonBind.h"

namespace carline {

// Configuration tables: JSON lists of rows under "Json/" + table name, read
// once. Only the tables the level needs exist so far.
class ConfigManager {
  public:
    // Rows of "Json/" + table; empty (and logged) when the table is missing
    // or unreadable.
    template <class Row>
    static std::vector<Row> LoadRows(const std::string& table) {
        std::vector<Row> rows;
        auto& engine = GameContext::Engine();
        auto json = engine.GetResources().LoadJson("Json/" + table);
        if (!json) {
            engine.GetLog().Errorf("ConfigManager: table {} is missing", table);
            return rows;
        }
        platform::JsonErrors errors;
        if (!platform::ReadJson(*json, rows, errors, "Json/" + table))
            engine.GetLog().Errorf("ConfigManager: table {} has errors: {}", table, errors.Text());
        return rows;
    }

    // The level data table by map number.
    static std::map<int, TLevelData> LoadLevelData();
};

}  // namespace carline
