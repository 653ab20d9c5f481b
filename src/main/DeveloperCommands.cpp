/*
 * Picks the developer tool a command line asks for and hands back its exit code, or an empty
 * result when the launch should go on. Options are tested in a fixed order, so with several given
 * the first match wins and the others are ignored.
 */
#include "main/DeveloperCommands.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "devtools/automation/AutomationServer.h"
#include "devtools/content/ContentCheck.h"
#include "devtools/demo/SampleScene.h"
#include "devtools/demo/ShowcaseDirector.h"
#include "devtools/levels/ContactSheet.h"
#include "devtools/levels/LevelDepth.h"
#include "devtools/levels/LevelSolver.h"
#include "flow/CommandLine.h"
#include "flow/GameHost.h"
#include "platform/core/Engine.h"

namespace carline {

std::optional<int> RunDeveloperCommandBeforeStart(const CommandLine& options) {
    if (options.sampleScene) return RunSampleScene(options.assetsDir.value_or(""));
    if (options.solveLevels) return RunSolveLevels(options);
    if (options.depthLevels) return RunDepthLevels(options);
    if (options.contactSheet) return RunContactSheet(options);
    return std::nullopt;
}

std::optional<int> RunDeveloperCommandAfterStart(const CommandLine& options, GameHost& host) {
    // The report is printed whether the check passes or not; only the exit code, 0 or 1, tells the
    // two apart.
    if (options.validateContent) {
        std::string report;
        bool ok = CheckAllContent(host.GetEngine(), report);
        std::fputs(report.c_str(), stdout);
        return ok ? 0 : 1;
    }
    if (options.automation) return RunAutomation(host, std::cin, std::cout);
    if (options.showcase) {
        platform::Engine& engine = host.GetEngine();
        // Registration comes before LoadScene asks for the showcase by name.
        RegisterShowcase(engine);
        engine.Scenes().LoadScene("Showcase");
        return host.RunLoop();
    }
    return std::nullopt;
}

}  // namespace carline
