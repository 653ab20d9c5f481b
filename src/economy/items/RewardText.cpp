/*
 * Cuts reward texts into views of the original text and reads them strictly, so a malformed entry
 * comes back empty, not half read.
 */
#include "economy/items/RewardText.h"

#include <charconv>

namespace carline {

std::vector<std::string_view> RewardText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // For "5|" the second pass adds an empty last part, so Entry counts two fields and Int
        // rejects the blank one.
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::optional<int> RewardText::Int(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" parses as 12 but stops at the x, and an overflowing number sets ec; both are refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<RewardEntry> RewardText::Entry(std::string_view entry) {
    const auto fields = Split(entry, '|');
    if (fields.size() != 2) return std::nullopt;
    const auto id = Int(fields[0]);
    const auto count = Int(fields[1]);
    if (!id || !count) return std::nullopt;
    return RewardEntry{*id, *count};
}

}  // namespace carline
