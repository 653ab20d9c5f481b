/*
 * Puts the garage, the car skins and the item counts under the control of automation requests, and
 * draws one icon picture per skin. RegisterGarageAutomation ties the handlers and the two state
 * sections to their protocol names. The handlers check their input, act on the SkinManager and
 * ItemManager singletons, and raise AutomationError when a request cannot be met. Garage and Skin
 * answer with GarageState and SkinsState, the functions that also feed the state sections, so a
 * command's reply and a later state query have the same shape. CarIcons stands apart: it builds a
 * temporary studio in the active scene and writes PNG files.
 */
#include "devtools/automation/AutomationGarage.h"

#include "devtools/automation/AutomationAreas.h"
#include "devtools/automation/AutomationRegistry.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "economy/garage/CarEquipDialog.h"
#include "economy/garage/DisplayCar.h"
#include "economy/garage/GItemCar.h"
#include "economy/garage/GarageDialog.h"
#include "economy/garage/SkinManager.h"
#include "economy/items/ItemManager.h"
#include "flow/GameRoot.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameEvent.h"
#include "foundation/core/ScreenLayers.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTexture.h"

namespace carline::automation {
namespace {

using platform::Json;

// Null both when SkinManager has no garage object and when that object carries no GarageDialog, so
// callers test a single pointer.
GarageDialog* OpenGarageDialog() {
    platform::GameObject* node = SkinManager::Instance().GarageDialogObject();
    return node ? node->GetComponent<GarageDialog>() : nullptr;
}

// Pixels of the backdrop colour become transparent; the model's edges,
// blended with it, keep their share of the car's colour.
void KeyOut(platform::Image& image, const glm::vec4& key) {
    // Pixels are four bytes, RGBA. Testing i + 3 rather than subtracting from the size keeps an
    // empty image from wrapping the unsigned bound.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        glm::vec3 c(image.rgba[i] / 255.f, image.rgba[i + 1] / 255.f, image.rgba[i + 2] / 255.f);
        const float d = glm::length(c - glm::vec3(key));
        // Alpha follows the distance from the key: up to 0.12 is fully transparent, from 0.57 on
        // fully opaque, linear in between. Pure red lies 1.0 away from the magenta key, so it
        // stays opaque.
        const float a = std::clamp((d - 0.12f) / 0.45f, 0.f, 1.f);
        // An edge pixel is a * car + (1 - a) * key, solved here for the car's colour. With a
        // magenta key, the pixel (255, 88, 255) has d of about 0.345 and a of about 0.5, so green
        // rises to 176 and alpha becomes 128. The open bounds on a avoid a division by zero and
        // leave opaque pixels as they are.
        if (a > 0.f && a < 1.f) c = glm::clamp((c - (1.f - a) * glm::vec3(key)) / a, 0.f, 1.f);
        for (int k = 0; k < 3; ++k)
            image.rgba[i + k] = uint8_t(std::lround(c[k] * 255.f));
        image.rgba[i + 3] = uint8_t(std::lround(a * 255.f));
    }
}

// The name must match ItemIDName exactly, and only ids listed in OwnedCounts() can be found.
int ItemByName(const std::string& name) {
    for (const auto& [id, count] : ItemManager::Instance().OwnedCounts())
        if (ItemIDName(ItemID(id)) == name) return id;
    throw AutomationError("unknown item \"" + name + "\"");
}

}  // namespace

// Skin ids start at 1, so the loop includes CarSkinTotalCount itself.
Json SkinsState() {
    SkinManager& skins = SkinManager::Instance();
    Json owned = Json::array();
    for (int id = 1; id <= GameGlobal::CarSkinTotalCount; ++id)
        if (skins.GetSkinTheIsUnlocked(id)) owned.push_back(id);
    return {{"equipped", skins.GetCurrentSkinId()},
            {"owned", std::move(owned)},
            {"price", skins.GetGaragePrice()}};
}

// A null reply means no garage dialog exists, which a client can tell apart from an open garage
// with an empty tile list.
Json GarageState() {
    const GarageDialog* dialog = OpenGarageDialog();
    if (!dialog) return nullptr;
    Json tiles = Json::array();
    for (const auto& ref : dialog->Tiles()) {
        const GItemCar* tile = ref.Get();
        // A tile reference may have gone empty; such tiles are left out, so clients should match
        // tiles by "id" and not by position.
        if (!tile) continue;
        const platform::GameObject* button = tile->Button();
        tiles.push_back({{"id", tile->Id()},
                         {"state", GItemCarTypeName(tile->Type())},
                         {"lit", tile->Highlighted()},
                         {"button", button && button->ActiveInHierarchy()}});
    }
    const WalkingLantern& lantern = dialog->Lantern();
    return {{"coins", dialog->CoinText()},
            {"price", dialog->Price()},
            {"price_text", dialog->PriceText()},
            {"buy_button", dialog->BuyShown()},
            {"lantern",
             {{"running", lantern.Running()},
              {"highlights_left", lantern.HighlightsLeft()},
              {"lit", lantern.Lit()}}},
            {"buy_count", dialog->BuyCount()},
            {"equipped", SkinManager::Instance().CurrentSkinId()},
            {"tiles", std::move(tiles)}};
}

// Without an action the request changes nothing and only reads the state; an unknown action is
// refused rather than ignored.
Json Garage(AutomationServer& server, const Json& request) {
    const std::string action = request.contains("action") ? AutomationServer::String(request, "action") : "";
    if (action == "open") {
        SkinManager& skins = SkinManager::Instance();
        if (skins.GarageOpen()) throw AutomationError("the garage is open already");
        // OpenGarage runs only once a showroom car is there. If none has been staged, it is staged
        // on the home node, which is why this fails where the scene has no Canvas/Bot/Home.
        if (!skins.HomeCar()) {
            platform::GameObject* home = server.GetEngine().ActiveScene().Find("Canvas/Bot/Home");
            if (!home) throw AutomationError("the garage opens from the home screen");
            skins.HomepageDisplayCar(home);
        }
        skins.OpenGarage();
        // The engine runs on before the reply is built, so the answer describes the garage after
        // two frames and not at the moment of the call.
        server.Frames(2);
    } else if (action == "offer") {
        // The equip offer of a skin won elsewhere, as the key chest opens it.
        const int id = AutomationServer::Integer(request, "id");
        // The id is checked before the dialog is added, so a refused request puts nothing on the
        // top layer.
        if (!SkinManager::IsValidSkin(id)) throw AutomationError("skin ids are 1 to 9");
        auto* offer = ScreenLayers::AddTopNodeWithComponent<CarEquipDialog>(SkinManager::kCarEquipDialog);
        if (!offer) throw AutomationError("no CarEquipDialog layout");
        offer->Init(id);
        server.Frames(1);
    } else if (!action.empty()) {
        throw AutomationError("unknown garage action \"" + action + "\"");
    }
    return {{"garage", GarageState()}, {"skins", SkinsState()}};
}

// The three fields are independent and applied in a fixed order: "own" comes before "equip", so
// one request can unlock a skin and put it on.
Json Skin(AutomationServer&, const Json& request) {
    SkinManager& skins = SkinManager::Instance();
    if (request.contains("own")) {
        if (!request["own"].is_array()) throw AutomationError("\"own\" needs a list of skin ids");
        for (const Json& id : request["own"]) {
            if (!id.is_number_integer() || !SkinManager::IsValidSkin(id.get<int>()))
                throw AutomationError("skin ids are 1 to 9");
            // Ids are unlocked one by one as they are read. Nothing here locks a skin again, so
            // one that is missing from the list keeps its state.
            skins.UnlockSkin(id.get<int>());
        }
    }
    if (request.contains("equip")) {
        const int id = AutomationServer::Integer(request, "equip");
        if (!SkinManager::IsValidSkin(id)) throw AutomationError("skin ids are 1 to 9");
        skins.SetCurrentSkinId(id);
    }
    if (request.contains("price")) skins.SetGaragePrice(AutomationServer::Integer(request, "price"));
    return {{"skins", SkinsState()}};
}

// Both fields are required, and both are checked before the count is stored.
Json SetItem(AutomationServer&, const Json& request) {
    const int id = ItemByName(AutomationServer::String(request, "item"));
    const int count = AutomationServer::Integer(request, "count");
    if (count < 0) throw AutomationError("\"count\" must not be negative");
    ItemManager::Instance().SetNum(ItemID(id), count);
    // Open screens redraw their counters as after any other change.
    GameEvent::Instance().NotifyEvent(GameEventName::RefreshItem);
    // The count is read back from ItemManager, so the reply shows what is stored and not an echo
    // of the request.
    return {{"item", ItemIDName(ItemID(id))}, {"count", ItemManager::Instance().GetNum(id)}};
}

// One camera and light serve all skins; each car is placed at the same spot, rendered on the key
// colour, cut out and saved. "size" is the side of the square picture in pixels, 256 if absent.
Json CarIcons(AutomationServer& server, const Json& request) {
    const std::filesystem::path dir = AutomationServer::String(request, "dir");
    const int size = request.contains("size") ? AutomationServer::Integer(request, "size") : 256;
    platform::Engine& engine = server.GetEngine();
    platform::Scene& scene = engine.ActiveScene();
    std::error_code ec;
    // The error code overload does not throw; an unusable directory shows up when the first
    // picture cannot be saved.
    std::filesystem::create_directories(dir, ec);

    // A studio far from everything else: camera, light and one car at a time.
    constexpr glm::vec3 kStudio{0.f, -500.f, 3000.f};
    constexpr glm::vec4 kKey{1.f, 0.f, 1.f, 1.f};
    platform::GameObject& rig = scene.CreateObject("CarIconStudio");
    rig.GetTransform().SetPosition(kStudio);
    platform::GameObject& cameraObject = scene.CreateObject("Camera", &rig);
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.backgroundColor = kKey;
    camera.fieldOfView = 30.f;
    camera.depth = -20.f;
    cameraObject.GetTransform().SetLocalPosition({-5.9f, 4.6f, 6.5f});
    // The position above is relative to the rig, but the target is a world position, hence the
    // added kStudio. It sits 0.75 above the origin of the car.
    cameraObject.GetTransform().LookAt(kStudio + glm::vec3(0.f, 0.75f, 0.f));
    // The camera object stays inactive; the pictures come from the explicit RenderToTexture calls
    // below.
    cameraObject.SetActive(false);
    platform::GameObject& sun = scene.CreateObject("Light", &rig);
    sun.GetTransform().SetEulerAngles({45.f, 140.f, 0.f});
    sun.AddComponent<platform::Light>();

    Json written = Json::array();
    for (int id = 1; id <= GameGlobal::CarSkinTotalCount; ++id) {
        platform::GameObject* car =
            engine.GetResources().Instantiate(SkinManager::ShowcaseCarResource(id), scene, &rig);
        if (!car) throw AutomationError("no car model for skin " + std::to_string(id));
        StripCarModel(*car);
        PlayCarModelState(*car, "static");
        car->GetTransform().SetLocalPosition(glm::vec3(0.f));
        car->GetTransform().SetLocalEulerAngles({0.f, 0.f, 0.f});
        // The frame runs after the car is posed and placed and before it is rendered.
        server.Frames(1);
        platform::RenderTexture target(size, size, true);
        // Stays empty when RenderToTexture fails, which lets the texture and the car be disposed
        // of before the error is raised.
        std::optional<platform::Image> pixels;
        if (camera.RenderToTexture(target)) pixels = target.ReadPixels();
        target.Release();
        platform::Engine::Destroy(*car);
        if (!pixels) throw AutomationError("car icons need a renderer");
        KeyOut(*pixels, kKey);
        const std::filesystem::path file = dir / ("iconCar" + std::to_string(id) + ".png");
        if (!pixels->SavePng(file)) throw AutomationError("cannot write " + file.string());
        written.push_back(file.string());
    }
    platform::Engine::Destroy(rig);
    server.Frames(1);
    return {{"files", std::move(written)}};
}

void RegisterGarageAutomation(AutomationRegistry& registry) {
    // A section callback receives the server, which the two state functions do not take, so
    // lambdas adapt them. The command handlers already have the right signature.
    registry.AddSection({"skins", [](AutomationServer&) { return SkinsState(); }});
    registry.AddSection({"garage", [](AutomationServer&) { return GarageState(); }});
    registry.AddCommand({"garage", Garage});
    registry.AddCommand({"skin", Skin});
    registry.AddCommand({"set_item", SetItem});
    registry.AddCommand({"car_icons", CarIcons});
}

}  // namespace carline::automation
