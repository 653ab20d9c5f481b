#include "devtools/content/ContentCheck.h"

#include <vector>

#include "devtools/content/ConfigTablesCheck.h"
#include "devtools/content/MapContentCheck.h"
#include "devtools/content/ReferencedContentCheck.h"
#include "devtools/demo/SampleScene.h"
#include "devtools/demo/ShowcaseDirector.h"
#include "flow/LevelRunner.h"
#include "platform/core/Engine.h"
#include "platform/json/Json.h"

namespace carline {

namespace {

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Resource path of a packaged file: no extension.
std::string ResourcePath(const std::string& file) {
    std::string rel = file;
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

    // The packaged files as the manifest lists them; each must be there.
    const platform::AssetReader& assets = engine.Assets();
    std::vector<std::string> files;
    int missing = 0;
    for (const std::string& file : assets.Files()) {
        if (!assets.Exists(file)) {
            report += "assets: " + file + " is listed but missing from " + assets.Describe() + "\n";
            ++missing;
        } else if (EndsWith(file, ".json")) {
            files.push_back(file);
        }
    }
    if (missing) ok = false;

    // Collect what the loaders log while they check, so the report names the
    // file and the field of every problem.
    std::string logged;
    engine.GetLog().SetSink([&](platform::LogLevel level, std::string_view m) {
        if (level >= platform::LogLevel::Error) (logged += m) += "\n";
    });
    int prefabs = 0, others = 0;
    for (const std::string& file : files) {
        const std::string res = ResourcePath(file);
        if (EndsWith(file, ".prefab.json")) {
            ++prefabs;
            if (!engine.GetResources().LoadPrefab(res)) ok = false;
        } else if (res.rfind("Map/", 0) != 0) {
            ++others;
            if (!engine.GetResources().LoadJson(res)) ok = false;
        }
    }
    engine.GetLog().SetSink(nullptr);
    report += logged;
    report += "checked " + std::to_string(prefabs) + " prefabs and " + std::to_string(others) +
              " other JSON files" + (ok ? ", no problems\n" : "\n");
    return ok && logged.empty();
}

}  // namespace carline
