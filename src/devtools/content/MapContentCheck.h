#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace carline {

// Loads and validates every map file under assets/Map/ ("carline
// --validate-content"). Appends one line per problem (file and item) and a
// summary to `report`; true when every map is sound.
bool ValidateAllMaps(platform::Engine& engine, std::string& report);

}  // namespace carline
