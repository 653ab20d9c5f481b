#pragma once

namespace carline {

// Energy. Interim: energy is not kept yet; grants and costs are logged.
class EnergyHelper {
  public:
    static void AddEnergyByObtain(int num);
    static bool IsEnough() { return true; }
    static void CostEnergy(int num);
};

}  // namespace carline
