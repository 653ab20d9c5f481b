#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace carline {

// The level's fuel: a tank sized from the guide length, charged by every
// drawn segment and refunded when a line is cleared, plus the periods of
// unlimited fuel kept in the preference store so they run on in real time
// between sessions.
class GasManager {
  public:
    // The live level session's (LevelSession.cpp defines it).
    static GasManager& Instance();
    // Gives the session a fresh one, as a restarted game would have.
    static void ResetInstance();
    using TimePoint = std::chrono::system_clock::time_point;

    GasManager() = default;

    void Init();
    void Destroy();
    void Update(float fTick);
    void EnterLevelSetGas(int level);
    bool HaveGas() const { return mInfiniteActive || mCurrentLength > 0.f; }
    void ConsumeGas(float L);
    void AddGas(float L);
    void BuyGas(float number);
    void ObtainInfiniteTiming(int time);
    void ActiveInfiniteTiming();
    void _ActiveInfiniteTiming(bool b);
    void UpdateInfiniteTiming(float fTick);
    void FrozenInfiniteTiming();
    bool IsInfinite() const { return mInfiniteActive; }
    float GetTipsLength() const { return mTipsLength; }
    void InitGas() { mTotalLength = mCurrentLength = 0.f; }
    bool IsBuyGas() const { return mIsBuyGas; }
    void SetIsBuyGas(bool b) { mIsBuyGas = b; }

    // The stored date's text form: local time as "MM/dd/yyyy HH:mm:ss".
    // Parsing accepts only what formatting writes; anything else is empty.
    static std::string FormatDate(TimePoint point);
    static std::optional<TimePoint> ParseDate(const std::string& text);

    bool mInfiniteActive = false;
    float mInfiniteTime = 0.f;
    float mFtick = 0.f;
    float mTipsLength = 0.f;
    float mTotalLength = 0.f;
    float mCurrentLength = 0.f;
    float mExtraLength = 0.f;
    int mGasIsEmpty = 0;
    bool mIsBuyGas = false;

  private:
    float FillOf(float length) const;
    void ClearStoredPeriod();
    void ShowTime();
};

}  // namespace carline
