#pragma once

#include <string>

#include "platform/json/JsonBind.h"

namespace carline {

// The analytics' own small record: what was installed when, how often and on
// how many UTC days the game started, the device of the latest start, and
// the highest levels and the video impressions reported so far. Stored as
// JSON under "ZoTrack".
struct ZoLogEventData {
    std::string InstallVersion;
    std::string InstallUtcTime;
    std::string CurrentVersion;
    int OpenAppNum = 0;
    int ActiveDayNum = 0;
    std::string PhoneModel = "-1";
    std::string OSVersion = "-1";
    int UtcTodayCode = 0;
    int MaxLevel = 0;
    int NewLevel = 0;
    int RewardsAdsNum = 0;
};

CL_JSON_FIELDS(ZoLogEventData, InstallVersion, InstallUtcTime, CurrentVersion, OpenAppNum, ActiveDayNum,
               PhoneModel, OSVersion, UtcTodayCode, MaxLevel, NewLevel, RewardsAdsNum)

}  // namespace carline
