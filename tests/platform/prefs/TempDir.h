#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace platform::test {

// A fresh directory under the system temp folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "carline-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) mPath = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return mPath / p; }

  private:
    std::filesystem::path mPath;
};

}  // namespace platform::test
