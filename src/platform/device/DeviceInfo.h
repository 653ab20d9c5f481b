#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Log;
class PreferenceStore;

// What the game reports about the device: an identifier made once per install
// and kept in the preference store, the model, the operating system and the
// application's own version and identifier.
class DeviceInfo {
  public:
    static constexpr std::string_view kIdentifierKey = "Device.Identifier";
    static constexpr std::string_view kApplicationIdentifier = "com.carline.game";
    static constexpr const char* kModelFile = "/sys/devices/virtual/dmi/id/product_name";

    DeviceInfo(PreferenceStore& prefs, Log& log, const std::filesystem::path& modelFile = kModelFile);

    const std::string& Identifier() const { return mIdentifier; }
    const std::string& Model() const { return mModel; }
    const std::string& OperatingSystem() const { return mOperatingSystem; }
    const std::string& ApplicationVersion() const { return mApplicationVersion; }
    std::string_view ApplicationIdentifier() const { return kApplicationIdentifier; }

    // Random text in the layout of a version-4 UUID.
    static std::string NewIdentifier();
    static bool IsIdentifier(std::string_view text);

  private:
    static std::string ReadModel(const std::filesystem::path& file);
    static std::string ReadOperatingSystem();

    std::string mIdentifier;
    std::string mModel;
    std::string mOperatingSystem;
    std::string mApplicationVersion;
};

}  // namespace platform
