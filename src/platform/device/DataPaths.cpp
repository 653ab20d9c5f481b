/*
 * Picks the data folder, creates it and records any failure as text instead of throwing it. The
 * choice runs from an explicit override through the XDG variable and the home folder to the
 * working directory, and the first usable answer wins.
 */
#include "platform/device/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

constexpr const char* kFolderName = "carline";

// $HOME may be unset (services, some sandboxes); the password database still knows the home.
std::optional<std::string> HomeFromPasswordDatabase() {
    // sysconf may return -1 for no fixed limit, hence the fallback size.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* result = nullptr;
    // A user without an entry gives return code 0 and a null result, so both are tested. The
    // strings point into the buffer and are copied out before it goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result ||
        !result->pw_dir || !*result->pw_dir)
        return std::nullopt;
    return std::string(result->pw_dir);
}

}  // namespace

// An unset variable gives no value, a set but empty one an empty string; ChooseFolder treats both
// as missing.
std::optional<std::string> DataPaths::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::filesystem::path DataPaths::ChooseFolder(const std::optional<std::filesystem::path>& override,
                                              const Environment& environment) {
    std::error_code ec;
    if (override && !override->empty()) {
        std::filesystem::path absolute = std::filesystem::absolute(*override, ec);
        // Made absolute so that a later change of working directory does not move the data;
        // "a/../b" becomes "b" under the current folder. If that fails, the path is used as given.
        return ec ? *override : absolute.lexically_normal();
    }
    // Relative XDG paths are invalid by the base-directory rules and must be ignored.
    if (auto xdg = environment("XDG_DATA_HOME");
        xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / kFolderName;
    auto home = environment("HOME");
    if (!home || home->empty()) home = HomeFromPasswordDatabase();
    if (home) return std::filesystem::path(*home) / ".local" / "share" / kFolderName;
    return std::filesystem::current_path(ec) / kFolderName;
}

DataPaths DataPaths::Resolve(std::optional<std::filesystem::path> override, const Environment& environment) {
    DataPaths paths;
    paths.mFolder = ChooseFolder(override, environment);
    std::error_code ec;
    // An existing folder is no error here.
    std::filesystem::create_directories(paths.mFolder, ec);
    if (ec)
        paths.mProblem = "cannot create the data folder '" + paths.mFolder.string() + "': " + ec.message();
    else if (!std::filesystem::is_directory(paths.mFolder, ec))
        paths.mProblem = "the data folder '" + paths.mFolder.string() + "' is not a folder";
    return paths;
}

}  // namespace platform
