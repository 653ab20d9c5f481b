#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/items/RewardText.h"
#include "foundation/data/ConfigManager.h"

namespace platform {
class Engine;
}

namespace carline {

// Strict reader of a reward text "id|count&id|count..." (decimal integers,
// nothing else); nullopt for anything else, the empty text included.
std::optional<std::vector<RewardEntry>> ParseRewardText(std::string_view text);
// Strict reader of a weight list "w1|w2|..."; nullopt when an entry is not a decimal integer.
std::optional<std::vector<int>> ParseWeightText(std::string_view text);

// Loads every tuning table of the game through ConfigManager and Constant and
// checks each against its row class and the others: every item id the game
// uses has a row with an existing icon, reward texts parse and name existing
// items, chest weights match their rewards, draw weights are positive, shop
// prices parse, pictures exist. Writes one line per problem, naming the table
// and the row, to `report`; true when all is well.
// `source` replaces the engine's resources as the source of the tables' texts.
bool CheckConfigTables(platform::Engine& engine, std::string& report, ConfigManager::TextSource source = {});

}  // namespace carline
