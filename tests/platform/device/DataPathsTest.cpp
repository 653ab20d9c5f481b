/*
 * Checks which data folder gets picked from an explicit override and from environment variables,
 * and that resolving a path also creates it. Variables reach the code through a callable built
 * from a map, so each case states its own environment, and folders are made under a temporary
 * root. When a folder cannot be used, the result has to say so and name the path in its message.
 */
#include "platform/device/DataPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "../prefs/TempDir.h"

namespace platform {
namespace {

// The lambda owns its copy of the map and so outlives the argument. An absent name gives nullopt,
// which differs from a variable set to an empty string.
DataPaths::Environment Env(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataPathsTest, ChoosesAndCreatesTheFolder) {
    test::TempDir dir;
    const std::string root = dir.Path().string();
    const struct {
        const char* name;
        std::optional<std::filesystem::path> override;
        std::map<std::string, std::string> env;
        std::filesystem::path expected;
    } cases[] = {
        {"override wins", dir / "chosen", {{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root}}, dir / "chosen"},
        {"override is normalised", dir / "a" / ".." / "b", {{"HOME", root}}, dir / "b"},
        {"empty override is no override",
         std::filesystem::path(),
         {{"HOME", root}},
         dir / ".local/share/carline"},
        {"XDG data home",
         std::nullopt,
         {{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root + "/home"}},
         dir / "xdg/carline"},
        {"relative XDG is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", root}},
         dir / ".local/share/carline"},
        {"empty XDG is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", root}},
         dir / ".local/share/carline"},
    };
    // The cases share one root, and three of them resolve to .local/share/carline, so the later
    // two also show that an existing folder is accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataPaths paths = DataPaths::Resolve(c.override, Env(c.env));
        // Path equality compares element by element and does not collapse dots, so a/../b has to
        // be normalised to b before it gets here.
        EXPECT_EQ(paths.Folder(), c.expected);
        EXPECT_TRUE(paths.IsUsable()) << paths.Problem();
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        EXPECT_EQ(paths.PreferencesFile(), c.expected / "prefs.sqlite3");
        EXPECT_EQ(paths.LogFile(), c.expected / "carline.log");
    }
}

TEST(DataPathsTest, UncreatableFolderIsReported) {
    test::TempDir dir;
    std::ofstream(dir / "plain-file") << "x";
    const auto paths = DataPaths::Resolve(dir / "plain-file" / "data", Env({}));
    EXPECT_FALSE(paths.IsUsable());
    EXPECT_NE(paths.Problem().find((dir / "plain-file" / "data").string()), std::string::npos)
        << paths.Problem();

    // This path exists but is a regular file, so existence alone must not count as usable.
    const auto notAFolder = DataPaths::Resolve(dir / "plain-file", Env({}));
    EXPECT_FALSE(notAFolder.IsUsable());
}

}  // namespace
}  // namespace platform
