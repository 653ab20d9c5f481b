#include "platform/device/DataPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "../prefs/TempDir.h"

namespace platform {
namespace {

// Wraps a map as an environment lookup, so cases need not touch the real variables. A name missing
// from the map gives nullopt, while one mapped to "" gives an empty string; the empty XDG case
// depends on that difference.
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
        std::optional<std::string> pref = std::nullopt;  // what SDL says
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
        {"SDL's folder", std::nullopt, {{"HOME", root}}, dir / "sdl/carline", root + "/sdl/carline"},
        {"override wins over SDL", dir / "chosen", {{"HOME", root}}, dir / "chosen", root + "/sdl/carline"},
        {"relative SDL folder is ignored",
         std::nullopt,
         {{"HOME", root}},
         dir / ".local/share/carline",
         std::string("sdl/carline")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda plays SDL's part: nullopt means SDL has no folder to offer, which leaves the
        // choice to the environment.
        const DataPaths paths = DataPaths::Resolve(c.override, Env(c.env), [&] { return c.pref; });
        EXPECT_EQ(paths.Folder(), c.expected);
        EXPECT_TRUE(paths.IsUsable()) << paths.Problem();
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        EXPECT_EQ(paths.PreferencesFile(), c.expected / "prefs.sqlite3");
        EXPECT_EQ(paths.LogFile(), c.expected / "carline.log");
    }
}

TEST(DataPathsTest, UncreatableFolderIsReported) {
    test::TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is on disk before
    // Resolve runs.
    std::ofstream(dir / "plain-file") << "x";
    const auto paths = DataPaths::Resolve(dir / "plain-file" / "data", Env({}), {});
    EXPECT_FALSE(paths.IsUsable());
    EXPECT_NE(paths.Problem().find((dir / "plain-file" / "data").string()), std::string::npos)
        << paths.Problem();

    // Here the path itself exists but is a regular file, so existence alone must not count as
    // usable.
    const auto notAFolder = DataPaths::Resolve(dir / "plain-file", Env({}), {});
    EXPECT_FALSE(notAFolder.IsUsable());
}

// SDL's preference folder on this desktop is the one the game has always
// used, so players who update keep their saves.
TEST(DataPathsTest, SdlPreferenceFolderIsTheDesktopFolder) {
    test::TempDir dir;
    // Copies the value, because the pointer from getenv may go stale once setenv or unsetenv runs.
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    const std::string root = dir.Path().string();
    const struct {
        const char* name;
        std::optional<std::string> xdg;
    } cases[] = {{"XDG data home", root + "/xdg"}, {"home", std::nullopt}, {"relative XDG", "rel-xdg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> env{{"HOME", root}};
        ::setenv("HOME", root.c_str(), 1);
        // The process environment and the map are kept in step, so both lookups below see the same
        // variables.
        if (c.xdg) {
            ::setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
            env["XDG_DATA_HOME"] = *c.xdg;
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        const DataPaths own = DataPaths::Resolve(std::nullopt, Env(env), {});
        // With the other arguments left out, Resolve uses its defaults, and the result must match
        // the folder worked out from the map.
        const DataPaths sdl = DataPaths::Resolve(std::nullopt);
        EXPECT_EQ(sdl.Folder(), own.Folder());
        EXPECT_TRUE(sdl.IsUsable()) << sdl.Problem();
    }
    EXPECT_FALSE(std::filesystem::exists("rel-xdg")) << "no folder made relative to the working directory";
    // An unset variable is removed again, not set to an empty string.
    for (auto [name, value] : {std::pair{"XDG_DATA_HOME", xdg}, std::pair{"HOME", home}})
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
}

}  // namespace
}  // namespace platform
