#pragma once

#include <string>
#include <vector>

#include "devtools/levels/LevelVerifier.h"
#include "platform/json/Json.h"

namespace carline {

struct CommandLine;

// The outcome of solving one level.
struct LevelSolveResult {
    int level = 0;
    bool ok = false;
    float guideLength = 0.f;
    double seconds = 0.0;
    int simulations = 0;
    std::string reason;
    // The paths still win when drawn imprecisely; false when only paths
    // that need a precise hand were found (they are kept all the same).
    bool robust = false;
    std::vector<SolverCarPath> paths;  // colours first, then the excavators
};

// Finds the guide paths of a level: for every colour car and excavator a
// short path over the road to its target such that all cars, released
// together with the white and black cars on their fixed routes, never touch.
// Candidates per car (the shortest path, the author's via-point hints,
// detours through other parts of the road) are combined shortest first,
// sorted out by a frame-by-frame model of the drive and judged by playing
// the level in the game's own headless simulation.
class LevelSolver {
  public:
    explicit LevelSolver(LevelVerifier& verifier) : mVerifier(verifier) {}

    LevelSolveResult Solve(int level);
    // Rewrites "MapGuidePaths/MGP_<level>" with the paths found; the fixed
    // routes, the hints and any other member stay as they were.
    bool WriteGuide(const LevelSolveResult& result, std::string& error) const;

    // The guide file's JSON with `paths` in place of the drawn cars' paths.
    static platform::Json GuideJson(const platform::Json& previous, const std::vector<SolverCarPath>& paths);

    // Most simulations tried per level before giving up.
    static constexpr int kMaxSimulations = 80;
    // Imprecise drawings a winning pick must also win.
    static constexpr int kImpreciseChecks = 4;
    static constexpr int kMaxImpreciseTries = 30;

  private:
    // Why the paths lose when drawn imprecisely; empty when they still win.
    std::string ImpreciseFailure(int level, const std::vector<SolverCarPath>& paths) const;

    LevelVerifier& mVerifier;
    std::string mLastThrown;
};

// `carline --solve-levels A-B [--write]`: one JSON line per level on `out`;
// exit code 1 when a level failed.
int RunSolveLevels(const CommandLine& options);

// "A-B" or "N" with 1 <= A <= B.
bool ParseLevelRange(const std::string& text, int& first, int& last);

}  // namespace carline
