/*
 * Starts a headless game in this process, feeds it automation commands and judges a level by what
 * the game's own managers then report. Play and PlayAgainst both go through Run, which enters the
 * level, draws the lines and steps frames until a victory, a thrown car or a frame limit. Start
 * must have returned true before a play. The managers are process-wide singletons that Start and
 * the destructor reset, so two verifiers alive at once would disturb each other.
 */
#include "devtools/levels/LevelVerifier.h"

#include <unistd.h>

#include <atomic>

#include "devtools/automation/AutomationServer.h"
#include "devtools/levels/SolverPathSearch.h"
#include "economy/items/ItemManager.h"
#include "flow/CommandLine.h"
#include "flow/GameFlowManager.h"
#include "flow/GameHost.h"
#include "foundation/core/GameSingletons.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/support/GameGlobal.h"
#include "gameplay/support/ObjectPoolManager.h"
#include "gameplay/support/TimerManager.h"
#include "gameplay/support/UEffectManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace carline {

using platform::Json;

namespace {

// Time after the release for the victory to be settled (0.6 s in the game).
constexpr float kSettleSeconds = 2.f;

}  // namespace

LevelVerifier::LevelVerifier(const std::optional<std::string>& assets,
                             const std::optional<std::string>& archive)
    : mAssets(assets), mArchive(archive) {}

LevelVerifier::~LevelVerifier() {
    // Scenes go while the game's context still answers their destroy hooks.
    if (mHost) mHost->GetEngine().Scenes().UnloadAll();
    // The server was built on *mHost, so it has to go before the host.
    mServer.reset();
    mHost.reset();
    TimerManager::Instance().Destroy();
    UEffectManager::Instance().Destroy();
    ObjectPoolManager::Instance().Destroy();
    ResetGameSingletons();
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // destructor. mData is still empty when Start was never called.
    std::error_code ec;
    if (!mData.empty()) std::filesystem::remove_all(mData, ec);
}

bool LevelVerifier::Start(std::string& error) {
    static std::atomic<int> counter{0};
    // The process id keeps parallel processes apart and the counter keeps the verifiers of one
    // process apart, so no two share a data folder.
    mData = std::filesystem::temp_directory_path() /
            ("carline_solver_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    ResetGameSingletons();
    std::vector<std::string> args{"--headless", "--automation", "--seed", "11", "--data-dir", mData.string()};
    if (mAssets) {
        args.push_back("--assets");
        args.push_back(*mAssets);
    }
    if (mArchive) {
        args.push_back("--assets-archive");
        args.push_back(*mArchive);
    }
    CommandLine options = CommandLine::Parse(args);
    if (!options.error.empty()) {
        error = options.error;
        return false;
    }
    mHost = std::make_unique<GameHost>(options);
    if (!mHost->Start(error)) return false;
    mHost->GetEngine().GetLog().SetStderrEnabled(false);
    mServer = std::make_unique<AutomationServer>(*mHost);
    mAssetsRoot = mHost->GetEngine().Config().assetsRoot;
    return true;
}

const std::filesystem::path& LevelVerifier::AssetsRoot() const {
    return mAssetsRoot;
}

const platform::AssetReader& LevelVerifier::Assets() const {
    return mHost->GetEngine().Assets();
}

std::shared_ptr<const platform::AssetReader> LevelVerifier::SharedAssets() const {
    return mHost->GetEngine().SharedAssets();
}

void LevelVerifier::ReloadAssets() {
    if (mHost) mHost->GetEngine().GetResources().ClearCache();
}

VerifyOutcome LevelVerifier::Play(int level, const std::vector<SolverCarPath>& paths, bool guideFromPaths) {
    return Run(level, paths, guideFromPaths ? &paths : nullptr);
}

// A wobbly drawing of length 42 for a guide of 40 still gets the fuel and the grade of 40.
VerifyOutcome LevelVerifier::PlayAgainst(int level, const std::vector<SolverCarPath>& paths,
                                         const std::vector<SolverCarPath>& guide) {
    return Run(level, paths, &guide);
}

VerifyOutcome LevelVerifier::Run(int level, const std::vector<SolverCarPath>& paths,
                                 const std::vector<SolverCarPath>* guidePaths) {
    VerifyOutcome out;
    // Sends one command and keeps just the first failure in out.reason, so a later one cannot hide
    // the cause.
    auto request = [&](const Json& cmd) {
        Json reply = mServer->Handle(platform::WriteJson(cmd));
        if (!reply.value("ok", false) && out.reason.empty())
            out.reason = cmd.value("cmd", "") + ": " + reply.value("error", std::string("failed"));
        return reply;
    };
    // Keys won by earlier plays would open the key chest before the victory
    // is handed over: every play starts with none.
    ItemManager::Instance().SetNum(ItemID::Key, 0);
    // The count runs on from play to play, so a win shows as a rise above this value.
    const int victoriesBefore = GameFlowManager::VictoryCount();
    request({{"cmd", "level"}, {"n", level}});
    if (!out.reason.empty()) return out;

    float longest = 0.f;
    // Set after the level is entered and before the first line is drawn, so the whole drawing is
    // charged against this guide. The tank gets the ratio times the length, while mTipsLength
    // keeps the plain length.
    if (guidePaths) {
        float guide = 0.f;
        for (const SolverCarPath& p : *guidePaths)
            guide += SolverPathSearch::Length(p.points);
        GasManager& gas = GasManager::Instance();
        const float ratio = level > GameGlobal::GasLevel ? GameGlobal::GasRatio2 : GameGlobal::GasRatio1;
        gas.mTipsLength = guide;
        gas.mTotalLength = gas.mCurrentLength = ratio * guide;
    }
    out.guideLength = GasManager::Instance().mTipsLength;

    for (const SolverCarPath& p : paths) {
        longest = std::max(longest, SolverPathSearch::Length(p.points));
        if (p.points.size() < 2) continue;
        Json points = Json::array();
        // Point 0 is the car's own start, so a path of three points sends two.
        for (size_t i = 1; i < p.points.size(); ++i)
            points.push_back({p.points[i].x, p.points[i].y});
        Json draw{{"cmd", "draw"}, {"color", p.color}, {"points", std::move(points)}};
        if (p.color == "excavator") draw["index"] = p.index;
        Json drawn = request(draw);
        if (!out.reason.empty()) return out;
        if (p.color != "excavator" && drawn.value("locked", false) != true) out.allLocked = false;
    }
    out.fuelLeft = GasManager::Instance().mGasIsEmpty == 0;

    LevelManager& manager = LevelManager::Instance();
    const float fixedDt = mHost->GetEngine().Time().fixedDeltaTime;
    // Drive time of the longest drawn path plus the settling time, in frames, with 60 to spare. At
    // a speed of 10 and steps of 0.02 s, a path of 60 would give (6 + 2) / 0.02 + 60, about 460
    // frames.
    const int limit = int((longest / GameGlobal::MoveSpeed + kSettleSeconds) / fixedDt) + 60;
    for (int frame = 0; frame < limit && GameFlowManager::VictoryCount() == victoriesBefore; ++frame) {
        mServer->Frame();
        // Frozen once the victory is reported, so the last length before it is kept.
        if (!manager.IsVictory()) out.drawnLength = manager.GetCurrentLineLength();
        for (UCar* car : manager.Cars())
            if (car->State() == ECarState::ecs_collision) {
                out.thrown = std::string(ColorShortName(car->ColorType()));
                out.thrownAt = float(frame) * fixedDt;
                out.reason = out.thrown + " car thrown off after " + std::to_string(out.thrownAt) + " s";
                return out;
            }
    }
    const auto& won = GameFlowManager::LastVictory();
    out.won = GameFlowManager::VictoryCount() > victoriesBefore && won && won->level == level;
    out.stars = out.won ? won->grade : 0;
    // The causes are tested in the order they arise, so the earliest one is named. A win with
    // fewer than three stars also leaves a reason, which makes Ok() false.
    if (!out.allLocked)
        out.reason = "a line did not reach its target";
    else if (!out.fuelLeft)
        out.reason = "the fuel ran out while drawing";
    else if (!out.won)
        out.reason = "no victory";
    else if (out.stars != 3)
        out.reason = std::to_string(out.stars) + " stars";
    return out;
}

}  // namespace carline
