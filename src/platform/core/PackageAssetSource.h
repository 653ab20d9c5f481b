#pragma once

#include <string>

#include "platform/core/AssetSource.h"

namespace platform {

// Packaged files opened by name through SDL_RWFromFile. On Android SDL
// resolves a relative name inside the application package (its assets
// folder), so this is the source a phone build reads from; elsewhere the
// names are taken below `base`. Like the package it cannot list itself.
class PackageAssetSource : public AssetSource {
  public:
    // `base` is put before every name ("" on Android: the package's assets).
    explicit PackageAssetSource(std::string base);

    std::string Describe() const override;
    bool Has(const std::string& file) const override;
    bool Read(const std::string& file, std::vector<uint8_t>& out, std::string& error,
              uint64_t limit) const override;

  private:
    std::string PathOf(const std::string& file) const;

    std::string mBase;
};

}  // namespace platform
