#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/data/TLevelData.h"
#include "gameplay/guide/GuidePath.h"
#include "gameplay/level/ETRecordBreaking.h"
#include "gameplay/support/GameTypes.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace carline {

class CarContext;
class Currency;
class Helicopter;
class UCar;
class ULine;
class UMap;
enum class ETRecordBreaking;

// The running level: builds it (map, cars, guide paths, fuel budget, HUD),
// keeps its counters and the pick-ups of the current attempt, declares the
// victory once, pays the level out and hands over to the settlement. It also
// owns the guide paths and grades the drawn length. The level session owns it.
class LevelManager {
  public:
    // The live level session's (LevelSession.cpp defines it).
    static LevelManager& Instance();
    LevelManager() = default;

    // Level loop.
    void Init();
    void EnterLevel();
    void ExitLevel();
    void Update(float fTick);
    void Destroy();
    // Restores the map and the pick-ups for a new attempt.
    void Reset();
    // Every car back at its start with its drawn line cleared, then Reset().
    void ResetCarsAndLines();

    void CreateLevelMap(int level);
    void DestroyLevelMap();
    void CreateOperableCar();
    void DestroyOperableCar();
    // What the level's cars and lines are handed to ask the level.
    void SetCarContext(CarContext& context) { mCarContext = &context; }
    // Takes a car built by hand into the level, which then makes none itself.
    void AddCar(UCar& car);
    // Lets go of the cars without destroying them; the level still makes none itself.
    void ForgetCars() { mCarList.clear(); }

    void GetSbCurrency(Currency& currency);
    void Victory(bool containWhite);
    void TurntableDialogOver(bool b);

    // Helicopter booster: the choice of a car, its flight and its end.
    bool CanUseHelicopter() const;
    void ClickUseHelicopter();
    void UseHelicopter(UCar* car);
    void EndUseHelicopter(UCar* car);
    // The helicopter in flight; null when none is.
    Helicopter* ActiveHelicopter() const { return mHelicopter.Get(); }

    // Effects.
    void ProduceCollisionEffect(glm::vec3 point);
    void ProduceArriveFx(glm::vec3 pos);
    void PlayDrawFx(glm::vec3 pos, EColorType colorType);
    void HideDrawFx();
    void ClearDrawFx();
    void ClearCollisionEffect();
    void ClearEffect();
    // Where a collision effect is playing now.
    const std::vector<glm::vec3>& CollisionEffectPoints() const { return CollisionEffectCarLis; }

    // Counters for the victory report.
    void AddRetryTime() { ++mRetryTime; }
    void AddResetTimeNumber() { ++mResetTimeNumber; }
    void AddImpactTime() { ++mImpactTime; }
    void SetLevelClick();
    void InitStatisticalContent();

    // Guide paths and grading.
    void LoadMapGuidePaths(int level);
    float GetMapGuidePathsLength() const;
    void ShowMapGuidePaths();
    void HideMapGuidePaths();
    void DestroyMapGuidePaths();
    bool IsTips() const { return mIsTips; }
    const std::optional<GuidePath>& MapGuidePath() const { return mGuidePath; }
    // The guide line that follows the drawing; the colours' shown paths.
    ULine* GPLineR() const { return mGPLineR.Get(); }
    ULine* RedGuideLine() const { return mGPLineR_Red.Get(); }
    ULine* YellowGuideLine() const { return mGPLineR_Yellow.Get(); }
    ULine* GreenGuideLine() const { return mGPLineR_Green.Get(); }
    ULine* BlueGuideLine() const { return mGPLineR_Blue.Get(); }
    const std::optional<std::vector<platform::Ref<ULine>>>& ExcavatorGuideLines() const {
        return mGPLineR_Excavator;
    }
    // The level is won: its cars are parked and the victory dialog follows.
    bool IsVictory() const { return mVictory; }
    void SetIsVideo() { mIsVideo = true; }
    bool IsHaveGPLineR() const;
    void ClearGPLineRPositions();
    void SetGPLineRPosition(glm::vec3 p);
    float GetCurrentLineLength() const;
    int GetClearanceStar(float length) const;
    void GetLength();
    void GetFullLength();
    static float _GetFullLength(const std::vector<GPath>& path);

    // Properties.
    UMap* Map() const { return mMap.Get(); }
    const std::vector<platform::Ref<UCar>>& CarList() const { return mCarList; }
    // The cars still alive, in the order of the map's start points.
    std::vector<UCar*> Cars() const;
    // The drive is over with a colour car standing off its target (its line
    // ended short, the tank ran dry, something held it or threw it off the
    // road): only a reset helps.
    bool IsStoppedShort() const;
    int RetryTime() const { return mRetryTime; }
    int ImpactTime() const { return mImpactTime; }
    bool IsVideo() const { return mIsVideo; }
    float FullLength() const { return mfullLength; }
    float Length() const { return mLength; }
    // The map number that level `level` plays (levels above the authored
    // count draw one once and keep it).
    int MapNumberForLevel(int level);
    int MapNumber() const { return mMapNumber; }
    int LevelID() const { return mLevelID; }
    // Starts an attempt at `level` without asking the flow which level it is,
    // for callers that build the level themselves.
    void BeginLevel(int level) {
        mVictory = false;
        mLevelID = level;
    }
    // Pick-ups of the current attempt.
    int CoinsCollected() const { return mGetCoin; }
    int KeysCollected() const { return mGetKey; }
    void SetCoinsCollected(int coins) { mGetCoin = coins; }
    void SetKeysCollected(int keys) { mGetKey = keys; }
    // Resource of the car model of a colour; empty for colours without one.
    static std::string CarResource(EColorType color, int skin);

  private:
    // What the won level scored, kept from the payout for the victory dialog.
    struct Settlement {
        int grade = 0;
        // Stars above the level's earlier best grade: what the win adds to the stars the player owns.
        int newStars = 0;
        std::string lengthText;
        ETRecordBreaking record = ETRecordBreaking::e_trb_null;
    };

    void Payout(int keysBefore);
    // Stars the win adds to those the player owns.
    int StarsWon() const;
    void Settle();
    void RecordProgress();
    void ShakeWithImpact();
    void FitCameraToMap(const UMap& map);
    platform::GameObject* DrawFxFor(EColorType color, platform::Ref<platform::GameObject>*& slot,
                                    const char*& resource);
    ULine* MakeGuideLine(const std::string& resource, EColorType color, const std::string& name);
    void ApplyFixedRoutes();
    float SumLineLengths(bool withExcavator) const;

    Settlement mSettlement;
    CarContext* mCarContext = nullptr;
    platform::Ref<UMap> mMap;
    std::vector<platform::Ref<UCar>> mCarList;
    std::vector<glm::vec3> CollisionEffectCarLis;
    bool mIsTips = false;
    std::optional<GuidePath> mGuidePath;
    platform::Ref<ULine> mGPLineR;
    platform::Ref<ULine> mGPLineR_Red, mGPLineR_Yellow, mGPLineR_Green, mGPLineR_Blue;
    std::optional<std::vector<platform::Ref<ULine>>> mGPLineR_Excavator;
    bool mHasCarList = false;
    int mLevelID = 0;
    bool mVictory = false;
    int mGetCoin = 0;
    int mGetKey = 0;
    int mMapNumber = 0;
    std::optional<std::map<int, TLevelData>> mTLevelDataConfig;
    int mRetryTime = 0;
    int mResetTimeNumber = 0;
    int mImpactTime = 0;
    bool mIsVideo = false;
    float mfullLength = 0.f;
    float mLength = 0.f;
    bool mIsClick = false;
    platform::Ref<Helicopter> mHelicopter;
    platform::Ref<platform::GameObject> mDrawFx_R, mDrawFx_Y, mDrawFx_G, mDrawFx_B, mDrawFx_E;
    // For each excavator guide line, the index of the path it shows (paths
    // of one point get no line, so the two lists need not line up).
    std::vector<size_t> mGPLineExcavatorPath;
};

}  // namespace carline
