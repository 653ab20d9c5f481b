/*
 * Builds one JSON snapshot of the running game for automation scripts. DescribeState reads the
 * live managers, the level, the HUD and the open dialogs one after another, with small helpers for
 * cars, map objects and canvases, and then lets the sections in the AutomationRegistry add their
 * own members. Parts that may not exist at the moment are written as null, zero or an empty list,
 * so the built-in top-level members are present in every snapshot. State is the command form of
 * the same call.
 */
#include "devtools/automation/AutomationCommands.h"

#include <string>

#include "devtools/automation/AutomationRegistry.h"
#include "economy/energy/EnergyHelper.h"
#include "economy/items/ItemManager.h"
#include "flow/GameFlowManager.h"
#include "foundation/clock/DateTimeEx.h"
#include "foundation/clock/TimeManager.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/RecordManager.h"
#include "gameplay/map/ContainerObstacle.h"
#include "gameplay/map/Currency.h"
#include "gameplay/map/LiftObstacle.h"
#include "gameplay/map/UMap.h"
#include "gameplay/support/GameGlobal.h"
#include "level_ui/SettlementManager.h"
#include "level_ui/UIHud.h"
#include "level_ui/VictoryDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace carline::automation {

using platform::Json;

namespace {

Json Vec(const glm::vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Adds up the straight distances between neighbouring points. The points (0,0,0), (3,0,0) and
// (3,4,0) give 3 + 4 = 7; an empty list or a single point gives 0, because the loop starts at the
// second point.
float PolylineLength(const std::vector<glm::vec3>& points) {
    float length = 0.f;
    for (size_t i = 1; i < points.size(); ++i)
        length += glm::distance(points[i - 1], points[i]);
    return length;
}

Json CarState(const UCar& car) {
    Json line = Json::array();
    Json state{{"color", ColorShortName(car.ColorType())},
               {"state", CarStateName(car.State())},
               {"position", Vec(car.GetTransform().Position())}};
    if (const ULine* l = car.Line()) {
        std::vector<glm::vec3> points = l->Points();
        for (const glm::vec3& p : points)
            line.push_back(Vec(p));
        state["line"] = std::move(line);
        state["locked"] = l->IsLock();
        state["drawn"] = l->Length();
        // Measured here from the points, while "drawn" is the figure the line itself keeps, so a
        // script can compare the two.
        state["length"] = PolylineLength(points);
    } else {
        // A car without a line gets the same four members with neutral values, so a script can
        // read them without testing first.
        state["line"] = std::move(line);
        state["locked"] = false;
        state["drawn"] = 0.f;
        state["length"] = 0.f;
    }
    state["fire"] = car.BombFire();
    state["burning"] = car.BombFireFx() != nullptr;
    return state;
}

// What moves or disappears on the map during an attempt.
Json MapObjects(const UMap& map) {
    Json lifts = Json::array(), containers = Json::array(), pickups = Json::array();
    for (const LiftObstacle* lift : map.LiftObstacle())
        lifts.push_back({{"state", lift->State() == ELiftState::e_rise ? "rise" : "drop"},
                         {"position", Vec(lift->GetTransform().Position())}});
    for (const ContainerObstacle* c : map.ContainerObstacle())
        containers.push_back({{"position", Vec(c->GetTransform().Position())}});
    for (const Currency* c : map.Currencys())
        pickups.push_back({{"type", c->Type() == ECurrencyType::ect_key ? "key" : "coin"},
                           {"active", c->GetGameObject().ActiveSelf()},
                           {"position", Vec(c->GetTransform().Position())}});
    return {
        {"lifts", std::move(lifts)}, {"containers", std::move(containers)}, {"pickups", std::move(pickups)}};
}

// Names of the active top-level nodes of every root canvas.
Json OpenUi(AutomationServer& server) {
    // Without a UiSystem the answer is this empty array, not null.
    Json layers = Json::array();
    auto* ui = server.GetEngine().GetSystem<platform::UiSystem>();
    if (!ui) return layers;
    for (platform::Canvas* canvas : ui->Canvases()) {
        platform::GameObject& root = canvas->GetGameObject();
        if (!root.ActiveInHierarchy()) continue;
        Json nodes = Json::array();
        // Only direct children are listed. Testing ActiveSelf is enough for them, since the root
        // above was just found active in the hierarchy.
        for (size_t i = 0; i < root.ChildCount(); ++i)
            if (platform::GameObject* child = root.Child(i); child && child->ActiveSelf())
                nodes.push_back(child->Name());
        layers.push_back({{"canvas", root.Name()}, {"nodes", std::move(nodes)}});
    }
    return layers;
}

}  // namespace

// Answers null while the SettlementManager has no victory dialog. Most members are the texts the
// dialog shows, so they are strings and not numbers.
Json VictoryDialogState() {
    const VictoryDialog* dialog = SettlementManager::Instance().GetVictoryDialog();
    if (!dialog) return nullptr;
    return {{"level", dialog->TextOf(VictoryDialog::kTextLevel)},
            {"stars", dialog->Grade()},
            {"score", dialog->TextOf(VictoryDialog::kTextScore)},
            {"coins", dialog->TextOf(VictoryDialog::kTextCoin)},
            {"length", dialog->TextOf(VictoryDialog::kTextGas)},
            {"record", dialog->RecordShown()},
            {"record_breaking", int(dialog->RecordBreaking())},
            {"multiplier", dialog->TextOf(VictoryDialog::kTextMultiple)},
            {"interactive", dialog->IsInteractive()},
            {"buttons", dialog->ActiveButtons()},
            {"video_button", dialog->AdButtonLook()}};
}

Json DescribeState(AutomationServer& server) {
    platform::Engine& engine = server.GetEngine();
    LevelManager& level = LevelManager::Instance();
    // A loaded map is what counts as being in a level. The flag guards the dereference of Map()
    // and the record lookup by level number further down; outside a level those members become
    // null and the numbers 0.
    const bool inLevel = level.Map() != nullptr;
    Json state{{"scene", engine.Scenes().ActiveName()},
               {"frame", engine.Time().frameCount},
               {"level", inLevel ? level.LevelID() : 0},
               {"map", inLevel ? level.MapNumber() : 0},
               {"input_active", InputManager::Instance().IsActive()},
               {"victory", level.IsVictory()},
               {"pause", GameGlobal::GamePause}};

    Json cars = Json::array();
    for (UCar* car : level.Cars())
        cars.push_back(CarState(*car));
    state["cars"] = std::move(cars);
    // The explicit Json(nullptr) gives both arms of the conditional the same type.
    state["objects"] = inLevel ? MapObjects(*level.Map()) : Json(nullptr);
    state["drawn_length"] = inLevel ? level.GetCurrentLineLength() : 0.f;

    const GasManager& gas = GasManager::Instance();
    state["gas"] = {{"total", gas.mTotalLength},
                    {"current", gas.mCurrentLength},
                    {"guide_length", gas.mTipsLength},
                    {"infinite", gas.mInfiniteActive}};

    ItemManager& items = ItemManager::Instance();
    state["coins"] = items.GetNum(ItemID::Gold);
    state["keys"] = items.GetNum(ItemID::Key);
    // Made as an object from the start, so that owning nothing reads as {} and not as null.
    Json owned = Json::object();
    for (const auto& [id, count] : items.OwnedCounts())
        owned[ItemIDName(ItemID(id))] = count;
    state["items"] = std::move(owned);
    // Null when there is no live EnergyHelper. The wait for the next point is 0 once the energy is
    // full, and the unlimited time is held at 0 or more: a duration of -3 reads as 0.
    if (const EnergyHelper* energy = EnergyHelper::Live())
        state["energy"] = {
            {"count", energy->CurrentCount()},
            {"limit", energy->recoverMaxCount},
            {"next_point_seconds", energy->IsFull() ? 0 : energy->RecoverTime()},
            {"unlimited_seconds", energy->IsUnLimit() ? std::max(0, energy->UnLimitDuration()) : 0},
            {"unlimited", energy->IsUnLimit()}};
    else
        state["energy"] = nullptr;
    state["coins_collected"] = level.CoinsCollected();
    state["keys_collected"] = level.KeysCollected();

    // Two kinds of null occur here: the "hud" member is null without a HUD, and "gas_time" alone
    // is null while the HUD does not show that time.
    if (const UIHud* hud = UIHud::Instance())
        state["hud"] = {{"reset_button", hud->mBtnResetShown},
                        {"mask", hud->mMaskOpen},
                        {"buy_gas_dialog", hud->IsShowBuyGasDialog()},
                        {"coin", hud->mCoin},
                        {"key", hud->mKey},
                        {"level_text", hud->LevelText()},
                        {"coin_text", hud->CoinText()},
                        {"key_icons", hud->ShownKeyIcons()},
                        {"gas_text", hud->GasProgressText()},
                        {"gas_time", hud->mGasTimeShown ? Json(hud->GasTimeText()) : Json(nullptr)},
                        {"buttons", hud->VisibleButtons()}};
    else
        state["hud"] = nullptr;
    state["ui"] = OpenUi(server);
    const Json open = OpenScreens();
    // Reading a missing key from a const Json is not allowed, so OpenScreens has to keep supplying
    // both "screens" and "dialogs".
    state["screens"] = open["screens"];
    state["dialogs"] = open["dialogs"];
    state["victory_dialog"] = VictoryDialogState();

    if (const auto& won = GameFlowManager::LastVictory())
        state["last_victory"] = {{"level", won->level},
                                 {"stars", won->grade},
                                 {"gold", won->gold},
                                 {"key", won->key},
                                 {"gas", won->gas}};
    else
        state["last_victory"] = nullptr;
    state["victories"] = GameFlowManager::VictoryCount();
    // Records are looked up by level number, which means something only while a level is loaded.
    if (inLevel) {
        const RecordManager& records = RecordManager::Instance();
        const int n = level.LevelID();
        state["records"] = {{"grade", records.GetGradeRecord(n)},
                            {"length", records.GetGradeGas(n)},
                            {"picture", records.GetPictureRecord(n)},
                            {"map", records.GetTrunLevelRecord(n)}};
    } else
        state["records"] = nullptr;
    state["sdk"] = DescribeSdk(server);
    // The stamp is taken once and the local time derived from it, so "local", "stamp" and
    // "date_code" describe the same moment even around midnight.
    const int64_t stamp = DateTimeEx::NowTimeStamp();
    const platform::LocalTime now = DateTimeEx::FromTimeStamp(stamp);
    // Instance() is called only when a TimeManager already exists. Without one, "running" is false
    // and "events" is 0.
    const TimeManager* time = TimeManager::HasInstance() ? &TimeManager::Instance() : nullptr;
    state["clock"] = {{"local", DateTimeEx::Format(now)},
                      {"stamp", stamp},
                      {"date_code", DateTimeEx::DateCode(now)},
                      {"running", time && time->mEnable},
                      {"events", time ? time->Events().size() : 0}};

    // Members that other areas describe from their own files.
    for (const AutomationStateSection& section : AutomationRegistry::Get().Sections()) {
        // The sections come last so that this test sees the built-in members already written: one
        // named "coins" would throw. It also catches two sections with the same name, as the
        // second finds the member of the first. A clash fails the entire snapshot instead of
        // overwriting a member in silence.
        const std::string name(section.name);
        if (state.contains(name))
            throw AutomationError("state section \"" + name + "\" clashes with a built-in member");
        state[name] = section.describe(server);
    }
    return state;
}

// The request is ignored; the command takes no options.
Json State(AutomationServer& server, const Json&) {
    return DescribeState(server);
}

}  // namespace carline::automation
