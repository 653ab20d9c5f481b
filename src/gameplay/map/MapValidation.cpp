/*
 * Collects the problems of a map as separate issues, and turns them into text or searches them.
 */
#include "gameplay/map/MapValidation.h"

namespace carline {

std::string MapIssue::Text() const {
    return file + ": " + item + ": " + message;
}

void MapValidation::Add(std::string_view file, std::string item, std::string message) {
    errors.push_back({std::string(file), std::move(item), std::move(message)});
}

std::string MapValidation::Text() const {
    std::string out;
    for (const auto& e : errors)
        out += e.Text() + "\n";
    return out;
}

// Both texts must occur in the same issue; an empty one matches everything, leaving only the other
// to decide.
bool MapValidation::Has(std::string_view item, std::string_view what) const {
    for (const auto& e : errors)
        if (e.item.find(item) != std::string::npos && e.message.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace carline
