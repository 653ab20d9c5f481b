#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One place packaged files come from: a loose folder on a desktop, or an
// archive standing in for the phone's application package. File names are
// relative, with forward slashes, already checked by AssetReader.
class AssetSource {
  public:
    virtual ~AssetSource() = default;

    // For messages: "the assets folder /x/assets", "the assets archive /y.zip".
    virtual std::string Describe() const = 0;
    virtual bool Has(const std::string& file) const = 0;
    // Fills `out` with the whole file; false with the reason in `error`,
    // also when the file holds, or says it holds, more than `limit` bytes.
    virtual bool Read(const std::string& file, std::vector<uint8_t>& out, std::string& error,
                      uint64_t limit) const = 0;
    // Every file, for a source that can list itself (a loose folder); a
    // package cannot and relies on its manifest.
    virtual std::optional<std::vector<std::string>> Walk() const { return std::nullopt; }
};

}  // namespace platform
