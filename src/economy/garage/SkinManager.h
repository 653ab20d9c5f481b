#pragma once

#include <string>
#include <vector>

#include "foundation/core/Singleton.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace carline {

class DisplayCar;
class GarageDisplayCar;

// The car skins: which of the nine the player owns, which one the colour
// cars wear, and the garage's current price, all kept in the preference
// store. It also stages the 3D showroom that the home screen and the garage
// share: the turning home car on its stand, the garage car on the second
// stand, and the camera that looks at one or the other.
class SkinManager : public Singleton<SkinManager> {
  public:
    static constexpr const char* kExhibition = "Exhibition";
    static constexpr const char* kExhibitionPrefab = "Prefabs/Exhibition";
    static constexpr const char* kBase = "Exhibition Base";
    static constexpr const char* kBase2 = "Exhibition Base2";
    static constexpr const char* kFx = "Exhibition Fx";
    static constexpr const char* kGarageDialog = "GarageDialog";
    static constexpr const char* kCarEquipDialog = "CarEquipDialog";

    SkinManager() = default;

    static bool IsValidSkin(int id);
    // "Cars/C_" + id + "/Car_R": the red car that stands for a skin.
    static std::string ShowcaseCarResource(int id);
    // "Texture/CarIcon/iconCar" + id.
    static std::string IconResource(int id);

    // The equipped skin from the store (1 when unset or not a skin id).
    int GetCurrentSkinId();
    int CurrentSkinId() const { return mCurrentSkinId; }
    // Equips a skin id (1 to 9); other ids are ignored.
    void SetCurrentSkinId(int id);
    bool GetSkinTheIsUnlocked(int id) const;
    void UnlockSkin(int id);
    // Skins 2 to 9 not owned yet, in id order.
    std::vector<int> LockedSkins() const;

    // The garage's price in coins; it rises after each purchase.
    int GetGaragePrice() const;
    void SetGaragePrice(int price);

    // The home page's showroom: the equipped red car dropping onto its stand.
    void HomepageDisplayCar(platform::GameObject* homeObj);
    // From the home showroom to the garage stand and back.
    void OpenGarage();
    // The dialog opened for OpenGarage (null when none could open).
    void SetGarageDialog(platform::GameObject* dialog);
    void CloseGarage();
    // Equips `id` and swaps the garage car for it.
    void CarDisplayedSwitchingGarage(int id);

    DisplayCar* HomeCar() const { return mHomeDisplayCar.Get(); }
    GarageDisplayCar* GarageCar() const { return mGarageDisplayCar.Get(); }
    bool GarageOpen() const { return mGarageDialog.Get() != nullptr; }
    platform::GameObject* GarageDialogObject() const { return mGarageDialog.Get(); }

    int mCurrentSkinId = 1;
    int mCacheSkinId = 1;

  private:
    // The scene's "Exhibition" (made from its prefab when the scene has
    // none) and its three children, looked up again once a scene load took them.
    platform::GameObject* Exhibition();
    platform::GameObject* ExhibitionChild(platform::Ref<platform::GameObject>& slot, const char* name);
    DisplayCar* MakeHomeCar(int id);
    GarageDisplayCar* MakeGarageCar(int id);
    void PlaceCamera(bool garage);

    platform::Ref<DisplayCar> mHomeDisplayCar;
    platform::Ref<platform::GameObject> mExhibition;
    platform::Ref<platform::GameObject> mTable;
    platform::Ref<platform::GameObject> mTable2;
    platform::Ref<platform::GameObject> mFx;
    platform::Ref<platform::GameObject> mHome;
    platform::Ref<platform::Camera> mCamera;
    platform::Ref<GarageDisplayCar> mGarageDisplayCar;
    platform::Ref<platform::GameObject> mGarageDialog;
};

}  // namespace carline
