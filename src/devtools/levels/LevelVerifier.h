#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class AssetReader;
}

namespace carline {

class GameHost;
class AutomationServer;

// The path given to one drawn car: "red", "yellow", "green", "blue" (one car
// each) or the excavator with its index; points from the car's start on.
struct SolverCarPath {
    std::string color;
    int index = 0;
    std::vector<glm::vec2> points;
};

// What happened when a level was played along some paths.
struct VerifyOutcome {
    bool won = false;
    int stars = 0;
    bool allLocked = true;    // every colour line reached its target
    bool fuelLeft = true;     // the tank did not run dry while drawing
    float drawnLength = 0.f;  // as the grade measures it
    float guideLength = 0.f;
    std::string thrown;  // colour of the first car thrown off, if any
    float thrownAt = 0.f;
    std::string reason;  // empty when the level was won with three stars
    bool Ok() const { return reason.empty(); }
};

// Plays a level in a private headless game, exactly as the automation does:
// enters it, draws each car's path with the pointer (the last release
// starts all cars together), runs fixed frames and watches for thrown cars
// and the victory. The player's data is not touched.
class LevelVerifier {
  public:
    // `assets` empty: the game's own assets folder. `archive`: read them
    // only from this zip instead.
    explicit LevelVerifier(const std::optional<std::string>& assets,
                           const std::optional<std::string>& archive = std::nullopt);
    ~LevelVerifier();
    LevelVerifier(const LevelVerifier&) = delete;
    LevelVerifier& operator=(const LevelVerifier&) = delete;

    // False with a message when the headless game does not start.
    bool Start(std::string& error);
    // The assets folder, where guide files are written; empty when the
    // assets come from an archive.
    const std::filesystem::path& AssetsRoot() const;
    const platform::AssetReader& Assets() const;
    std::shared_ptr<const platform::AssetReader> SharedAssets() const;

    // With `guideFromPaths` the fuel and the grade are set as if the guide
    // file already held these paths; otherwise the file on disk counts.
    VerifyOutcome Play(int level, const std::vector<SolverCarPath>& paths, bool guideFromPaths);
    // Draws `paths` with the fuel and the grade set as if the guide file
    // held `guide` (the same lines drawn imprecisely are judged against it).
    VerifyOutcome PlayAgainst(int level, const std::vector<SolverCarPath>& paths,
                              const std::vector<SolverCarPath>& guide);
    // Forgets cached files (after a guide file was written).
    void ReloadAssets();

  private:
    VerifyOutcome Run(int level, const std::vector<SolverCarPath>& paths,
                      const std::vector<SolverCarPath>* guide);

    std::optional<std::string> mAssets;
    std::optional<std::string> mArchive;
    std::filesystem::path mData;
    std::filesystem::path mAssetsRoot;
    std::unique_ptr<GameHost> mHost;
    std::unique_ptr<AutomationServer> mServer;
};

}  // namespace carline
