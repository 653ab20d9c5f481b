#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Where the player's data lives: the folder, the preference file and the log
// file inside it. The command line may name the folder (--data-dir);
// otherwise it is the platform's preference folder as SDL gives it (the
// app's internal storage on a phone, which the platform's backup covers;
// $XDG_DATA_HOME/carline, else ~/.local/share/carline on a Linux desktop).
// Where SDL has none, the same desktop folder is worked out here.
class DataPaths {
  public:
    // Looks up an environment variable; tests pass their own instead of the process environment.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<std::string> ProcessEnvironment(const char* name);
    // The platform's preference folder for the game; tests pass their own or none.
    using PrefFolder = std::function<std::optional<std::string>()>;
    static std::optional<std::string> SdlPrefFolder();

    // Chooses the folder and creates it. When it cannot be created the paths are
    // still filled in and Problem() says why; the store then runs in memory.
    static DataPaths Resolve(std::optional<std::filesystem::path> override,
                             const Environment& environment = ProcessEnvironment,
                             const PrefFolder& prefFolder = SdlPrefFolder);

    const std::filesystem::path& Folder() const { return mFolder; }
    std::filesystem::path PreferencesFile() const { return mFolder / "prefs.sqlite3"; }
    std::filesystem::path LogFile() const { return mFolder / "carline.log"; }

    bool IsUsable() const { return mProblem.empty(); }
    const std::string& Problem() const { return mProblem; }

  private:
    static std::filesystem::path ChooseFolder(const std::optional<std::filesystem::path>& override,
                                              const Environment& environment, const PrefFolder& prefFolder);

    std::filesystem::path mFolder;
    std::string mProblem;
};

}  // namespace platform
