#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/AssetSource.h"

typedef struct zip zip_t;

namespace platform {

// Packaged files inside a zip archive, read with libzip. It stands in for
// the phone's application package: a file is found by its name, and the
// archive's own directory is never listed (the manifest inside says what
// the package holds).
class ZipAssetSource : public AssetSource {
  public:
    static std::unique_ptr<ZipAssetSource> Open(const std::filesystem::path& file, std::string& error);
    ~ZipAssetSource() override;
    ZipAssetSource(const ZipAssetSource&) = delete;
    ZipAssetSource& operator=(const ZipAssetSource&) = delete;

    std::string Describe() const override;
    bool Has(const std::string& file) const override;
    bool Read(const std::string& file, std::vector<uint8_t>& out, std::string& error,
              uint64_t limit) const override;

  private:
    ZipAssetSource(zip_t* archive, std::filesystem::path file);

    zip_t* mArchive;
    std::filesystem::path mFile;
    // libzip's handles are not safe to share between threads.
    mutable std::mutex mLock;
};

}  // namespace platform
