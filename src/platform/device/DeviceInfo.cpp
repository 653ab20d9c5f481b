/*
 * Collects the model, operating system and version once at construction, and keeps a random device
 * identifier in the preference store. A stored identifier is reused if it has the right form;
 * otherwise a new one is made and saved.
 */
#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <random>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {

namespace {

// Keeps inner blanks: for " ab " the first and last kept positions are 1 and 2, giving length 2.
// Text of blanks only gives an empty string.
std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsPlaceholderModel(const std::string& model) {
    // Firmware often ships these instead of a real product name.
    for (const char* p : {"To be filled by O.E.M.", "System Product Name", "Default string", "None"})
        if (model == p) return true;
    return false;
}

}  // namespace

DeviceInfo::DeviceInfo(PreferenceStore& prefs, Log& log, const std::filesystem::path& modelFile)
    : mModel(ReadModel(modelFile)),
      mOperatingSystem(ReadOperatingSystem()),
      mApplicationVersion(CARLINE_VERSION) {
    mIdentifier = prefs.GetString(kIdentifierKey);
    if (!IsIdentifier(mIdentifier)) {
        mIdentifier = NewIdentifier();
        // A write can succeed in a store that lives only in memory, so persistence is checked as
        // well.
        if (!prefs.SetString(kIdentifierKey, mIdentifier) || !prefs.IsPersistent())
            log.Warning("device: the new device identifier is not saved and will change on the next run");
    }
}

// Fills a version 4 UUID pattern in place, leaving the dashes and the 4. For y, a draw of 6 gives
// 8 + 6 % 4 = 10, the digit "a"; the result is one of 8, 9, a or b.
std::string DeviceInfo::NewIdentifier() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    constexpr char kHex[] = "0123456789abcdef";
    for (char& c : id) {
        if (c == 'x') c = kHex[nibble(device)];
        if (c == 'y') c = kHex[8 + nibble(device) % 4];  // the RFC 4122 variant bits
    }
    return id;
}

// Checks length, dash positions and lowercase hex digits, but not the version or variant digit.
// Uppercase is refused, which makes the constructor replace such an identifier.
bool DeviceInfo::IsIdentifier(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A file that cannot be opened leaves the line empty and so also ends in "Desktop".
std::string DeviceInfo::ReadModel(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string model;
    std::getline(in, model);
    model = Trim(model);
    return model.empty() || IsPlaceholderModel(model) ? "Desktop" : model;
}

std::string DeviceInfo::ReadOperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return fmt::format("{} {} ({})", u.sysname, u.release, u.machine);
}

}  // namespace platform
