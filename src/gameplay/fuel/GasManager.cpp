/*
 * Keeps the fuel for drawing: a tank measured in path length, and a timed period in which drawing
 * is free. EnterLevelSetGas sizes the tank from the level's guide paths, ConsumeGas and AddGas
 * move its level, and BuyGas fills it past full. While mInfiniteActive is set, consuming and
 * refunding do nothing. The period is stored in the preferences with its start, so Init can pick
 * it up again, and Update counts it down. Changes reach the display as LevelEvents.
 */
#include "gameplay/fuel/GasManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <fmt/format.h>

#include "foundation/clock/DateTimeEx.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "gameplay/car/UCar.h"
#include "gameplay/car/ULine.h"
#include "gameplay/level/InputManager.h"
#include "gameplay/level/LevelEvents.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

void GasManager::Init() {
    ActiveInfiniteTiming();
    InitGas();
}

void GasManager::Destroy() {
    FrozenInfiniteTiming();
}

void GasManager::Update(float fTick) {
    UpdateInfiniteTiming(fTick);
}

void GasManager::EnterLevelSetGas(int level) {
    const float ratio = level > GameGlobal::GasLevel ? GameGlobal::GasRatio2 : GameGlobal::GasRatio1;
    // The guide paths must be loaded by now; without them the length is 0 and so is the tank.
    const float guide = LevelManager::Instance().GetMapGuidePathsLength();
    mTipsLength = guide;
    // With a ratio of 1.5 and guide paths 200 long, the tank holds 300. mTipsLength keeps the
    // plain 200, which the star grading compares against.
    mTotalLength = mCurrentLength = ratio * guide;
    mIsBuyGas = false;
    mExtraLength = 0.f;
    mGasIsEmpty = 0;
    // During a free period the timer stays on show, so the gauge is left alone.
    if (!mInfiniteActive) {
        LevelEvents& events = LevelEvents::Instance();
        events.NotifyEvent(ELevelEvent::FuelTimerShown, false);
        events.NotifyEvent(ELevelEvent::FuelGaugeChanged, 1.f);
    }
}

void GasManager::ConsumeGas(float L) {
    if (mInfiniteActive || !InputManager::Instance().CanOperate()) return;
    const float a = mCurrentLength;
    // An empty tank returns early, so mGasIsEmpty counts the times the level drops to zero and not
    // the segments drawn after that.
    if (a <= 0.f) return;
    mCurrentLength = a - L;
    LevelEvents& events = LevelEvents::Instance();
    if (mCurrentLength <= 0.f) {
        // A segment of 12 with 10 left ends at 0, not at -2.
        mCurrentLength = 0.f;
        const int before = mGasIsEmpty++;
        UCar* car = InputManager::Instance().SelectCar();
        ULine* line = car ? car->Line() : nullptr;
        const bool drawing = line && !line->IsLock();
        // Sent only while the selected car's line is still open and no fuel was bought in this
        // level. The flag is true the first time the tank runs dry after level entry.
        if (!mIsBuyGas && drawing) events.NotifyEvent(ELevelEvent::FuelRanOut, before == 0);
    }
    // The HUD flickers only once until the gauge is back above the mark.
    const float r = FillOf(mCurrentLength);
    if (r <= 0.2f) events.NotifyEvent(ELevelEvent::FuelLow);
    events.NotifyEvent(ELevelEvent::FuelGaugeChanged, r);
}

void GasManager::AddGas(float L) {
    if (mInfiniteActive) return;
    mCurrentLength += L;
    // Refunds may refill a bought tank up to its raised limit. With a total of 100 and 50 extra,
    // returning 30 at a level of 140 stops at 150.
    const float cap = mExtraLength > 0.f ? mTotalLength + mExtraLength : mTotalLength;
    mCurrentLength = std::min(mCurrentLength, cap);
    LevelEvents::Instance().NotifyEvent(ELevelEvent::FuelGaugeChanged, FillOf(mCurrentLength));
}

void GasManager::BuyGas(float number) {
    const float extra = mTotalLength * number;
    // Sets the level instead of adding to it, so fuel left before the purchase is not carried
    // over. With a total of 100 and number 0.5 the tank holds 150, and the gauge event carries
    // 1.5.
    mCurrentLength = mTotalLength + extra;
    mExtraLength = extra;
    LevelEvents::Instance().NotifyEvent(ELevelEvent::FuelGaugeChanged, number + 1.f);
}

void GasManager::ObtainInfiniteTiming(int time) {
    auto& engine = GameContext::Engine();
    platform::PreferenceStore& prefs = GameServices::Prefs(engine);
    const int remaining = prefs.GetInt(PrefKeys::kInfiniteTime, 0);
    const int total = prefs.GetInt(PrefKeys::kInfiniteTotalTime, 0);
    // Stored before the period is switched on, because _ActiveInfiniteTiming takes the time left
    // from the preferences.
    prefs.SetInt(PrefKeys::kInfiniteTime, remaining + time);
    prefs.SetInt(PrefKeys::kInfiniteTotalTime, total + time);
    prefs.SetString(PrefKeys::kInfiniteDate, FormatDate(DateTimeEx::NowPoint()));

    std::string scene = engine.ActiveScene().Name();
    std::transform(scene.begin(), scene.end(), scene.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Outside the game scene the grant is only stored, and ActiveInfiniteTiming finds it later.
    if (scene != "game") return;
    _ActiveInfiniteTiming(true);
    // Done last, when unlimited fuel is already on, so the lines drawn next are free.
    LevelManager::Instance().ResetCarsAndLines();
}

void GasManager::ActiveInfiniteTiming() {
    mInfiniteActive = false;
    mInfiniteTime = 0.f;
    mFtick = 0.f;
    auto& engine = GameContext::Engine();
    platform::PreferenceStore& prefs = GameServices::Prefs(engine);
    const std::string dateText = prefs.GetString(PrefKeys::kInfiniteDate, "");
    if (!dateText.empty()) {
        if (auto date = ParseDate(dateText)) {
            // Measured on the wall clock, so the period also runs while the game is closed. With
            // 600 seconds in total and 100 elapsed, 500 are left; at 600 it is over.
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::seconds>(DateTimeEx::NowPoint() - *date).count();
            const int total = prefs.GetInt(PrefKeys::kInfiniteTotalTime, 0);
            if (elapsed < total) {
                prefs.SetInt(PrefKeys::kInfiniteTime, int(total - elapsed));
                _ActiveInfiniteTiming(true);
                return;
            }
        } else {
            // Without a readable start the end of the period is unknown; a
            // stale text must not grant or block anything.
            engine.GetLog().Warningf("fuel: unreadable {} \"{}\", unlimited fuel period dropped",
                                     PrefKeys::kInfiniteDate, dateText);
        }
    }
    // Reached when there is no stored start, when it cannot be read, or when the period has run
    // out.
    ClearStoredPeriod();
    _ActiveInfiniteTiming(false);
}

void GasManager::_ActiveInfiniteTiming(bool b) {
    mInfiniteActive = b;
    if (!b) return;
    mInfiniteTime = float(GameServices::Prefs().GetInt(PrefKeys::kInfiniteTime, 0));
    // Starts the one-second countdown that paces saving and showing the time left.
    mFtick = 1.f;
    LevelEvents& events = LevelEvents::Instance();
    events.NotifyEvent(ELevelEvent::FuelTimerShown, true);
    events.NotifyEvent(ELevelEvent::FuelTimeLeft, mInfiniteTime);
    events.NotifyEvent(ELevelEvent::FuelGaugeChanged, 1.f);
}

void GasManager::UpdateInfiniteTiming(float fTick) {
    // After the period ends, mInfiniteActive stays set with the time at 0; this test then keeps
    // the ending from running again every frame.
    if (!mInfiniteActive || mInfiniteTime <= 0.f) return;
    mInfiniteTime -= fTick;
    if (mInfiniteTime <= 0.f) {
        // Drawing stays free to the end of this level; the next start finds
        // no stored period.
        mInfiniteTime = 0.f;
        mFtick = 0.f;
        ClearStoredPeriod();
        ShowTime();
        return;
    }
    if (mFtick > 0.f) {
        mFtick -= fTick;
        if (mFtick <= 0.f) {
            mFtick = 1.f;
            // Saved about once a second rather than every frame, with the fraction cut off: 59.9
            // is stored as 59.
            GameServices::Prefs().SetInt(PrefKeys::kInfiniteTime, int(mInfiniteTime));
            ShowTime();
        }
    }
}

// Stops the period in memory only; the stored values stay, so the next Init can resume it.
void GasManager::FrozenInfiniteTiming() {
    mInfiniteActive = false;
    mInfiniteTime = 0.f;
    mFtick = 0.f;
}

float GasManager::FillOf(float length) const {
    // A level without a guide file has an empty tank; its gauge reads empty, not NaN.
    return mTotalLength > 0.f ? length / mTotalLength : 0.f;
}

void GasManager::ClearStoredPeriod() {
    platform::PreferenceStore& prefs = GameServices::Prefs();
    prefs.SetInt(PrefKeys::kInfiniteTime, 0);
    prefs.SetInt(PrefKeys::kInfiniteTotalTime, 0);
    prefs.SetString(PrefKeys::kInfiniteDate, "");
}

void GasManager::ShowTime() {
    LevelEvents::Instance().NotifyEvent(ELevelEvent::FuelTimeLeft, mInfiniteTime);
}

std::string GasManager::FormatDate(TimePoint point) {
    // Written in local time with the month first. ParseDate must read the same layout, so change
    // the two together.
    const platform::LocalTime t = platform::WallClock::ToLocal(point);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.month, t.day, t.year, t.hour, t.minute,
                       t.second);
}

std::optional<GasManager::TimePoint> GasManager::ParseDate(const std::string& text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    // The %n stores how many characters were read and is not counted in the result, so 6 means
    // that all the numbers were found. Comparing it with the text's size refuses anything left
    // over at the end.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &month, &day, &year, &hour, &minute, &second,
                    &used) != 6 ||
        size_t(used) != text.size())
        return std::nullopt;
    platform::LocalTime local;
    local.year = year;
    local.month = month;
    local.day = day;
    local.hour = hour;
    local.minute = minute;
    local.second = second;
    const std::optional<TimePoint> point = DateTimeEx::ToTimePoint(local);
    // mktime rolls impossible dates over (02/31 -> 03/03); only a text that
    // formats back to itself names a real moment.
    if (!point || FormatDate(*point) != text) return std::nullopt;
    return point;
}

}  // namespace carline
