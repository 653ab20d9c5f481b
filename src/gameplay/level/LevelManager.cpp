/*
 * Runs a level from building it to paying it out. EnterLevel picks the map number, builds the map,
 * then makes one car for each pair of start and target, so the map must stand before the cars.
 * Pick-ups are only counted in mGetCoin and mGetKey during an attempt; Reset drops them, and
 * Payout alone moves them into the item store. Victory sets mVictory once and starts a delayed
 * Payout, which fills mSettlement and reaches Settle either directly or through
 * TurntableDialogOver after the key chest. ExitLevel takes down the effects, cars, map and guide
 * paths.
 */
#include "gameplay/level/LevelManager.h"

#include <algorithm>

#include "economy/energy/EnergyHelper.h"
#include "economy/garage/SkinManager.h"
#include "economy/items/ItemManager.h"
#include "economy/items/PlayerHelper.h"
#include "economy/wheel/LotteryDialog.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "foundation/core/ScreenLayers.h"
#include "foundation/core/SingletonRegistry.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/save/PrefKeys.h"
#include "gameplay/car/ShakeCamera.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelHandover.h"
#include "gameplay/level/LevelHud.h"
#include "gameplay/level/RecordManager.h"
#include "gameplay/map/Currency.h"
#include "gameplay/map/MapBuilder.h"
#include "gameplay/map/PointEnd.h"
#include "gameplay/map/PointStart.h"
#include "gameplay/map/UMap.h"
#include "gameplay/support/GameGlobal.h"
#include "gameplay/support/GameHelper.h"
#include "gameplay/support/TimerManager.h"
#include "gameplay/support/UEffectManager.h"
#include "platform/core/Engine.h"
#include "platform/device/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "services/AudioPlayManager.h"
#include "services/VibrationController.h"
#include "services/ZoLogEvent.h"

namespace carline {

// The pause flag and the pick-ups' spin belong to the level loop.
const ResetHook kResetHook{&GameGlobal::ResetRuntimeValues};

namespace {

platform::Engine& E() {
    return GameContext::Engine();
}

// The two overloads let CreateOperableCar read the map's start and end lists the same way whether
// they hold plain pointers or Refs.
template <class T>
T* Ptr(T* p) {
    return p;
}
template <class T>
T* Ptr(const platform::Ref<T>& r) {
    return r.Get();
}

// glm takes w first, so this quaternion means no rotation.
const glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);

}  // namespace

// Builds a fresh list on each call and skips empty references and cars already marked destroyed,
// so callers can use the pointers without a null check. The list is a snapshot and is not updated
// when cars come or go later.
std::vector<UCar*> LevelManager::Cars() const {
    std::vector<UCar*> cars;
    for (auto& ref : mCarList)
        if (UCar* car = ref.Get(); car && !car->IsDestroyed()) cars.push_back(car);
    return cars;
}

// One car still running makes the answer false, whatever the others do. With red stopped and blue
// running it is false; once blue has arrived it turns true, because red stands in ecs_stop. A car
// for which IsColor is false can hold the answer back while it runs, but never makes it true.
bool LevelManager::IsStoppedShort() const {
    if (mVictory) return false;
    bool stoppedShort = false;
    for (const UCar* car : Cars()) {
        if (car->State() == ECarState::ecs_run) return false;
        const ECarState state = car->State();
        if (car->IsColor() && (state == ECarState::ecs_stop || state == ECarState::ecs_collision))
            stoppedShort = true;
    }
    return stoppedShort;
}

// Lets go of the references without destroying anything. Clearing mHasCarList matters as much as
// clearing the list, since CreateOperableCar does nothing while that flag is set.
void LevelManager::Init() {
    // The previous level scene took the map and the cars with it.
    mMap.Reset();
    mHelicopter.Reset();
    mCarList.clear();
    mHasCarList = false;
    mGetCoin = 0;
    mGetKey = 0;
}

void LevelManager::Update(float /*fTick*/) {}

void LevelManager::Destroy() {}

// Levels up to LevelCount play the map of their own number. A higher level has its map drawn at
// random and stored under a key of its own, so asking again for the same level gives the same map.
int LevelManager::MapNumberForLevel(int level) {
    if (level <= GameGlobal::LevelCount) return level;
    auto& prefs = GameServices::Prefs();
    const std::string key = PrefKeys::PerLevel(PrefKeys::kLevelRandom, level);
    // A level without a stored map reads as 0, which falls below 1 and leads to a draw.
    int map = prefs.GetInt(key, 0);
    // Only an authored map can be built; anything else is drawn again.
    if (map < 1 || map > GameGlobal::LevelCount) {
        map = GameServices::Rand().Range(GameGlobal::FirstRandomMap, GameGlobal::LevelCount);
        prefs.SetInt(key, map);
    }
    return map;
}

// The order matters: the map number decides the records, the map and the guides, and the cars need
// the finished map. Input stays for last, so the player cannot draw before the level is set up.
void LevelManager::EnterLevel() {
    // The table is loaded at the first level this manager enters and kept for the later ones.
    if (!mTLevelDataConfig) mTLevelDataConfig = ConfigManager::Instance().LoadConfig<TLevelData>();
    mVictory = false;
    const int level = LevelHandover::EnterLevel();
    mLevelID = level;
    mMapNumber = MapNumberForLevel(level);
    // A map number without a row in the table is no error here; the level then saves no picture
    // record.
    if (auto it = mTLevelDataConfig->find(mMapNumber); it != mTLevelDataConfig->end())
        RecordManager::Instance().SavePictureRecord(level, it->second.BackgroundNumber);
    RecordManager::Instance().SaveTrunLevelRecord(level, mMapNumber);
    InitStatisticalContent();
    CreateLevelMap(mMapNumber);
    CreateOperableCar();
    LoadMapGuidePaths(mMapNumber);
    auto& guide = GuideManager::Instance();
    guide.ShowGuideDrawLine(mMapNumber);
    guide.PromptPropGuide(mMapNumber);
    guide.HelicopterPropGuidance(mMapNumber);
    GasManager::Instance().EnterLevelSetGas(level);
    auto& items = ItemManager::Instance();
    if (auto* hud = LevelHud::Current())
        hud->Init(level, items.GetNum(ItemID::Gold), items.GetNum(ItemID::Key));
    InputManager::Instance().SetInputType(EInputType::e_normal);
    // Input opens 0.6 seconds after the build, and only if a map is there by then. A failed build,
    // or an ExitLevel within that time, therefore leaves input shut.
    TimerManager::Instance().AddTimer(0.6f, false, 0, [this](std::vector<std::any>) {
        if (mMap) InputManager::Instance().SetAction(true);
    });
}

// Called on entering a level but not from Reset, so the retry, reset and impact counts add up over
// all attempts at the same level.
void LevelManager::InitStatisticalContent() {
    mIsVideo = false;
    mResetTimeNumber = 0;
    mRetryTime = 0;
    mfullLength = 0.f;
    mLength = 0.f;
    mImpactTime = 0;
    mIsClick = false;
}

void LevelManager::ExitLevel() {
    ClearCollisionEffect();
    ClearDrawFx();
    DestroyOperableCar();
    DestroyLevelMap();
    DestroyMapGuidePaths();
    InputManager::Instance().SetAction(false);
}

// Nothing collected in the dropped attempt was credited yet, so zeroing the counters is enough to
// take it back. The HUD returns to the stored key count, without the keys of that attempt.
void LevelManager::Reset() {
    if (UMap* map = mMap.Get()) map->Init();
    mGetCoin = 0;
    mGetKey = 0;
    if (auto* hud = LevelHud::Current()) {
        hud->SetKey(ItemManager::Instance().GetNum(ItemID::Key));
        hud->HideBtnReset();
        hud->HideBuyGasDialogFinger();
    }
    GuideManager::Instance().HideClickReset();
}

void LevelManager::ResetCarsAndLines() {
    for (UCar* car : Cars()) {
        car->RegressionStartPoint(false);
        if (ULine* line = car->Line()) line->ClearDraw();
    }
    Reset();
}

// Leaves mMap empty on any failure, and the later steps test for that: CreateOperableCar makes no
// cars and EnterLevel's timer does not open input. A map already built has to go through
// DestroyLevelMap or Init first.
void LevelManager::CreateLevelMap(int level) {
    if (mMap) {
        E().GetLog().Error("level: a map is already built; the new map is not made");
        return;
    }
    platform::GameObject* root = MapBuilder::Instantiate(level, E().ActiveScene());
    UMap* map = root ? root->GetComponent<UMap>() : nullptr;
    if (!map) {
        E().GetLog().Errorf("level: map {} could not be built", level);
        // An object without a UMap is of no use to the level and would otherwise stay behind in
        // the scene.
        if (root) platform::Engine::Destroy(*root);
        return;
    }
    mMap = map;
    map->Init();
    FitCameraToMap(*map);
}

// Prefers the camera held by ShakeCamera and falls back to the engine's main camera. With neither,
// the framing is skipped and the level goes on.
void LevelManager::FitCameraToMap(const UMap& map) {
    platform::Camera* camera = nullptr;
    if (auto* shake = ShakeCamera::Instance()) camera = shake->camera.Get();
    if (!camera) camera = platform::Camera::Main(E());
    if (camera) MapBuilder::FitCamera(*camera, map.Bounds(), E().GetScreen());
}

void LevelManager::DestroyLevelMap() {
    UMap* map = mMap.Get();
    if (!map) {
        E().GetLog().Error("level: no map is built; there is nothing to remove");
        return;
    }
    platform::Engine::Destroy(map->GetGameObject());
    mMap.Reset();
}

// Red with skin 3 gives "Cars/C_3/Car_R". White, black and the excavator have one model each and
// ignore the skin. Any other colour gives an empty string, which CreateOperableCar takes as "no
// model" and skips.
std::string LevelManager::CarResource(EColorType color, int skin) {
    const std::string prefix = "Cars/C_" + std::to_string(skin) + "/";
    switch (color) {
        case EColorType::ect_red:
            return prefix + "Car_R";
        case EColorType::ect_yellow:
            return prefix + "Car_Y";
        case EColorType::ect_blue:
            return prefix + "Car_B";
        case EColorType::ect_green:
            return prefix + "Car_G";
        case EColorType::ect_white:
            return "Cars/Special/Car_White";
        case EColorType::ect_black:
            return "Cars/Special/Car_Black";
        case EColorType::ect_excavator:
            return "Cars/Special/Car_Excavator";
        default:
            return {};
    }
}

// Starts and targets are paired by index. With three starts and two ends, the first two get cars
// while the third is logged and skipped; a bad pair never stops the rest.
void LevelManager::CreateOperableCar() {
    if (mHasCarList) return;
    UMap* map = mMap.Get();
    if (!map) return;
    // Set before the loop, so a second call makes no duplicates even if some cars failed.
    // DestroyOperableCar or Init clears it again.
    mHasCarList = true;
    mCarList.clear();
    const auto& starts = map->PointStarts();
    const auto& ends = map->PointEnds();
    for (size_t i = 0; i < starts.size(); ++i) {
        PointStart* start = Ptr(starts[i]);
        PointEnd* end = i < ends.size() ? Ptr(ends[i]) : nullptr;
        if (!start || !end) {
            E().GetLog().Errorf("level: start point {} has no target", i);
            continue;
        }
        const EColorType color = start->ColorType();
        const glm::vec3 s = start->GetTransform().Position();
        const glm::vec3 e = end->GetTransform().Position();
        // Only x and z come from the markers. The height is replaced by GroundHeight, so cars and
        // targets share one plane however high the markers were placed.
        const glm::vec3 startPos(s.x, GameGlobal::GroundHeight, s.z);
        const glm::vec3 endPos(e.x, GameGlobal::GroundHeight, e.z);
        const std::string resource = CarResource(color, SkinManager::Instance().GetCurrentSkinId());
        if (resource.empty()) {
            E().GetLog().Errorf("level: no car model for colour {}", ColorEnumName(color));
            continue;
        }
        platform::GameObject* go = E().GetResources().Instantiate(resource, E().ActiveScene());
        if (!go) {
            E().GetLog().Errorf("level: car model {} is missing", resource);
            continue;
        }
        UCar* car = go->GetComponent<UCar>();
        // A model that carries no UCar of its own gets one here, so every instantiated model ends
        // up as a usable car.
        if (!car) car = &go->AddComponent<UCar>();
        // mCarContext is dereferenced here, so SetCarContext must have been called before any car
        // is made.
        car->Init(*mCarContext, color, start->Direction(), start, end, startPos, endPos);
        mCarList.emplace_back(car);
    }
}

// Setting the flag keeps a later CreateOperableCar from clearing the list and replacing this car.
void LevelManager::AddCar(UCar& car) {
    mCarList.emplace_back(&car);
    mHasCarList = true;
}

void LevelManager::DestroyOperableCar() {
    for (UCar* car : Cars())
        car->Destroy();
    mCarList.clear();
    mHasCarList = false;
}

// Counts the pick-up without crediting it. The HUD shows stored keys plus those of this attempt:
// with 4 stored and the first key just taken, it shows 5. The pick-up is switched off rather than
// destroyed.
void LevelManager::GetSbCurrency(Currency& currency) {
    const bool key = currency.Type() == ECurrencyType::ect_key;
    if (key)
        ++mGetKey;
    else
        ++mGetCoin;
    const char* effect = key ? "Effect/Prefabs_3d/3D_04_Eat_key" : "Effect/Prefabs_3d/3D_04_Eat_Gold";
    UEffectManager::Instance().PlayEffectInWorld(effect, true, currency.GetTransform().Position(), kIdentity,
                                                 false, 3.f);
    AudioPlayManager::Instance().PlaySound(key ? "Vel_GetKey" : "Vel_GetCoin", true);
    if (auto* hud = LevelHud::Current()) hud->SetKey(ItemManager::Instance().GetNum(ItemID::Key) + mGetKey);
    currency.GetGameObject().SetActive(false);
}

// Can be called whenever a drive ends; it returns until every required car has arrived. Colour
// cars are always required, a white one only with containWhite. With red arrived and white still
// under way, Victory(false) goes on and Victory(true) returns.
void LevelManager::Victory(bool containWhite) {
    const auto cars = Cars();
    for (UCar* car : cars) {
        const EColorType c = car->ColorType();
        const bool required = IsColorCar(c) || (containWhite && c == EColorType::ect_white);
        if (required && car->State() != ECarState::ecs_arrive) return;
    }
    // Several cars may report after the last arrival; this check keeps the level from being paid
    // more than once.
    if (mVictory) return;
    mVictory = true;
    for (UCar* car : cars)
        car->Stop();
    GuideManager::Instance().HideGuideDrawLine();
    InputManager::Instance().SetAction(false);
    if (auto* hud = LevelHud::Current()) hud->OpenMask();
    // Read before Payout adds the new keys, because the key chest decision needs the old count and
    // the gain separately.
    const int keysBefore = ItemManager::Instance().GetNum(ItemID::Key);
    TimerManager::Instance().AddTimer(0.6f, false, 0,
                                      [this, keysBefore](std::vector<std::any>) { Payout(keysBefore); });
}

void LevelManager::RecordProgress() {
    PlayerHelper::SetMaxPassLevel(mLevelID);
    EnergyHelper::RefundLevelStart();
}

// Credits the pick-ups, grades the drawn line and records progress, then opens the key chest or
// settles. The steps inside the transaction build on each other: StarsWon needs
// mSettlement.newStars, and that needs the earlier best grade.
void LevelManager::Payout(int keysBefore) {
    auto& items = ItemManager::Instance();
    {
        // The level counts as passed only together with what it paid: one
        // store commit, so a kill leaves either all of it or none.
        platform::PreferenceStore::Transaction together(GameServices::Prefs());
        items.Obtain(ItemID::Gold, mGetCoin, Placement::Victory);
        items.Obtain(ItemID::Key, mGetKey, Placement::Victory);
        const float length = GetCurrentLineLength();
        mSettlement.grade = GetClearanceStar(length);
        // The earlier best is read before TaskBeatenRecord receives the new grade. Grade 3 over a
        // best of 1 gives 2 new stars; grade 2 over a best of 3 gives -1, which is raised to 0, so
        // a worse run takes no stars away. The clamp keeps a stored value outside 0 to 3 from
        // distorting the difference.
        mSettlement.newStars = std::max(
            0, mSettlement.grade - std::clamp(RecordManager::Instance().GetGradeRecord(mLevelID), 0, 3));
        mSettlement.lengthText = GameHelper::GetLengthText(length);
        mSettlement.record = RecordManager::Instance().TaskBeatenRecord(mLevelID, mSettlement.grade, length);
        RecordProgress();
        // The table's score per victory is 0, which would leave the star chest empty for good: a win also
        // credits the stars it adds to the level's best grade. Credited here, not when the key chest
        // closes: the grade record above already says these stars were won.
        items.Obtain(ItemID::OwnStar, StarsWon(), Placement::Victory);
    }
    // Decided after the transaction has closed, so the winnings are already stored while the chest
    // is on screen.
    if (GameGlobal::DoesVictoryEjectKeyChest(keysBefore, mGetKey)) {
        platform::GameObject* dialog = ScreenLayers::AddTopNode("KeyChestDialog");
        LotteryDialog* chest = dialog ? dialog->GetComponent<LotteryDialog>() : nullptr;
        if (!chest) {
            // Without the dialog nothing would ever end the level: go on as
            // if the chest had been closed.
            E().GetLog().Error("level: the key chest dialog did not open; settling at once");
            if (dialog) platform::Engine::Destroy(*dialog);
            TurntableDialogOver(false);
            return;
        }
        const int level = mLevelID;
        // Captures the level number instead of this and looks the manager up when the chest
        // closes, since the session may have replaced its managers by then.
        chest->SetEndLotteryAction([level](bool b) {
            // Only the level that opened the chest settles through it.
            LevelManager& manager = LevelManager::Instance();
            // Closing the chest does nothing if another level has begun, the victory flag was
            // cleared or the map is gone.
            if (manager.mVictory && manager.mLevelID == level && manager.Map())
                manager.TurntableDialogOver(b);
        });
        return;
    }
    Settle();
}

// The HUD counts are read from the item store again here, so they take in whatever was credited up
// to the moment the chest closed. The argument has no effect on the settlement.
void LevelManager::TurntableDialogOver(bool /*b*/) {
    auto& items = ItemManager::Instance();
    if (auto* hud = LevelHud::Current()) {
        hud->SetCoin(items.GetNum(ItemID::Gold));
        hud->SetKey(items.GetNum(ItemID::Key));
    }
    Settle();
}

int LevelManager::StarsWon() const {
    return GameGlobal::LevelScore + mSettlement.newStars;
}

// Reports the same star count that Payout credited, because mSettlement does not change between
// the two.
void LevelManager::Settle() {
    LevelHandover::LevelVictory(mGetCoin, mGetKey, StarsWon(), mSettlement.lengthText + "m",
                                mSettlement.grade, mSettlement.record);
}

// The vibration follows only when Shake returns true, so without a ShakeCamera there is none.
void LevelManager::ShakeWithImpact() {
    if (auto* shake = ShakeCamera::Instance(); shake && shake->Shake()) VibrationController::ImpactL();
}

// One crash can be reported by more than one car. A point already in the list is dropped, so the
// same crash shakes, flashes and sounds once within 0.2 seconds. The comparison is exact: a point
// that differs at all counts as another crash.
void LevelManager::ProduceCollisionEffect(glm::vec3 point) {
    if (std::find(CollisionEffectCarLis.begin(), CollisionEffectCarLis.end(), point) !=
        CollisionEffectCarLis.end())
        return;
    ShakeWithImpact();
    UEffectManager::Instance().PlayEffectInWorld("Effect/Prefabs_3d/3D_02_Car_collision", true,
                                                 glm::vec3(point.x, 3.f, point.z), kIdentity, false, 1.25f);
    AudioPlayManager::Instance().PlaySound("Vel_CarCrash", true);
    CollisionEffectCarLis.push_back(point);
    TimerManager::Instance().AddTimer(0.2f, false, 0, [this, point](std::vector<std::any>) {
        // Searched for again because ClearCollisionEffect may have emptied the list in the
        // meantime, and erasing the end iterator is not allowed.
        auto it = std::find(CollisionEffectCarLis.begin(), CollisionEffectCarLis.end(), point);
        if (it != CollisionEffectCarLis.end()) CollisionEffectCarLis.erase(it);
    });
}

void LevelManager::ProduceArriveFx(glm::vec3 pos) {
    ShakeWithImpact();
    UEffectManager::Instance().PlayEffectInWorld("Effect/Prefabs_3d/3D_05_succeed", true, pos, kIdentity,
                                                 false, 1.25f);
}

// Hands back the colour's slot and resource through the references, and the effect made earlier as
// the result. A null result with a slot means it has yet to be made; a null slot means the colour
// has no drawing effect.
platform::GameObject* LevelManager::DrawFxFor(EColorType color, platform::Ref<platform::GameObject>*& slot,
                                              const char*& resource) {
    switch (color) {
        case EColorType::ect_red:
            slot = &mDrawFx_R, resource = "Effect/Prefabs_3d/3D_06_box_R";
            break;
        case EColorType::ect_yellow:
            slot = &mDrawFx_Y, resource = "Effect/Prefabs_3d/3D_06_box_Y";
            break;
        case EColorType::ect_blue:
            slot = &mDrawFx_B, resource = "Effect/Prefabs_3d/3D_06_box_B";
            break;
        case EColorType::ect_green:
            slot = &mDrawFx_G, resource = "Effect/Prefabs_3d/3D_06_box_G";
            break;
        case EColorType::ect_excavator:
            slot = &mDrawFx_E, resource = "Effect/Prefabs_3d/3D_06_box_E";
            break;
        default:
            slot = nullptr, resource = nullptr;
            return nullptr;
    }
    return slot->Get();
}

// Each colour has one effect object that follows the drawing. It is made on first use, switched on
// again after HideDrawFx, or just moved while it is showing.
void LevelManager::PlayDrawFx(glm::vec3 pos, EColorType colorType) {
    platform::Ref<platform::GameObject>* slot = nullptr;
    const char* resource = nullptr;
    platform::GameObject* fx = DrawFxFor(colorType, slot, resource);
    if (!slot) return;
    const glm::vec3 at(pos.x, GameGlobal::LineHeight, pos.z);
    if (!fx || fx->IsDestroyed()) {
        fx = E().GetResources().Instantiate(resource, E().ActiveScene());
        // The slot stays empty after a failed load, so the next drawn point tries again.
        if (!fx) return;
        *slot = fx;
    } else if (fx->ActiveSelf()) {
        // Moving is all a visible effect needs; going on would restart its particles at every
        // drawn point.
        fx->GetTransform().SetPosition(at);
        return;
    } else {
        fx->SetActive(true);
    }
    platform::GameObject* xing = fx->FindChild("xing");
    auto* ps = xing ? xing->GetComponent<platform::ParticleSystem>() : nullptr;
    // Stopped before the move and played after it, so the particles start at the new point.
    if (ps) ps->Stop();
    fx->GetTransform().SetPosition(at);
    if (ps) ps->Play();
}

// Keeps the objects in their slots, so the next line of that colour reuses them.
void LevelManager::HideDrawFx() {
    for (auto* slot : {&mDrawFx_R, &mDrawFx_Y, &mDrawFx_G, &mDrawFx_B, &mDrawFx_E})
        if (auto* fx = slot->Get()) fx->SetActive(false);
}

// Unlike HideDrawFx, this destroys the objects, so each slot is emptied too and PlayDrawFx makes a
// new one when needed.
void LevelManager::ClearDrawFx() {
    for (auto* slot : {&mDrawFx_R, &mDrawFx_Y, &mDrawFx_G, &mDrawFx_B, &mDrawFx_E}) {
        if (auto* fx = slot->Get()) platform::Engine::Destroy(*fx);
        slot->Reset();
    }
}

void LevelManager::ClearCollisionEffect() {
    CollisionEffectCarLis.clear();
}

void LevelManager::ClearEffect() {
    ClearDrawFx();
    ClearCollisionEffect();
}

// Tracks only the first click of a level. InitStatisticalContent clears the flag on entering a
// level; a reset does not.
void LevelManager::SetLevelClick() {
    if (mIsClick) return;
    mIsClick = true;
    ZoLogEvent::TrackLevelClick();
}

}  // namespace carline
