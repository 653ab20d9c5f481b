#pragma once

#include "gameplay/Singleton.h"

namespace carline {

// The level's fuel: a tank sized from the guide length, charged by every
// drawn segment and refunded when a line is cleared, plus the periods of
// unlimited fuel kept in the preference store.
class GasManager : public Singleton<GasManager> {
  public:
    static constexpr const char* kInfiniteTime = "GMD_InfiniteTime";
    static constexpr const char* kInfiniteTotalTime = "GMD_InfiniteTime_TotalTime";
    static constexpr const char* kInfiniteDate = "GMD_InfiniteTime_Date";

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
    void SetFill(float fraction);
    bool mFlickered = false;
};

}  // namespace carline
