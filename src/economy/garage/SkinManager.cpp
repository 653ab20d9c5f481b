/*
 * Skin choice, ownership and price go straight to the preference store, while the showroom is held
 * through refs that are looked up again when they turn up empty. HomepageDisplayCar sets the home
 * stage and must run first, because it records the home object that the garage hides and shows.
 * OpenGarage notes the equipped skin, swaps the stands and announces itself; the dialog comes back
 * through SetGarageDialog. Each pick then goes through CarDisplayedSwitchingGarage, and
 * CloseGarage compares the skin with the noted one to decide whether the home car must be rebuilt.
 */
#include "economy/garage/SkinManager.h"

#include <cmath>

#include <glm/glm.hpp>

#include "economy/garage/CarSkinGlobal.h"
#include "economy/garage/DisplayCar.h"
#include "economy/garage/GarageDisplayCar.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameEvent.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"

namespace carline {
namespace {

constexpr glm::vec3 kHomeCameraPosition{0.f, 10.67f, -14.04f};
constexpr glm::vec3 kHomeCameraEuler{32.45f, 0.f, 0.f};
constexpr glm::vec3 kGarageCameraPosition{0.f, 18.5f, -16.51f};
constexpr glm::vec3 kGarageCameraEuler{65.6f, 0.f, 0.f};

void SetShown(platform::GameObject* o, bool shown) {
    // Lets callers pass a lookup result directly: a stage piece that was not found is skipped.
    if (o) o->SetActive(shown);
}

// A skin's showroom car with its display component (T), put on the stand
// that `exhibition` finds (asked only once the car exists).
template <class T, class Stand>
T* MakeShowcaseCar(int id, Stand exhibition) {
    platform::Engine& engine = GameContext::Engine();
    platform::GameObject* car =
        engine.GetResources().Instantiate(SkinManager::ShowcaseCarResource(id), engine.ActiveScene());
    if (!car) {
        engine.GetLog().Errorf("garage: car model {} is missing", SkinManager::ShowcaseCarResource(id));
        return nullptr;
    }
    T* display = car->GetComponent<T>();
    // A model that already carries the component keeps it, so a car never gets a second one.
    if (!display) display = &car->AddComponent<T>();
    display->Init(exhibition());
    return display;
}

}  // namespace

bool SkinManager::IsValidSkin(int id) {
    return id >= 1 && id <= CarSkinGlobal::CarSkinTotalCount;
}

std::string SkinManager::ShowcaseCarResource(int id) {
    return "Cars/C_" + std::to_string(id) + "/Car_R";
}

std::string SkinManager::IconResource(int id) {
    return "Texture/CarIcon/iconCar" + std::to_string(id);
}

// Reads the store on each call and refreshes mCurrentSkinId, which CurrentSkinId() returns without
// reading. The fallback to 1 changes only the member, not the stored value.
int SkinManager::GetCurrentSkinId() {
    const int stored = GameServices::Prefs().GetInt(PrefKeys::kSkinCurrentId, 1);
    // A damaged value would leave every level without its colour cars.
    mCurrentSkinId = IsValidSkin(stored) ? stored : 1;
    return mCurrentSkinId;
}

void SkinManager::SetCurrentSkinId(int id) {
    if (!IsValidSkin(id)) return;
    mCurrentSkinId = id;
    GameServices::Prefs().SetInt(PrefKeys::kSkinCurrentId, id);
}

bool SkinManager::GetSkinTheIsUnlocked(int id) const {
    if (!IsValidSkin(id)) return false;
    // Skin 1 is owned from the start and needs no stored flag, which is also why LockedSkins
    // counts from 2.
    if (id == 1) return true;
    return GameServices::Prefs().GetInt(PrefKeys::PerSkin(PrefKeys::kSkinUnlocked, id), 0) != 0;
}

void SkinManager::UnlockSkin(int id) {
    if (!IsValidSkin(id)) return;
    GameServices::Prefs().SetInt(PrefKeys::PerSkin(PrefKeys::kSkinUnlocked, id), 1);
}

std::vector<int> SkinManager::LockedSkins() const {
    std::vector<int> locked;
    for (int id = 2; id <= CarSkinGlobal::CarSkinTotalCount; ++id)
        if (!GetSkinTheIsUnlocked(id)) locked.push_back(id);
    return locked;
}

int SkinManager::GetGaragePrice() const {
    // Until a price has been stored, the initial price applies.
    return GameServices::Prefs().GetInt(PrefKeys::kGarageBuyCarPrice, CarSkinGlobal::BuyCarSkinInitCoin);
}

void SkinManager::SetGaragePrice(int price) {
    GameServices::Prefs().SetInt(PrefKeys::kGarageBuyCarPrice, price);
}

platform::GameObject* SkinManager::Exhibition() {
    if (platform::GameObject* live = mExhibition.Get()) return live;
    platform::Engine& engine = GameContext::Engine();
    platform::Scene& scene = engine.ActiveScene();
    platform::GameObject* found = scene.Find(kExhibition);
    if (!found) {
        found = engine.GetResources().Instantiate(kExhibitionPrefab, scene);
        // Takes the name that scene.Find looks for, so a later lookup finds this object instead of
        // making another.
        if (found) found->SetName(kExhibition);
    }
    if (!found)
        engine.GetLog().Errorf("garage: no \"{}\" in the scene and no {}", kExhibition, kExhibitionPrefab);
    mExhibition = platform::Ref<platform::GameObject>(found);
    return found;
}

// `slot` is the caller's cached ref and is filled in here. A failed lookup leaves it empty, so the
// next call searches again.
platform::GameObject* SkinManager::ExhibitionChild(platform::Ref<platform::GameObject>& slot,
                                                   const char* name) {
    if (platform::GameObject* live = slot.Get()) return live;
    platform::GameObject* exhibition = Exhibition();
    platform::GameObject* child = exhibition ? exhibition->FindChild(name) : nullptr;
    slot = platform::Ref<platform::GameObject>(child);
    return child;
}

void SkinManager::PlaceCamera(bool garage) {
    // Looked up only when the ref is empty; HomepageDisplayCar clears it so that the main camera
    // is fetched afresh for each home page.
    if (!mCamera) mCamera = platform::Ref<platform::Camera>(platform::Camera::Main(GameContext::Engine()));
    platform::Camera* camera = mCamera.Get();
    if (!camera) return;
    platform::Transform& t = camera->GetTransform();
    // The full pose is written on every call, so the notch shift below starts from the same place
    // each time and does not add up over repeated openings.
    t.SetPosition(garage ? kGarageCameraPosition : kHomeCameraPosition);
    t.SetEulerAngles(garage ? kGarageCameraEuler : kHomeCameraEuler);
    if (!garage) return;
    // The garage's title bar moves down with a notch; the turntable moves
    // with it, so the ring never runs under the title.
    const platform::Screen& screen = GameContext::Engine().GetScreen();
    platform::GameObject* stand = ExhibitionChild(mTable2, kBase2);
    if (screen.safeTop <= 0 || screen.height <= 0 || !stand) return;
    // Distance to the stand along the view direction, taken after the pose is set because it
    // depends on it. At zero or less the stand is not in front of the camera and the span below
    // would mean nothing.
    const float depth = glm::dot(stand->GetTransform().Position() - t.Position(), t.Forward());
    if (depth <= 0.f) return;
    // World height visible at the stand's depth. With a field of view of 60 and a depth of 20 it
    // is 2 * 20 * tan(30°), about 23.1; a safe top of 100 on a screen 2000 high then raises the
    // camera by about 1.15, and the stand appears lower by the same 5% of the screen.
    const float span = 2.f * depth * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    t.Translate(t.Up() * (span * float(screen.safeTop) / float(screen.height)));
}

DisplayCar* SkinManager::MakeHomeCar(int id) {
    return MakeShowcaseCar<DisplayCar>(id, [this] { return Exhibition(); });
}

GarageDisplayCar* SkinManager::MakeGarageCar(int id) {
    return MakeShowcaseCar<GarageDisplayCar>(id, [this] { return Exhibition(); });
}

void SkinManager::HomepageDisplayCar(platform::GameObject* homeObj) {
    if (DisplayCar* old = mHomeDisplayCar.Get()) platform::Engine::Destroy(old->GetGameObject());
    mHomeDisplayCar = platform::Ref<DisplayCar>(MakeHomeCar(GetCurrentSkinId()));
    SetShown(ExhibitionChild(mTable, kBase), true);
    SetShown(ExhibitionChild(mTable2, kBase2), false);
    SetShown(ExhibitionChild(mFx, kFx), true);
    mHome = platform::Ref<platform::GameObject>(homeObj);
    // Must come before PlaceCamera, which would otherwise go on using the camera it found earlier.
    mCamera.Reset();
    PlaceCamera(false);
}

void SkinManager::OpenGarage() {
    // One garage at a time; a garage that went with its scene does not count.
    if (mGarageDialog.Get()) return;
    // CloseGarage compares against this to see whether the player left with another skin.
    mCacheSkinId = GetCurrentSkinId();
    if (DisplayCar* home = mHomeDisplayCar.Get()) home->GetGameObject().SetActive(false);
    SetShown(ExhibitionChild(mTable, kBase), false);
    SetShown(ExhibitionChild(mFx, kFx), false);
    SetShown(mHome.Get(), false);
    mGarageDisplayCar = platform::Ref<GarageDisplayCar>(MakeGarageCar(mCacheSkinId));
    SetShown(ExhibitionChild(mTable2, kBase2), true);
    PlaceCamera(true);
    // The screens open the dialog and hand it back (SetGarageDialog).
    GameEvent::Instance().NotifyEvent(GameEventName::GarageOpened);
}

void SkinManager::SetGarageDialog(platform::GameObject* dialog) {
    mGarageDialog = platform::Ref<platform::GameObject>(dialog);
}

// Undoes OpenGarage: the garage car goes and the home stand, effects and page return. The hidden
// home car is reused when the skin is unchanged, so it keeps its rotation.
void SkinManager::CloseGarage() {
    mGarageDialog.Reset();
    if (GarageDisplayCar* car = mGarageDisplayCar.Get()) platform::Engine::Destroy(car->GetGameObject());
    mGarageDisplayCar.Reset();
    SetShown(ExhibitionChild(mTable2, kBase2), false);
    PlaceCamera(false);
    SetShown(ExhibitionChild(mTable, kBase), true);
    SetShown(ExhibitionChild(mFx, kFx), true);
    SetShown(mHome.Get(), true);
    DisplayCar* home = mHomeDisplayCar.Get();
    if (!home) return;
    home->GetGameObject().SetActive(true);
    if (GetCurrentSkinId() == mCacheSkinId) return;
    // A new skin drops onto the stand, facing the way the old one had turned to.
    const glm::quat turned = home->GetTransform().LocalRotation();
    platform::Engine::Destroy(home->GetGameObject());
    mHomeDisplayCar = platform::Ref<DisplayCar>(MakeHomeCar(mCurrentSkinId));
    if (DisplayCar* fresh = mHomeDisplayCar.Get()) fresh->GetTransform().SetLocalRotation(turned);
}

void SkinManager::CarDisplayedSwitchingGarage(int id) {
    if (!IsValidSkin(id)) return;
    SetCurrentSkinId(id);
    // The old car destroys itself when its exit ends, so for about a third of a second both cars
    // exist. The ref moves on to the new car at once, and becomes empty if its model is missing.
    if (GarageDisplayCar* old = mGarageDisplayCar.Get()) old->MoveOut();
    GarageDisplayCar* fresh = MakeGarageCar(id);
    if (fresh) fresh->Eject();
    mGarageDisplayCar = platform::Ref<GarageDisplayCar>(fresh);
}

}  // namespace carline
