/*
 * Carries out the automation's built-in commands against the running game. A handler reads its
 * arguments from the JSON request, acts on the engine or the level's singletons, runs frames where
 * the game must react, and returns a JSON reply. Whatever cannot be done is thrown as an
 * AutomationError with a text for the script's author. Time passes in whole fixed frames, so a
 * script controls how far the game advances between two commands. Commands that work on a level
 * need it entered first, since its camera, map and HUD exist only then.
 */
#include "devtools/automation/AutomationCommands.h"

#include <cmath>
#include <string>

#include "flow/GameFlowManager.h"
#include "flow/LevelRunner.h"
#include "foundation/clock/DateTimeEx.h"
#include "foundation/data/LevelNumber.h"
#include "gameplay/car/UCar.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenshotManager.h"
#include "level_ui/UIHud.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/WallClock.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace carline {

using platform::Json;

// Pairs the command names that scripts send with their handlers. The array is static, so the span
// stays valid after the return.
std::span<const AutomationCommand> BuiltinAutomationCommands() {
    static constexpr AutomationCommand kCommands[] = {
        {"start", automation::Start},
        {"level", automation::Level},
        {"step", automation::Step},
        {"wait", automation::Wait},
        {"pointer", automation::Pointer},
        {"world_to_screen", automation::WorldToScreen},
        {"draw", automation::Draw},
        {"click", automation::Click},
        {"reset", automation::Reset},
        {"state", automation::State},
        {"ui", automation::Ui},
        {"prefs", automation::Prefs},
        {"clock", automation::Clock},
        {"screenshot", automation::Screenshot},
        {"map_picture", automation::MapPicture},
        {"video", automation::Video},
        {"quit", automation::Quit},
    };
    return kCommands;
}

namespace automation {

namespace {

// Frames a single command may run; a typo must not hang the harness.
constexpr int kMaxFrames = 1'000'000;
// Frames the level entry may take before input opens (0.6 s in the game).
constexpr float kLevelEntryLimitSeconds = 5.f;

// Turns a missing input system into an error for the script, so callers can use the reference
// without a check.
platform::Input& InputOf(AutomationServer& server) {
    auto* input = server.GetEngine().GetSystem<platform::Input>();
    if (!input) throw AutomationError("the engine has no input system");
    return *input;
}

platform::UiSystem& UiOf(AutomationServer& server) {
    auto* ui = server.GetEngine().GetSystem<platform::UiSystem>();
    if (!ui) throw AutomationError("the engine has no UI system");
    return *ui;
}

// Rounds to the nearest frame instead of cutting off, so a small floating-point error does not
// lose one. With a step of 0.02 s, 0.6 s gives 30 frames, and anything under half a step gives 0.
int FramesFor(AutomationServer& server, double seconds) {
    return int(std::lround(seconds / server.GetEngine().Time().fixedDeltaTime));
}

}  // namespace

platform::Camera& LevelCamera(AutomationServer& server) {
    platform::Camera* camera = platform::Camera::Main(server.GetEngine());
    if (!camera) throw AutomationError("no main camera (enter a level first)");
    return *camera;
}

// Drops the depth, so a point behind the camera cannot be told apart here; WorldToScreen returns
// the depth as well.
glm::vec2 ToScreen(const platform::Camera& camera, const glm::vec3& world) {
    glm::vec3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

UCar& FindCar(std::string_view color, int index) {
    std::optional<EColorType> wanted = ColorFromShortName(color);
    if (!wanted) throw AutomationError("unknown colour \"" + std::string(color) + "\"");
    int seen = 0;
    // The count goes up only for cars of the wanted colour, because && skips seen++ for the
    // others. With cars A, B, A and index 1, the third car is returned; a negative index matches
    // none and ends in the error below.
    for (UCar* car : LevelManager::Instance().Cars())
        if (car->ColorType() == *wanted && seen++ == index) return *car;
    throw AutomationError("the level has no " + std::string(color) + " car" +
                          (index > 0 ? " #" + std::to_string(index) : std::string()));
}

// Enters level n and returns once the player could touch it, so a script can send pointer commands
// straight afterwards. The number is checked before anything is loaded, and a bad one leaves the
// current scene alone.
Json Level(AutomationServer& server, const Json& request) {
    const int n = AutomationServer::Integer(request, "n");
    if (n < 1) throw AutomationError("levels start at 1");
    if (n > LevelNumber::kMax)
        throw AutomationError("level " + std::to_string(n) + " is out of range (at most " +
                              std::to_string(LevelNumber::kMax) + ")");
    platform::Engine& engine = server.GetEngine();
    InstallLevelScene(engine);
    GameFlowManager::LoadGameScene(n);
    // A pending load is the sign that the request was accepted; without this check the frames
    // below would run on in the old scene.
    if (!engine.Scenes().IsLoadPending()) throw AutomationError("the level scene could not be loaded");
    // The load happens at the end of this frame; the next one starts the level
    // (which locks the input) and a timer opens the input a moment later.
    server.Frame();
    auto& input = InputManager::Instance();
    bool active = false;
    // Runs frame by frame and stops at the first one with open input, so the level has hardly
    // moved on when the script takes over. The limit is game time, not real time: with a step of
    // 0.02 s, 5 s is 250 frames.
    for (int i = 0, limit = FramesFor(server, kLevelEntryLimitSeconds); i < limit && !active; ++i) {
        server.Frame();
        active = input.IsActive();
    }
    LevelManager& level = LevelManager::Instance();
    // The map is checked before the input, so a map that failed to build is reported as the cause
    // instead of the input that did not open.
    if (!level.Map())
        throw AutomationError("map " + std::to_string(level.MapNumber()) + " of level " + std::to_string(n) +
                              " could not be built (see the log)");
    if (!active) throw AutomationError("the level's input did not open");
    return {{"level", n}, {"map", level.MapNumber()}};
}

// Runs an exact number of frames; 0 is allowed and runs none.
Json Step(AutomationServer& server, const Json& request) {
    const int frames = AutomationServer::Integer(request, "frames");
    if (frames < 0 || frames > kMaxFrames)
        throw AutomationError("\"frames\" must be 0.." + std::to_string(kMaxFrames));
    server.Frames(frames);
    return {{"frames", frames}};
}

Json Wait(AutomationServer& server, const Json& request) {
    const double seconds = AutomationServer::Number(request, "seconds");
    if (seconds < 0.0) throw AutomationError("\"seconds\" must not be negative");
    // The limit is the same number of frames as for "step", expressed in seconds. It is tested
    // before the conversion, so a huge value never has to fit into an int.
    if (seconds > kMaxFrames * double(server.GetEngine().Time().fixedDeltaTime))
        throw AutomationError("\"seconds\" is too long for one command");
    const int frames = FramesFor(server, seconds);
    server.Frames(frames);
    return {{"frames", frames}};
}

// Sends one stage of a touch and runs one frame. A drag is therefore a press, some moves and a
// release as separate commands, with other commands possible in between.
Json Pointer(AutomationServer& server, const Json& request) {
    const std::string action = AutomationServer::String(request, "action");
    platform::PointerAction kind;
    if (action == "press")
        kind = platform::PointerAction::Press;
    else if (action == "move")
        kind = platform::PointerAction::Move;
    else if (action == "release")
        kind = platform::PointerAction::Release;
    else
        throw AutomationError("\"action\" must be press, move or release");
    const float x = float(AutomationServer::Number(request, "x"));
    const float y = float(AutomationServer::Number(request, "y"));
    platform::Input& input = InputOf(server);
    input.InjectPointer(kind, x, y);
    // The frame must run before the question below, so that the answer covers the event just
    // injected.
    server.Frame();
    return {{"consumed", input.PointerConsumed()}};
}

// Lets a script find where to touch a point of the level: x and y fit the "pointer" command, and
// depth is the third value of the camera's projection.
Json WorldToScreen(AutomationServer& server, const Json& request) {
    glm::vec3 world{float(AutomationServer::Number(request, "x")),
                    float(AutomationServer::Number(request, "y")),
                    float(AutomationServer::Number(request, "z"))};
    glm::vec3 p = LevelCamera(server).WorldToScreenPoint(world);
    return {{"x", p.x}, {"y", p.y}, {"depth", p.z}};
}

// Taps a UI node by name, but only if a real finger could: it must be on screen, not masked out,
// and not covered by an unrelated node. A parent or child of the target on top is accepted.
Json Click(AutomationServer& server, const Json& request) {
    const std::string node = AutomationServer::String(request, "node");
    platform::UiSystem& ui = UiOf(server);
    platform::UiRect shown;
    // Besides the node, the search fills in the part of its rectangle that is on screen; a
    // half-hidden button is tapped in the middle of its visible half.
    platform::GameObject* target = ui.FindOnScreen(node, shown);
    if (!target) {
        // Say why, so a script knows whether to wait (a slide-in) or scroll.
        if (ui.FindVisible(node))
            throw AutomationError("UI node \"" + node + "\" is off screen or masked out");
        throw AutomationError("no visible UI node \"" + node + "\"");
    }
    // The middle of the part the player sees, where a finger would land.
    const glm::vec2 centre = shown.Center();
    // Another node drawn over that point (a dialog's backdrop, a click mask
    // while a screen slides in) would take the tap instead.
    if (platform::GameObject* top = ui.Raycast(centre);
        top && top != target && !top->IsDescendantOf(*target) && !target->IsDescendantOf(*top))
        throw AutomationError("UI node \"" + node + "\" is covered by \"" + top->Path() + "\"");
    // The tap may close what it pressed; the node is gone after the frames.
    const std::string path = target->Path();
    platform::Input& input = InputOf(server);
    // Press and release need a frame each, or the UI would not get to react to the press before
    // the release.
    input.InjectPointer(platform::PointerAction::Press, centre.x, centre.y);
    server.Frame();
    input.InjectPointer(platform::PointerAction::Release, centre.x, centre.y);
    server.Frame();
    return {{"node", path}, {"x", centre.x}, {"y", centre.y}};
}

// The HUD's reset button: clicked where the HUD has a layout, otherwise its
// handler is called, and only while the button is shown.
Json Reset(AutomationServer& server, const Json&) {
    // Once the button is found in the layout, the click decides: if it is covered or off screen,
    // Click throws and the handler below is not tried.
    if (auto* ui = server.GetEngine().GetSystem<platform::UiSystem>(); ui && ui->FindVisible("BtnReset"))
        return Click(server, {{"node", "BtnReset"}});
    UIHud* hud = UIHud::Instance();
    if (!hud) throw AutomationError("no HUD (enter a level first)");
    if (!hud->mBtnResetShown) throw AutomationError("the reset button is not shown");
    hud->OnClickBtnReset();
    server.Frame();
    return Json::object();
}

Json Ui(AutomationServer& server, const Json& request) {
    bool inactive = false;
    // Hidden nodes are listed only on request; a missing or non-boolean "inactive" counts as
    // false.
    if (auto it = request.find("inactive"); it != request.end() && it->is_boolean())
        inactive = it->get<bool>();
    return {{"tree", UiOf(server).Dump(inactive)}};
}

// Lists the store's entries with their type names, so a script can compare what the game has
// saved.
Json Prefs(AutomationServer& server, const Json&) {
    auto* prefs = server.GetEngine().GetService<platform::PreferenceStore>();
    if (!prefs) throw AutomationError("no preference store");
    Json list = Json::array();
    for (const platform::PrefEntry& entry : prefs->All()) {
        Json value;
        // The visitor assigns whichever type the entry holds, so a number stays a number in the
        // JSON and a text stays a text.
        std::visit([&](const auto& v) { value = v; }, entry.value);
        list.push_back({{"key", entry.key},
                        {"type", platform::PreferenceStore::TypeName(entry.type)},
                        {"value", value}});
    }
    return {{"prefs", std::move(list)}};
}

Json Screenshot(AutomationServer& server, const Json& request) {
    const std::string path = AutomationServer::Path(request, "path");
    auto* render = server.GetEngine().GetSystem<platform::RenderSystem>();
    // Without a window there is no render system, so the command fails instead of reporting a file
    // that was never written.
    if (!render) throw AutomationError("no renderer (headless)");
    std::string why;
    if (!render->Screenshot(path, &why))
        throw AutomationError("cannot write the screenshot " + path + ": " + why);
    return {{"path", path}};
}

// Writes a map's picture as a PNG, for any map number and not just the open level's. A level must
// still be open, because the picture is taken with a camera that lives in it.
Json MapPicture(AutomationServer& server, const Json& request) {
    const int map = AutomationServer::Integer(request, "map");
    const std::string path = AutomationServer::Path(request, "path");
    if (!server.GetEngine().GetSystem<platform::RenderSystem>())
        throw AutomationError("no renderer (headless)");
    if (!LevelManager::Instance().Map())
        throw AutomationError("no level is open (the picture camera lives in it)");
    ScreenshotManager& pictures = ScreenshotManager::Instance();
    ScreenshotManager::Picture picture = pictures.Cached(map);
    // Noted before the picture may be made on the next line; asked later, it would be true in both
    // cases.
    const bool cached = picture != nullptr;
    if (!picture) picture = pictures.InterceptingTopographicMap(map);
    if (!picture) throw AutomationError("no picture of map " + std::to_string(map));
    std::string why;
    if (!picture->SavePng(path, &why)) throw AutomationError("cannot write " + path + ": " + why);
    return {{"map", map},
            {"path", path},
            {"width", picture->width},
            {"height", picture->height},
            {"cached", cached}};
}

// Moves the game's clock to a date or by a number of seconds. The new time is checked against the
// safe range before the clock is touched, so a refused command leaves it as it was. No frame runs
// here, so a script must step for the game to notice.
Json Clock(AutomationServer& server, const Json& request) {
    auto* clock = server.GetEngine().GetService<platform::WallClock>();
    if (!clock) throw AutomationError("no wall clock");
    const bool set = request.contains("set");
    // Equal answers mean that both members were given or neither was; one of the two is required.
    if (set == request.contains("advance")) throw AutomationError("give either \"set\" or \"advance\"");
    if (set) {
        const std::string text = AutomationServer::String(request, "set");
        const std::optional<platform::LocalTime> local = DateTimeEx::Parse(text);
        if (!local) throw AutomationError("\"set\" needs a local date-time \"YYYY-MM-DD HH:MM:SS\"");
        if (!DateTimeEx::IsSafe(*local))
            throw AutomationError("\"set\" " + text + " is outside the dates the game can keep (" +
                                  DateTimeEx::SafeRangeText() + ")");
        if (!DateTimeEx::MoveClockTo(*clock, *local))
            throw AutomationError("cannot set the clock to " + text);
    } else {
        // Whole seconds; negative moves the clock back. A century either way at most.
        constexpr double kLimit = 100.0 * 366 * 86400;
        const double seconds = AutomationServer::Number(request, "advance");
        // Written as a negated "within" so that a NaN is refused too. It must come before the
        // rounding and the addition, which could overflow on a huge value.
        if (!(std::abs(seconds) <= kLimit)) throw AutomationError("\"advance\" is out of range");
        // Rounds halves away from zero: 1.5 becomes 2 and -1.5 becomes -2.
        const auto by = std::chrono::seconds(std::llround(seconds));
        if (!DateTimeEx::IsSafe(clock->Now(), by))
            throw AutomationError("\"advance\" would take the clock outside the dates the game can keep (" +
                                  DateTimeEx::SafeRangeText() + ")");
        clock->Advance(by);
    }
    // The reply is read back from the clock after the change, and all three values come from this
    // one stamp, so they describe the same second.
    const int64_t stamp = DateTimeEx::ToTimeStamp(clock->Now());
    const platform::LocalTime now = DateTimeEx::FromTimeStamp(stamp);
    return {{"local", DateTimeEx::Format(now)}, {"stamp", stamp}, {"date_code", DateTimeEx::DateCode(now)}};
}

// Asks the server to quit and still returns normally, with an empty object as the reply.
Json Quit(AutomationServer& server, const Json&) {
    server.RequestQuit();
    return Json::object();
}

}  // namespace automation
}  // namespace carline
