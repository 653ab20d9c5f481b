/*
 * Checks the analytics consent question and its settings switch through game commands and the
 * reported state, then the JSON an event's chained puts produce.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalyticsCallLog.h"
#include "services/ZoEvent.h"
#include "services/ZoLogEvent.h"

namespace carline::test {
namespace {

using platform::Json;

TEST_F(AnalyticsTest, TheQuestionStoresTheAnswerTheSettingsSwitchChangesIt) {
    Ok({{"cmd", "start"}});
    Ok({{"cmd", "analytics"}, {"action", "ask"}});
    EXPECT_EQ(State()["analytics"]["asking"], true);
    // Closing the panel without choosing counts as a no, so consent becomes denied.
    Ok({{"cmd", "click"}, {"node", "Panel/BtnClose"}});
    Json analytics = State()["analytics"];
    EXPECT_EQ(analytics["consent"], "denied");
    EXPECT_EQ(analytics["asking"], false);
    // Answered: the question does not come back.
    Ok({{"cmd", "analytics"}, {"action", "ask"}});
    EXPECT_EQ(State()["analytics"]["asking"], false);

    Ok({{"cmd", "open_dialog"}, {"name", "SettingDialog"}});
    // One button flips the stored answer both ways: denied to allowed here, then back.
    Ok({{"cmd", "click"}, {"node", "BtnAnalytics"}});
    EXPECT_EQ(State()["analytics"]["consent"], "allowed");
    Ok({{"cmd", "click"}, {"node", "BtnAnalytics"}});
    EXPECT_EQ(State()["analytics"]["consent"], "denied");
}

TEST(ZoEventTest, KeepsInsertionOrderAndTheFirstValueOfAKeyPutTwice) {
    ZoEvent event = ZoEvent::Build("E");
    // The second b is dropped, leaving 1 in first place; the float must print as 12.3, not widened
    // to 12.300000190734863.
    event.Put("b", 1).Put("a", "x").Put("b", 2).Put("f", 12.3f).Put("ok", true);
    EXPECT_EQ(platform::WriteJson(event.dicParams), R"({"b":1,"a":"x","f":12.3,"ok":true})");
}

}  // namespace
}  // namespace carline::test
