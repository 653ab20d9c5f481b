#include "platform/device/DataPaths.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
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

std::optional<std::string> DataPaths::SdlPrefFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL takes an empty or relative XDG_DATA_HOME as it stands (and makes
    // folders there); the base-directory rules say to ignore it, which the
    // rules in ChooseFolder do.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] != '/') return std::nullopt;
#endif
    // No organisation: on a Linux desktop this is the folder the game has
    // always used (…/share/carline), so existing saves stay where they are.
    char* path = SDL_GetPrefPath("", kFolderName);
    if (!path) return std::nullopt;
    std::string folder(path);
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::filesystem::path DataPaths::ChooseFolder(const std::optional<std::filesystem::path>& override,
                                              const Environment& environment, const PrefFolder& prefFolder) {
    std::error_code ec;
    if (override && !override->empty()) {
        std::filesystem::path absolute = std::filesystem::absolute(*override, ec);
        return ec ? *override : absolute.lexically_normal();
    }
    // A relative answer would move with the working directory.
    if (prefFolder)
        if (auto folder = prefFolder(); folder && std::filesystem::path(*folder).is_absolute())
            return std::filesystem::path(*folder).lexically_normal();
    // Relative XDG paths are invalid by the base-directory rules and must be ignored.
    if (auto xdg = environment("XDG_DATA_HOME");
        xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / kFolderName;
    auto home = environment("HOME");
    if (!home || home->empty()) home = HomeFromPasswordDatabase();
    if (home) return std::filesystem::path(*home) / ".local" / "share" / kFolderName;
    return std::filesystem::current_path(ec) / kFolderName;
}

DataPaths DataPaths::Resolve(std::optional<std::filesystem::path> override, const Environment& environment,
                             const PrefFolder& prefFolder) {
    DataPaths paths;
    paths.mFolder = ChooseFolder(override, environment, prefFolder);
    std::error_code ec;
    std::filesystem::create_directories(paths.mFolder, ec);
    if (ec)
        paths.mProblem = "cannot create the data folder '" + paths.mFolder.string() + "': " + ec.message();
    else if (!std::filesystem::is_directory(paths.mFolder, ec))
        paths.mProblem = "the data folder '" + paths.mFolder.string() + "' is not a folder";
    return paths;
}

}  // namespace platform
