#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace carline {

// The problems found in one map file. Each names the file and the item
// (e.g. `Map/Map_3: starts[1] "s_red": colour "pink" is not a car colour`).
struct MapIssue {
    std::string file;
    std::string item;
    std::string message;
    std::string Text() const;
};

struct MapValidation {
    std::vector<MapIssue> errors;

    bool Ok() const { return errors.empty(); }
    void Add(std::string_view file, std::string item, std::string message);
    // Every issue's Text(), one per line.
    std::string Text() const;
    // True when some issue's item contains `item` and its message contains `what`.
    bool Has(std::string_view item, std::string_view what) const;
};

}  // namespace carline
