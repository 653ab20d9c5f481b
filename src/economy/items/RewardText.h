#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace carline {

// One entry of a reward text: an item id and a count.
struct RewardEntry {
    int id = 0;
    int count = 0;
};

// The pieces of the tables' reward texts: entries "id|count" joined by '&'
// and weight lists "w|w|...", every field a plain decimal integer. The
// readers built on these decide what a bad field costs.
class RewardText {
  public:
    // The parts between separators; an empty text is one empty part.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // A whole decimal integer, nothing else (no blanks, no '+', no trailing text).
    static std::optional<int> Int(std::string_view text);
    // One entry "id|count".
    static std::optional<RewardEntry> Entry(std::string_view entry);
};

}  // namespace carline
