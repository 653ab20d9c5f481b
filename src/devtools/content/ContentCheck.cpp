/*
 * Runs the content checks one after another and folds their verdicts into one bool and one report.
 * Component types are registered first, because the prefabs loaded later refer to them by name.
 * Maps, referenced files and tables follow, and last a walk over the assets folder loads the
 * prefabs and the other JSON files. A failed check does not stop the ones after it, so a single
 * run gathers the problems of all of them.
 */
#include "devtools/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/flow/LevelRunner.h"
#include "devtools/content/ConfigTablesCheck.h"
#include "devtools/content/MapContentCheck.h"
#include "devtools/content/ReferencedContentCheck.h"
#include "devtools/demo/SampleScene.h"
#include "devtools/demo/ShowcaseDirector.h"
#include "platform/core/Engine.h"
#include "platform/json/Json.h"

namespace carline {

namespace fs = std::filesystem;

namespace {

// Resource path of a file below the assets folder: no extension, forward slashes.
std::string ResourcePath(const fs::path& root, const fs::path& file) {
    std::string rel = fs::relative(file, root).generic_string();
    // The longer suffix must be tried first, since ".json" also ends a prefab's name:
    // "UI/Home.prefab.json" has to become "UI/Home", not "UI/Home.prefab".
    for (const char* ext : {".prefab.json", ".json"}) {
        std::string e(ext);
        if (rel.size() > e.size() && rel.compare(rel.size() - e.size(), e.size(), e) == 0)
            return rel.substr(0, rel.size() - e.size());
    }
    return rel;
}

}  // namespace

bool CheckAllContent(platform::Engine& engine, std::string& report) {
    // Register every component type that a prefab of the assets may name.
    InstallLevelScene(engine);
    RegisterShowcase(engine);
    RegisterSampleComponents(engine.Components());
    bool ok = ValidateAllMaps(engine, report);
    if (!ReferencedContent::Check(engine, report)) ok = false;
    if (!CheckConfigTables(engine, report)) ok = false;

    const fs::path root = engine.Config().assetsRoot;
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    // Collect what the loaders log while they check, so the report names the
    // file and the field of every problem.
    std::string logged;
    // The sink holds references to locals, so it has to be removed before this function returns.
    // Messages below Error are dropped and do not fail the check.
    engine.GetLog().SetSink([&](platform::LogLevel level, std::string_view m) {
        if (level >= platform::LogLevel::Error) (logged += m) += "\n";
    });
    int prefabs = 0, others = 0;
    for (const fs::path& file : files) {
        std::string res = ResourcePath(root, file);
        std::string name = file.filename().string();
        bool isPrefab = name.size() > 12 && name.compare(name.size() - 12, 12, ".prefab.json") == 0;
        if (isPrefab) {
            ++prefabs;
            if (!engine.GetResources().LoadPrefab(res)) ok = false;
        } else if (res.rfind("Map/", 0) != 0) {
            // Files below Map/ are neither loaded nor counted here, as maps have their own check
            // above.
            ++others;
            if (!engine.GetResources().LoadJson(res)) ok = false;
        }
    }
    engine.GetLog().SetSink(nullptr);
    report += logged;
    report += "checked " + std::to_string(prefabs) + " prefabs and " + std::to_string(others) +
              " other JSON files" + (ok ? ", no problems\n" : "\n");
    // An error logged during the walk fails the check even when each load returned a result.
    return ok && logged.empty();
}

}  // namespace carline
