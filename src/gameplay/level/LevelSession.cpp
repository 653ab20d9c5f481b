/*
 * Owns one full set of level managers and decides which set the managers' Instance calls reach.
 * gLive points to the live session and Resting holds a spare that serves while none is live;
 * Current picks between them. Each session also listens on the LevelEvents bus and turns car, line
 * and pick-up events into calls on its managers. Open takes the resting session into play and
 * Close puts it back, while Start must run before the Update calls and End after them.
 */
#include "gameplay/level/LevelSession.h"

#include <utility>

#include "foundation/core/SingletonRegistry.h"
#include "gameplay/car/UCar.h"
#include "gameplay/fuel/GasManager.h"
#include "gameplay/guide/GuideManager.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelEvents.h"
#include "gameplay/level/LevelHud.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenshotManager.h"
#include "gameplay/map/ContainerObstacle.h"
#include "gameplay/map/UMap.h"
#include "gameplay/support/ObjectPoolManager.h"
#include "gameplay/support/TimerManager.h"
#include "gameplay/support/UEffectManager.h"

namespace carline {

namespace {

// Does not own the session. The mLive flag of the session it points to is set along with it, so
// each session knows whether it has to clear this pointer.
LevelSession* gLive = nullptr;

std::unique_ptr<LevelSession>& Resting() {
    // The bus is made first so that it outlives the session at rest.
    LevelEvents::Instance();
    static std::unique_ptr<LevelSession> session;
    return session;
}

const ResetHook kReset{&LevelSession::ResetAll};

// The parking flash shows above the target, clear of the car's roof.
constexpr float kArriveFxHeight = 2.7f;

}  // namespace

// Claims the live place only if it is free; a second session made this way stays without it. The
// pointer is set last, so Current does not return this session before its managers exist.
LevelSession::LevelSession() {
    MakeManagers();
    Listen();
    if (!gLive) {
        gLive = this;
        mLive = true;
    }
}

// Makes a complete session that never claims the live place by itself. Open may give it that place
// later.
LevelSession::LevelSession(AtRest) {
    MakeManagers();
    Listen();
}

// The listeners capture this, so they leave the bus first. gLive is cleared before the managers
// are destroyed as members, so Current no longer returns a session that is going away.
LevelSession::~LevelSession() {
    StopListening();
    if (mLive) gLive = nullptr;
}

// Starts by removing earlier registrations, so it can be called again, as ResetAll does, without
// an event being handled twice.
void LevelSession::Listen() {
    StopListening();
    LevelEvents& events = LevelEvents::Instance();
    auto keep = [this](ELevelEvent event, EventListenerId id) { mListeners.emplace_back(event, id); };
    keep(ELevelEvent::PickupCollected,
         events.AddEvent(ELevelEvent::PickupCollected, [this](Currency* pickup) {
             // A live and a resting session can both be on the bus. Each handler checks that its
             // session is the current one; otherwise one pick-up would be counted by both.
             if (&Current() == this && pickup) mLevel->GetSbCurrency(*pickup);
         }));
    keep(ELevelEvent::HelicopterLanded, events.AddEvent(ELevelEvent::HelicopterLanded, [this](UCar* car) {
        if (&Current() == this) mLevel->EndUseHelicopter(car);
    }));
    // Fuel is spent by drawn length, and LineReturned below gives it back by the same measure:
    // drawing 5 and taking back 2 asks for 5 out and 2 in.
    keep(ELevelEvent::LineDrawn, events.AddEvent(ELevelEvent::LineDrawn, [this](float length) {
        if (&Current() == this) mFuel->ConsumeGas(length);
    }));
    keep(ELevelEvent::LineDrawnAt,
         events.AddEvent(ELevelEvent::LineDrawnAt, [this](glm::vec3 point, EColorType color) {
             if (&Current() == this) mLevel->PlayDrawFx(point, color);
         }));
    keep(ELevelEvent::LineReturned, events.AddEvent(ELevelEvent::LineReturned, [this](float length) {
        if (&Current() == this) mFuel->AddGas(length);
    }));
    ListenCars();
}

// Adds to the same mListeners list but removes nothing itself, so it relies on Listen having
// cleared the old registrations.
void LevelSession::ListenCars() {
    LevelEvents& events = LevelEvents::Instance();
    auto keep = [this](ELevelEvent event, EventListenerId id) { mListeners.emplace_back(event, id); };
    keep(ELevelEvent::CarDrawn, events.AddEvent(ELevelEvent::CarDrawn, [this](UCar*) {
        if (&Current() == this) mLevel->SetLevelClick();
    }));
    keep(ELevelEvent::CarDrawEnded, events.AddEvent(ELevelEvent::CarDrawEnded, [this](UCar*) {
        if (&Current() == this) mLevel->HideDrawFx();
    }));
    keep(ELevelEvent::CarArrived, events.AddEvent(ELevelEvent::CarArrived, [this](UCar* car) {
        if (&Current() != this || !car) return;
        const glm::vec3 end = car->EndPosition();
        // Takes x and z from the car's target and only the height from the constant: a target at x
        // 4 and z 7 flashes at (4, 2.7, 7).
        mLevel->ProduceArriveFx({end.x, kArriveFxHeight, end.z});
    }));
    keep(ELevelEvent::CarThrown, events.AddEvent(ELevelEvent::CarThrown, [this](UCar*) {
        if (&Current() == this) mLevel->AddImpactTime();
    }));
    keep(ELevelEvent::CarCrashed,
         events.AddEvent(ELevelEvent::CarCrashed, [this](UCar*, glm::vec3 point, UCar*, bool offerReset) {
             if (&Current() != this) return;
             mLevel->ProduceCollisionEffect(point);
             // The effect is shown for every reported crash, but the reset button and its hint
             // only when the event offers a reset.
             if (!offerReset) return;
             if (LevelHud* hud = LevelHud::Current()) hud->ShowBtnReset();
             mGuide->ShowClickResetBtn();
         }));
    keep(ELevelEvent::CarStoppedShort, events.AddEvent(ELevelEvent::CarStoppedShort, [this](UCar* car) {
        if (&Current() == this) mGuide->ShowClickReset(car);
    }));
    // Every finished drive asks for the victory, and Victory itself checks whether all required
    // cars have arrived. Passing true makes white cars required too.
    keep(ELevelEvent::CarDriveEnded, events.AddEvent(ELevelEvent::CarDriveEnded, [this](UCar*) {
        if (&Current() == this) mLevel->Victory(true);
    }));
}

// Asks HasInstance first, so that leaving does not create a bus just to remove ids from it. The
// list is emptied either way, since the ids mean nothing to a later bus.
void LevelSession::StopListening() {
    if (LevelEvents::HasInstance())
        for (const auto& [event, id] : mListeners)
            LevelEvents::Instance().RemoveEvent(event, id);
    mListeners.clear();
}

void LevelSession::MakeManagers() {
    mLevel = std::make_unique<LevelManager>();
    // The session is the context that cars get in CreateOperableCar, so it is set as soon as the
    // level manager exists.
    mLevel->SetCarContext(*this);
    mFuel = std::make_unique<GasManager>();
    mGuide = std::make_unique<GuideManager>();
    mInput = std::make_unique<InputManager>();
    mTimers = std::make_unique<TimerManager>();
    mPools = std::make_unique<ObjectPoolManager>();
    mEffects = std::make_unique<UEffectManager>();
    mScreenshots = std::make_unique<ScreenshotManager>();
}

// Takes over the resting session with whatever its managers already hold, or makes one if there is
// none. Moving it out leaves Resting empty. If another session is live, that one keeps its place
// and the returned one is not live.
std::unique_ptr<LevelSession> LevelSession::Open() {
    std::unique_ptr<LevelSession> session = std::move(Resting());
    if (!session) session.reset(new LevelSession(AtRest{}));
    if (!gLive) {
        gLive = session.get();
        session->mLive = true;
    }
    return session;
}

void LevelSession::Close(std::unique_ptr<LevelSession> session) {
    if (!session) return;
    if (session->mLive) {
        gLive = nullptr;
        session->mLive = false;
    }
    // A session already resting is destroyed by this assignment.
    Resting() = std::move(session);
}

// Always finds a session: the live one first, else the resting one, made on first demand.
LevelSession& LevelSession::Current() {
    if (gLive) return *gLive;
    if (!Resting()) Resting().reset(new LevelSession(AtRest{}));
    return *Resting();
}

// Replaces the managers of both the live and the resting session while the session objects stay.
// The old managers are destroyed at the end of each pass in reverse order, screenshots first and
// level last. References obtained earlier through Instance are invalid afterwards.
void LevelSession::ResetAll() {
    for (LevelSession* session : {gLive, Resting().get()}) {
        if (!session) continue;
        // The old managers die after the fresh ones are in place: a
        // destructor that reaches for a manager finds a fresh one.
        auto level = std::move(session->mLevel);
        auto fuel = std::move(session->mFuel);
        auto guide = std::move(session->mGuide);
        auto input = std::move(session->mInput);
        auto timers = std::move(session->mTimers);
        auto pools = std::move(session->mPools);
        auto effects = std::move(session->mEffects);
        auto screenshots = std::move(session->mScreenshots);
        session->MakeManagers();
        // The bus may have been made fresh by the same reset.
        session->Listen();
    }
}

void LevelSession::ResetFuel() {
    // The exchange puts the new manager in place first; the old one lives on in the local until
    // the function returns, so its destructor already finds the new one.
    auto old = std::exchange(mFuel, std::make_unique<GasManager>());
}

void LevelSession::ResetGuide() {
    auto old = std::exchange(mGuide, std::make_unique<GuideManager>());
}

bool LevelSession::OperationChecked() const {
    return mInput->CanOperate();
}

bool LevelSession::FuelInfinite() const {
    return mFuel->IsInfinite();
}

// Wraps a plain action for the timer manager, whose callbacks take an argument list that is not
// needed here.
void LevelSession::After(float seconds, std::function<void()> action) {
    mTimers->AddTimer(seconds, false, 0, [action = std::move(action)](std::vector<std::any>) { action(); });
}

UEffect* LevelSession::PlayEffectOn(const std::string& name, platform::GameObject& object) {
    return mEffects->PlayEffectInObj(name, true, &object, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), true,
                                     true);
}

void LevelSession::DestroyEffect(UEffect* effect) {
    mEffects->DestroyEffect(effect);
}

void LevelSession::EndContainerPushes() {
    // Without a map there are no containers to end, so a call between levels does nothing.
    if (UMap* map = mLevel->Map())
        for (ContainerObstacle* container : map->ContainerObstacle())
            container->EndPush();
}

// EnterLevel comes last because it calls into the guide, fuel and input managers, which must have
// had their Init by then. mLevel->Init comes right before it, so that old map and car references
// do not block the new build.
void LevelSession::Start() {
    mScreenshots->Init();
    mFuel->Init();
    mGuide->Init();
    mInput->Init();
    mLevel->Init();
    mLevel->EnterLevel();
}

void LevelSession::Update(float dt) {
    mFuel->Update(dt);
    mGuide->Update(dt);
    mInput->Update(dt);
    mLevel->Update(dt);
    // Timers run last, so a callback that falls due in this frame sees the other managers already
    // updated.
    mTimers->Update(dt);
}

void LevelSession::End() {
    mFuel->Destroy();
    // The level manager's Destroy does nothing; removing the map and cars is the work of
    // ExitLevel.
    mLevel->Destroy();
    mTimers->Destroy();
    mEffects->Destroy();
    mPools->Destroy();
}

// The managers' names stay reachable for their callers: each forwards to
// the current session.
LevelManager& LevelManager::Instance() {
    // The result depends on which session is current at the time of the call, so look it up again
    // rather than keep the reference beyond a session change or a reset.
    return LevelSession::Current().Level();
}
GasManager& GasManager::Instance() {
    return LevelSession::Current().Fuel();
}
void GasManager::ResetInstance() {
    // Replaces the fuel manager of the current session only; the other managers keep their state.
    LevelSession::Current().ResetFuel();
}
GuideManager& GuideManager::Instance() {
    return LevelSession::Current().Guide();
}
void GuideManager::ResetInstance() {
    LevelSession::Current().ResetGuide();
}
InputManager& InputManager::Instance() {
    return LevelSession::Current().Input();
}
TimerManager& TimerManager::Instance() {
    return LevelSession::Current().Timers();
}
ObjectPoolManager& ObjectPoolManager::Instance() {
    return LevelSession::Current().Pools();
}
UEffectManager& UEffectManager::Instance() {
    return LevelSession::Current().Effects();
}
ScreenshotManager& ScreenshotManager::Instance() {
    return LevelSession::Current().Screenshots();
}

}  // namespace carline
