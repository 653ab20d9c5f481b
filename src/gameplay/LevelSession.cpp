/*
 * Owns one level's managers and decides which set their Instance() calls reach. At most one
 * session is live, through gLive; another can wait in the Resting() slot. Open takes the waiting
 * session out and Close puts it back, so the same manager objects serve one level after the next,
 * with Start, Update and End run in between. Two bus listeners hand pick-ups and helicopter
 * landings to the level manager.
 */
#include "gameplay/LevelSession.h"

#include <utility>

#include "app/core/SingletonRegistry.h"
#include "gameplay/GasManager.h"
#include "gameplay/GuideManager.h"
#include "gameplay/InputManager.h"
#include "gameplay/LevelEvents.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ObjectPoolManager.h"
#include "gameplay/ScreenshotManager.h"
#include "gameplay/TimerManager.h"
#include "gameplay/UEffectManager.h"

namespace carline {

namespace {

LevelSession* gLive = nullptr;

std::unique_ptr<LevelSession>& Resting() {
    // The bus is made first so that it outlives the session at rest.
    LevelEvents::Instance();
    static std::unique_ptr<LevelSession> session;
    return session;
}

const ResetHook kReset{&LevelSession::ResetAll};

}  // namespace

// Takes the live place only if it is free. A session built while another is live has its own
// managers, but Instance() does not lead to them.
LevelSession::LevelSession() {
    MakeManagers();
    Listen();
    if (!gLive) {
        gLive = this;
        mLive = true;
    }
}

LevelSession::LevelSession(AtRest) {
    MakeManagers();
    Listen();
}

LevelSession::~LevelSession() {
    // The listeners capture this, so they must leave the bus before the object goes.
    StopListening();
    // Only the holder of the live place clears it; destroying any other session leaves the live
    // one reachable.
    if (mLive) gLive = nullptr;
}

void LevelSession::Listen() {
    // Dropping the earlier listeners first lets ResetAll call this again without one event being
    // handled twice.
    StopListening();
    LevelEvents& events = LevelEvents::Instance();
    mOnPickup = events.AddEvent(ELevelEvent::PickupCollected, [this](Currency* pickup) {
        // Each existing session listens on the same bus, so this check keeps an event from being
        // handled by more than the current one.
        if (&Current() == this && pickup) mLevel->GetSbCurrency(*pickup);
    });
    mOnLanding = events.AddEvent(ELevelEvent::HelicopterLanded, [this](UCar* car) {
        if (&Current() == this) mLevel->EndUseHelicopter(car);
    });
}

void LevelSession::StopListening() {
    // Asking first avoids creating a bus just to remove listeners from it.
    if (!LevelEvents::HasInstance()) return;
    LevelEvents::Instance().RemoveEvent(ELevelEvent::PickupCollected, mOnPickup);
    LevelEvents::Instance().RemoveEvent(ELevelEvent::HelicopterLanded, mOnLanding);
    mOnPickup = mOnLanding = {};
}

void LevelSession::MakeManagers() {
    mLevel = std::make_unique<LevelManager>();
    mFuel = std::make_unique<GasManager>();
    mGuide = std::make_unique<GuideManager>();
    mInput = std::make_unique<InputManager>();
    mTimers = std::make_unique<TimerManager>();
    mPools = std::make_unique<ObjectPoolManager>();
    mEffects = std::make_unique<UEffectManager>();
    mScreenshots = std::make_unique<ScreenshotManager>();
}

std::unique_ptr<LevelSession> LevelSession::Open() {
    std::unique_ptr<LevelSession> session = std::move(Resting());
    if (!session) session.reset(new LevelSession(AtRest{}));
    // If another session is already live, the opened one is handed out without the live place, and
    // Instance() keeps reaching the other.
    if (!gLive) {
        gLive = session.get();
        session->mLive = true;
    }
    return session;
}

void LevelSession::Close(std::unique_ptr<LevelSession> session) {
    if (!session) return;
    // The live mark is dropped before parking, so gLive and the resting slot never name the same
    // session. A session already in the slot is destroyed by the assignment.
    if (session->mLive) {
        gLive = nullptr;
        session->mLive = false;
    }
    Resting() = std::move(session);
}

LevelSession& LevelSession::Current() {
    if (gLive) return *gLive;
    if (!Resting()) Resting().reset(new LevelSession(AtRest{}));
    return *Resting();
}

void LevelSession::ResetAll() {
    for (LevelSession* session : {gLive, Resting().get()}) {
        if (!session) continue;
        // The old managers die after the fresh ones are in place: a
        // destructor that reaches for a manager finds a fresh one.
        auto level = std::move(session->mLevel);
        // These locals keep the old managers alive until the end of the loop body, after
        // MakeManagers and Listen have run.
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
    // The old manager is held until the function returns, so the new one is already in place when
    // it is destroyed.
    auto old = std::exchange(mFuel, std::make_unique<GasManager>());
}

void LevelSession::ResetGuide() {
    auto old = std::exchange(mGuide, std::make_unique<GuideManager>());
}

// GasManager::Init zeroes the tank, so it must come before the level sizes it. EnterLevel goes
// last, when every Init has run.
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
    mTimers->Update(dt);
}

// The manager objects survive this; the next Start calls Init on the same ones. Guide, input and
// screenshots get no teardown call here.
void LevelSession::End() {
    mFuel->Destroy();
    mLevel->Destroy();
    mTimers->Destroy();
    mEffects->Destroy();
    mPools->Destroy();
}

// The managers' names stay reachable for their callers: each forwards to
// the current session.
LevelManager& LevelManager::Instance() {
    return LevelSession::Current().Level();
}
GasManager& GasManager::Instance() {
    return LevelSession::Current().Fuel();
}
void GasManager::ResetInstance() {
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
