#pragma once

#include <cstdint>
#include <string>

#include "foundation/save/StorageMetaData.h"
#include "platform/json/JsonBind.h"

namespace carline {

// The player's energy: points owned, the stamp from which the next point
// regenerates and the stamp at which unlimited energy ends.
class StorageEnergy : public StorageMetaData {
  public:
    static constexpr const char* kClassName = "StorageEnergy";

    int EnergyCount = 0;
    int64_t EnergyRecoverStamp = 0;
    int64_t UnLimitEnergyBuffStamp = 0;

    // Negative counts are stored as 0.
    void SetOwnEnergyCount(int count);
    void SetEnergyRecoverStamp(int64_t stamp);
    void SetUnLimitBuffStamp(int64_t stamp);

    std::string ClampCounts() override;
};

CL_JSON_FIELDS(StorageEnergy, EnergyCount, EnergyRecoverStamp, UnLimitEnergyBuffStamp)

}  // namespace carline
