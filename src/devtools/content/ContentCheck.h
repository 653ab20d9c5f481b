#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace carline {

// Checks every piece of content under the assets folder: every map against
// the map rules, every prefab (its JSON, component types and field types)
// and every other JSON file (it must parse). Writes one line per problem,
// naming the file and the field or item, to `report`; true when all is well.
bool CheckAllContent(platform::Engine& engine, std::string& report);

}  // namespace carline
