#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The list of packaged files the build writes into the package, each with
// its size. A phone's package cannot be listed, so this is what says which
// files exist; the sizes bound what reading a file may produce, so a damaged
// or hostile archive cannot make the game inflate more than was packed.
class AssetManifest {
  public:
    // Bounds that hold whatever a manifest declares: the manifest itself,
    // any one file, and every file of the package together. The biggest
    // shipped file is a few hundred KB and the whole package a few MB.
    static constexpr uint64_t kManifestLimit = uint64_t(4) << 20;
    static constexpr uint64_t kFileLimit = uint64_t(16) << 20;
    static constexpr uint64_t kPackageLimit = uint64_t(256) << 20;

    // One file a line, "name" or "name<TAB>size"; '#' starts a comment.
    // Names that leave the assets are skipped. A size that is no number,
    // one above kFileLimit or a total above kPackageLimit is a problem.
    static AssetManifest Parse(std::string_view text);

    // Sorted, without repeats.
    const std::vector<std::string>& Files() const { return mFiles; }
    // The most `file` may hold: its size here, else kFileLimit.
    uint64_t LimitOf(const std::string& file) const;
    // Why the manifest cannot be trusted, or empty.
    const std::string& Problem() const { return mProblem; }

  private:
    std::vector<std::string> mFiles;
    std::unordered_map<std::string, uint64_t> mSizes;
    std::string mProblem;
};

}  // namespace platform
