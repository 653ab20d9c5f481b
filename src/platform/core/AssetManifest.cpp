/*
 * Turns manifest text into a sorted file list and a size for each file that declares one. Parse()
 * goes line by line and carries on past a bad entry, keeping only the first problem it meets.
 * LimitOf() answers from the sizes gathered, so callers need to look at Problem() before relying
 * on them.
 */
#include "platform/core/AssetManifest.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/core/AssetReader.h"

namespace platform {

AssetManifest AssetManifest::Parse(std::string_view text) {
    AssetManifest manifest;
    uint64_t total = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::optional<uint64_t> size;
        // The last tab splits off the size, so a name may itself hold tabs. A line without one
        // adds nothing to the total.
        if (const size_t tab = line.rfind('\t'); tab != std::string_view::npos) {
            const std::string_view digits = line.substr(tab + 1);
            uint64_t value = 0;
            const auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            line = line.substr(0, tab);
            // The whole text must be a number: "12x", "-5", an empty size and a value past 64 bits
            // all fail, and the line is left out of the list.
            if (ec != std::errc() || stop != digits.data() + digits.size() || digits.empty()) {
                if (manifest.mProblem.empty())
                    manifest.mProblem = "the size of " + std::string(line) + " is not a number";
                continue;
            }
            size = value;
        }
        auto name = AssetReader::Normalize(line);
        if (!name) continue;
        if (size) {
            if (*size > kFileLimit && manifest.mProblem.empty())
                manifest.mProblem = *name + " is listed at " + std::to_string(*size) +
                                    " bytes, more than the " + std::to_string(kFileLimit) +
                                    " one packaged file may hold";
            // A repeated line counts once, at its largest size.
            uint64_t& known = manifest.mSizes[*name];
            // `known` starts at 0 for a new name and only growth is added: sizes 100, 300 and 200
            // for one name add 100, 200 and 0.
            total += std::max(known, *size) - known;
            known = std::max(known, *size);
        }
        manifest.mFiles.push_back(std::move(*name));
    }
    if (total > kPackageLimit && manifest.mProblem.empty())
        manifest.mProblem = "the files are listed at " + std::to_string(total) +
                            " bytes together, more than the " + std::to_string(kPackageLimit) +
                            " a package may hold";
    std::sort(manifest.mFiles.begin(), manifest.mFiles.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    manifest.mFiles.erase(std::unique(manifest.mFiles.begin(), manifest.mFiles.end()), manifest.mFiles.end());
    return manifest;
}

uint64_t AssetManifest::LimitOf(const std::string& file) const {
    const auto it = mSizes.find(file);
    return it != mSizes.end() ? std::min(it->second, kFileLimit) : kFileLimit;
}

}  // namespace platform
