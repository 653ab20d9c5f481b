#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace carline {

// The content the game asks for by name, checked to be there: a map file for
// every authored level and every screen layout the game opens. A file that
// exists but is broken is the other checks' business.
struct ReferencedContent {
    // Layouts under "Prefabs/UI/" the game cannot do without.
    static const std::vector<std::string>& RequiredLayouts();
    // Layouts the game opens but stands in for while they are missing.
    static const std::vector<std::string>& OptionalLayouts();

    // Appends a line per missing file and a summary to `report`; true when
    // everything required is present.
    static bool Check(platform::Engine& engine, std::string& report);
};

}  // namespace carline
