#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/AssetSource.h"

namespace platform {

// Packaged files as loose files under a folder (a desktop build). A few
// files that the build keeps elsewhere, such as the font copied from the
// system, can be placed into it under their packaged name.
class FolderAssetSource : public AssetSource {
  public:
    explicit FolderAssetSource(std::filesystem::path root);

    void Place(const std::string& file, std::filesystem::path onDisk);
    const std::filesystem::path& Root() const { return mRoot; }

    std::string Describe() const override;
    bool Has(const std::string& file) const override;
    bool Read(const std::string& file, std::vector<uint8_t>& out, std::string& error,
              uint64_t limit) const override;
    std::optional<std::vector<std::string>> Walk() const override;

  private:
    std::filesystem::path PathOf(const std::string& file) const;

    std::filesystem::path mRoot;
    std::map<std::string, std::filesystem::path> mPlaced;
};

}  // namespace platform
