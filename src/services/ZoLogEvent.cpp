/*
 * Builds the game's analytics events and sends them through ZoTrack, drawing on a small record
 * kept as JSON in the preferences. Init loads or creates that record and then reports the launch;
 * operations that need the record earlier load it themselves when mLoaded is false. Most events
 * pass through TrackEventWithNew, which adds the common properties, while milestones go straight
 * to ZoTrack. TrackLevelStart stores the level that later events report as Enter_Level. Whenever a
 * counter or highest level changes, the record is saved before the events that report the change
 * go out.
 */
#include "services/ZoLogEvent.h"

#include <fmt/format.h>
#include <ctime>
#include <memory>

#include "foundation/clock/DateTimeEx.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameServices.h"
#include "foundation/save/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceInfo.h"
#include "platform/prefs/PreferenceStore.h"

namespace carline {

namespace {

// Counts for which Milestone also sends an event with the number in its name. A count not listed,
// such as 4, gets only the plain event.
constexpr int kAdRewardCounts[] = {2,  3,   5,   10,  20,  30,  40,  50,  60,  70,
                                   80, 100, 200, 250, 300, 350, 400, 450, 500, 700};
constexpr int kLevelCounts[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,   11,   12,   13,   14,  15,
                                16,  17,  18,  19,  20,  25,  30,  35,  40,  45,   50,   60,   70,   80,  90,
                                100, 130, 150, 200, 250, 300, 400, 500, 800, 1000, 1200, 1500, 1800, 2100};

// Uses the engine's DeviceInfo if it has one; otherwise creates one and hands it to the engine, so
// later calls find the same object. Needs a running engine.
platform::DeviceInfo& Device() {
    platform::Engine& engine = GameContext::Engine();
    if (auto* info = engine.GetService<platform::DeviceInfo>()) return *info;
    return engine.SetService(
        std::make_unique<platform::DeviceInfo>(GameServices::Prefs(engine), engine.GetLog()));
}

std::tm UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(DateTimeEx::NowPoint());
    std::tm utc{};
    // gmtime_r fills the local struct, where gmtime would return a shared buffer.
    gmtime_r(&now, &utc);
    return utc;
}

std::string SceneName() {
    platform::Engine* engine = GameContext::TryEngine();
    return engine ? engine->ActiveScene().Name() : std::string();
}

}  // namespace

// The record must be loaded before Launch, which raises its counters and saves it; the other order
// would overwrite the stored history.
void ZoLogEvent::Init() {
    ZoLogEvent& self = Instance();
    self.InitData();
    self.Launch();
}

void ZoLogEvent::InitData() {
    // Set on entry, so the record is loaded once even when the stored text turns out to be missing
    // or unreadable.
    mLoaded = true;
    platform::PreferenceStore& prefs = GameServices::Prefs();
    const std::string text = prefs.GetString(PrefKeys::kZoTrack);
    if (!text.empty()) {
        platform::JsonErrors errors;
        // Parsed into a separate object, so a read that fails halfway leaves nothing in
        // mLocalData.
        ZoLogEventData read;
        if (platform::FromJsonText(text, read, errors, PrefKeys::kZoTrack)) {
            mLocalData = std::move(read);
            return;
        }
        GameContext::Engine().GetLog().Warningf("analytics: the stored {} is unreadable, starting afresh",
                                                PrefKeys::kZoTrack);
    }
    // A fresh record takes the running version as its install version and the present UTC time as
    // its install time. It is saved at once, so the next start reads these values instead of
    // stamping new ones.
    mLocalData = ZoLogEventData{};
    mLocalData.InstallVersion = Device().ApplicationVersion();
    mLocalData.CurrentVersion = mLocalData.InstallVersion;
    const std::tm utc = UtcNow();
    mLocalData.InstallUtcTime = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", utc.tm_year + 1900,
                                            utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    Save();
}

void ZoLogEvent::Launch() {
    const std::tm utc = UtcNow();
    // Packs the date so that later days give larger numbers, even across months: month index 0
    // with day 31 adds 131, month index 1 with day 1 adds 201.
    const int today = (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
    // Further starts on the same UTC day are not counted again. A clock set back gives a smaller
    // code, so it neither adds a day nor lowers the stored code.
    if (mLocalData.UtcTodayCode < today) {
        mLocalData.UtcTodayCode = today;
        ++mLocalData.ActiveDayNum;
        Save();
        TrackLoginDailyFirstDay();
    }
    platform::DeviceInfo& device = Device();
    mLocalData.PhoneModel = device.Model();
    mLocalData.OSVersion = device.OperatingSystem();
    // Raised before TrackStartLogin, which tests for a count below 2: the first start counts 1 and
    // reports FirstBegin as true, the second counts 2 and reports false.
    ++mLocalData.OpenAppNum;
    mLocalData.CurrentVersion = device.ApplicationVersion();
    Save();

    TrackStartLogin();

    // LoginTime and GameVersion carry the install time and install version, which stay the same
    // from start to start; NowVersion carries the running version.
    ZoTrack::SetUserProperty("LoginTime", mLocalData.InstallUtcTime);
    ZoTrack::SetUserProperty("GameVersion", mLocalData.InstallVersion);
    ZoTrack::SetUserProperty("NowVersion", device.ApplicationVersion());
    ZoTrack::SetUserProperty("OpenNum", mLocalData.OpenAppNum);
    ZoTrack::SetUserProperty("PlayDays", mLocalData.ActiveDayNum);
    ZoTrack::SetUserProperty("PhoneModel", mLocalData.PhoneModel);
    ZoTrack::SetUserProperty("OSVersion", mLocalData.OSVersion);
}

void ZoLogEvent::Save() {
    GameServices::Prefs().SetString(PrefKeys::kZoTrack, platform::ToJsonText(mLocalData));
}

// Adds to the caller's event in place. IsNew holds through the first active day, and Level_ID is
// one past the highest level won: a MaxLevel of 4 gives 5. Since Put keeps the first value, an
// event that already has either key would keep its own.
void ZoLogEvent::TrackEventWithNew(ZoEvent& event, ZoTrack::DoTrackTarget target) {
    ZoLogEvent& self = Instance();
    if (!self.mLoaded) self.InitData();
    event.Put("IsNew", self.mLocalData.ActiveDayNum < 2).Put("Level_ID", self.mLocalData.MaxLevel + 1);
    ZoTrack::DoTrack(event, target);
}

ZoEvent ZoLogEvent::WithEnterLevel(std::string name) {
    ZoEvent event = ZoEvent::Build(std::move(name));
    // The level comes from the latest TrackLevelStart in this run; it is not stored, so it is 0
    // until then.
    event.Put("Enter_Level", Instance().m_enterLevel);
    return event;
}

void ZoLogEvent::TrackStartLogin() {
    ZoEvent event = ZoEvent::Build("Start_Login");
    event.Put("FirstBegin", Instance().mLocalData.OpenAppNum < 2);
    TrackEventWithNew(event, ZoTrack::AF_TK);
}

void ZoLogEvent::TrackLoginDailyFirstDay() {
    ZoEvent event = ZoEvent::Build("LoginDaily_Firstday");
    event.Put("day", Instance().mLocalData.ActiveDayNum);
    TrackEventWithNew(event, ZoTrack::AF_TK);
}

void ZoLogEvent::TrackEnterGamePlay() {
    ZoEvent event = ZoEvent::Build("Start_Begin_Game");
    TrackEventWithNew(event, ZoTrack::AF_TK);
}

void ZoLogEvent::TrackLevelStart(int currentLevel, int enterLevel) {
    ZoLogEvent& self = Instance();
    // Loaded before the comparison and the save below; with an empty record any positive level
    // would look new, and saving would wipe the stored values.
    if (!self.mLoaded) self.InitData();
    self.m_enterLevel = enterLevel;
    ZoEvent event = ZoEvent::Build("Level_Start");
    // NewLevel is the highest level started so far. If it is 5, starting 6 is "New", while
    // starting 5 again or going back to 3 is "Continue".
    if (currentLevel > self.mLocalData.NewLevel) {
        self.mLocalData.NewLevel = currentLevel;
        self.Save();
        event.Put("Level_Type", "New");
    } else {
        event.Put("Level_Type", "Continue");
    }
    event.Put("Enter_Level", enterLevel);
    TrackEventWithNew(event, ZoTrack::AF_TK);
    // Timers are matched by name, so these strings must stay equal to the event names used when
    // the level ends.
    ZoTrack::TrackTime("Level_Quit");
    ZoTrack::TrackTime("Level_Victory");
    ZoTrack::TrackTime("Level_Fail");
}

void ZoLogEvent::TrackLevelClick() {
    ZoEvent event = WithEnterLevel("Level_Click");
    TrackEventWithNew(event, ZoTrack::AF_TK);
}

void ZoLogEvent::TrackLevelQuit() {
    ZoEvent event = WithEnterLevel("Level_Quit");
    TrackEventWithNew(event, ZoTrack::AF_TK);
}

void ZoLogEvent::TrackLevelVictory(int currentLevel, int retryTime, bool isVideo, float fullLength,
                                   float length, int impactTime) {
    ZoEvent event = ZoEvent::Build("Level_Victory");
    event.Put("RetryTime", retryTime)
        .Put("IsVideo", isVideo)
        .Put("full_length", fullLength)
        .Put("length", length)
        .Put("ImpactTime", impactTime)
        .Put("Enter_Level", Instance().m_enterLevel);
    // Sent before MaxLevel rises, so a first win of level 5 still reports Level_ID 5; afterwards
    // it would say 6. This call also makes sure the record is loaded for the comparison below.
    TrackEventWithNew(event, ZoTrack::TK);

    ZoLogEvent& self = Instance();
    // Only a new highest level is stored and reported as a milestone, so replaying an old level
    // does not send its milestone again.
    if (currentLevel > self.mLocalData.MaxLevel) {
        self.mLocalData.MaxLevel = currentLevel;
        self.Save();
        ZoTrack::SetUserProperty("MaxLevel", self.mLocalData.MaxLevel);
        TrackLevel(self.mLocalData.MaxLevel);
    }
}

void ZoLogEvent::TrackVictoryButton(const std::string& buttonType) {
    ZoEvent event = ZoEvent::Build("Victory_Button");
    event.Put("ButtonType", buttonType);
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackVictoryRetryTime() {
    ZoEvent event = WithEnterLevel("Victory_Retry_Time");
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackChangelevelin() {
    ZoEvent event = WithEnterLevel("Change_level_in");
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackChangeLevel(int changeLevelId, int changeLevelIdStar) {
    ZoEvent event = WithEnterLevel("Change_Level");
    event.Put("Change_level_ID", changeLevelId).Put("Change_Level_ID_Star", changeLevelIdStar);
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackRewardAdsClick(const std::string& adsType, const std::string& openUIPlacement) {
    ZoEvent event = ZoEvent::Build("Ads_Click");
    event.Put("AdsType", adsType).Put("OpenUi", openUIPlacement).Put("Enter_Level", Instance().m_enterLevel);
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackRewardAdsReturn(const std::string& adsType, const std::string& openUIPlacement) {
    ZoEvent event = ZoEvent::Build("Ads_Return");
    event.Put("AdsType", adsType).Put("OpenUi", openUIPlacement).Put("Enter_Level", Instance().m_enterLevel);
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackRewardAdsSuccess(const AdManager::AdImpressionData& impressionData,
                                       const std::string& openUIPlacement) {
    ZoLogEvent& self = Instance();
    // Must come before the increment, since a later load would replace the record and lose the new
    // count.
    if (!self.mLoaded) self.InitData();
    ++self.mLocalData.RewardsAdsNum;
    self.Save();
    ZoEvent event = ZoEvent::Build("Ads_Suc");
    // Value is divided by a million on the way out: 2,500,000 is sent as 2.5.
    event.Put("AdsType", impressionData.Placement)
        .Put("adNetwork", impressionData.Mediation)
        .Put("precision", impressionData.Precision)
        .Put("value", impressionData.Value / 1'000'000.f)
        .Put("currency", impressionData.CurrencyCode)
        .Put("OpenUi", openUIPlacement)
        .Put("Enter_Level", self.m_enterLevel);
    TrackEventWithNew(event, ZoTrack::AF_TK);
    TrackAdRewardAD(self.mLocalData.RewardsAdsNum);
}

void ZoLogEvent::TrackItemGet(const std::string& itemType, int itemNum, const std::string& obtainType) {
    ZoEvent event = ZoEvent::Build("Item_Get");
    // OpenUi is the active scene's name here, or empty without an engine, whereas the rewarded ad
    // events take it from the caller.
    event.Put("ItemType", itemType)
        .Put("ItemNum", itemNum)
        .Put("Type", obtainType)
        .Put("OpenUi", SceneName())
        .Put("Enter_Level", Instance().m_enterLevel);
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackItemUse(const std::string& itemType, int itemNum, const std::string& consumeType) {
    ZoEvent event = ZoEvent::Build("Item_Use");
    event.Put("ItemType", itemType)
        .Put("ItemNum", itemNum)
        .Put("Type", consumeType)
        .Put("OpenUi", SceneName())
        .Put("Enter_Level", Instance().m_enterLevel);
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackCarShopIN() {
    ZoEvent event = ZoEvent::Build("CarShop_IN");
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackCarShopOUT(bool isBuy, int buyCount) {
    ZoEvent event = ZoEvent::Build("CarShop_OUT");
    event.Put("IsBuy", isBuy).Put("BuyCount", buyCount);
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackKeyRaffleIn(int firstPrizeId) {
    ZoEvent event = WithEnterLevel("Key_Raffle_in");
    event.Put("First_Prise_ID", firstPrizeId);
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackLeaveTheKeyChest(bool isAds, bool isFirstPrize, int firstPrizeId, int useKeyCount,
                                       int getCoinCount) {
    ZoEvent event = WithEnterLevel("key_Raffle_out");
    event.Put("IS_ADS", isAds)
        .Put("IS_First_Prise", isFirstPrize)
        .Put("First_Prise_ID", firstPrizeId)
        .Put("Use_Key_Count", useKeyCount)
        .Put("Get_Coin_Count", getCoinCount);
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackRaffleIn() {
    // Starts the timer under the name TrackRaffleOut sends, so the two strings must change
    // together.
    ZoTrack::TrackTime("Raffle_Quit");
    ZoEvent event = ZoEvent::Build("Raffle_In");
    TrackEventWithNew(event, ZoTrack::TK);
}

void ZoLogEvent::TrackRaffleOut(bool watchVideo) {
    ZoEvent event = ZoEvent::Build("Raffle_Quit");
    event.Put("IsVideo", watchVideo);
    TrackEventWithNew(event, ZoTrack::TK);
}

// Sends to AF and then FB, each with its own prefix. For "_AdRewardAD" a count of 10 gives
// af_AdRewardAD with Count 10, then af_AdRewardAD_10, then the same pair with fb; a count of 4
// gives only the two plain events. None of them carries IsNew or Level_ID.
void ZoLogEvent::Milestone(const char* baseName, const char* format, int count, const int* listed,
                           int listedCount) {
    bool isListed = false;
    for (int i = 0; i < listedCount; ++i)
        isListed = isListed || listed[i] == count;
    const std::pair<const char*, ZoTrack::DoTrackTarget> routes[] = {{"af", ZoTrack::AF},
                                                                     {"fb", ZoTrack::FB}};
    for (auto [prefix, target] : routes) {
        ZoEvent event = ZoEvent::Build(std::string(prefix) + baseName);
        event.Put("Count", count);
        ZoTrack::DoTrack(event, target);
        // The format arrives as a parameter, so fmt::runtime is needed to skip the compile-time
        // check; it must use {0} for the prefix and {1} for the count.
        if (isListed)
            ZoTrack::DoTrack(ZoEvent::Build(fmt::format(fmt::runtime(format), prefix, count)), target);
    }
}

void ZoLogEvent::TrackAdRewardAD(int count) {
    Milestone("_AdRewardAD", "{0}_AdRewardAD_{1}", count, kAdRewardCounts, int(std::size(kAdRewardCounts)));
}

void ZoLogEvent::TrackLevel(int count) {
    Milestone("_Level", "{0}_Level_{1}", count, kLevelCounts, int(std::size(kLevelCounts)));
}

}  // namespace carline
