/*
 * Turns the development bridge's recent calls into plain text, so that tests can look for
 * analytics events by substring. SentAnalytics filters and formats the calls, and
 * CountSentAnalytics builds that list afresh each time and counts the matching lines.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "services/AppsflyerSDK.h"
#include "services/DevSdkBridge.h"
#include "services/DeviceSdk.h"
#include "services/FacebookSDK.h"
#include "services/ThinkingAnalyticsSDK.h"

namespace carline::test {

// The analytics events the development SDK has received lately, one line
// each: the service, the name and the properties in order
// ("TK Item_Get ItemType=Gold ItemNum=50 Type=Victory OpenUi=... ").
inline std::vector<std::string> SentAnalytics(platform::Engine& engine) {
    std::vector<std::string> lines;
    // With another kind of bridge the cast gives null and the result is an empty list, so counts
    // come out as zero.
    auto* sdk = dynamic_cast<DevSdkBridge*>(&DeviceSdk::Of(engine).Bridge());
    if (!sdk) return lines;
    for (const platform::Json& call : sdk->RecentCalls()) {
        const std::string cls = call.value("class", ""), method = call.value("method", "");
        const char* service = cls == ThinkingAnalyticsSDK::kClass ? "TK"
                              : cls == AppsflyerSDK::kClass       ? "AF"
                              : cls == FacebookSDK::kClass        ? "FB"
                                                                  : nullptr;
        // Lets through only calls made of a name and properties, which the indexing below needs.
        // Calls such as userSet, with a single argument, stop here.
        if (!service || (method != "track" && method != "sendEvent" && method != "logAppEvent")) continue;
        const platform::Json& args = call["args"];
        std::string line = std::string(service) + " " + args[0].get<std::string>();
        // Null properties leave just the service and the name. Strings are written without quotes,
        // other values as JSON, as in ItemNum=50.
        if (args[1].is_object())
            for (auto it = args[1].begin(); it != args[1].end(); ++it)
                line += " " + it.key() + "=" + (it->is_string() ? it->get<std::string>() : it->dump());
        lines.push_back(std::move(line));
    }
    return lines;
}

// A line counts once however often it matches, and "ItemNum=5" also matches "ItemNum=50".
inline int CountSentAnalytics(platform::Engine& engine, std::string_view part) {
    int n = 0;
    for (const std::string& line : SentAnalytics(engine))
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace carline::test
