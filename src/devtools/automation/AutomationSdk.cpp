#include <string>

#include "devtools/automation/AutomationCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiSystem.h"
#include "services/AdvertisingProxy.h"
#include "services/DevSdkBridge.h"
#include "services/DeviceSdk.h"

namespace carline::automation {

using platform::Json;

namespace {

DevSdkBridge* DevSdkOf(AutomationServer& server) {
    return dynamic_cast<DevSdkBridge*>(&DeviceSdk::Of(server.GetEngine()).Bridge());
}

}  // namespace

Json DescribeSdk(AutomationServer& server) {
    DevSdkBridge* sdk = DevSdkOf(server);
    return sdk ? sdk->Describe() : Json(nullptr);
}

// The development SDK's videos: state, and the player's moves on a playing
// one. "close" taps the close button as a player does; the close message
// reaches the game in the frame after, which is run too.
Json Video(AutomationServer& server, const Json& request) {
    DevSdkBridge* sdk = DevSdkOf(server);
    if (!sdk) throw AutomationError("the device SDK is not the development SDK");
    if (auto it = request.find("mode"); it != request.end()) {
        auto mode = it->is_string() ? DevSdkSettings::ParseMode(it->get<std::string>()) : std::nullopt;
        if (!mode) throw AutomationError("\"mode\" must be normal, unavailable or fail");
        sdk->SetVideoMode(*mode);
    }
    const std::string action = request.contains("action") ? AutomationServer::String(request, "action") : "";
    if (action == "show") {
        // Lets QA try the overlay before start-up exists in a flow.
        if (!sdk->AdsInitialized()) DeviceSdk::InitializeAll();
        if (!sdk->IsVideoReady()) sdk->FinishLoading();
        const std::string placement =
            request.contains("placement") ? AutomationServer::String(request, "placement") : "Automation";
        AdvertisingProxy::ShowRewardAds(nullptr, placement);
        server.Frame();
    } else if (action == "load") {
        sdk->FinishLoading();
        server.Frame();
    } else if (action == "finish" || action == "close") {
        DevRewardVideoOverlay* video = sdk->PlayingVideo();
        if (!video) throw AutomationError("no video is playing");
        if (action == "finish") {
            video->Finish();
        } else {
            auto* ui = server.GetEngine().GetSystem<platform::UiSystem>();
            if (ui && ui->FindVisible(DevRewardVideoOverlay::kCloseButtonPath))
                Click(server, {{"node", DevRewardVideoOverlay::kCloseButtonPath}});
            else
                video->Close();
            server.Frame();
        }
    } else if (!action.empty()) {
        throw AutomationError("\"action\" must be show, load, finish or close");
    }
    return {{"video", sdk->Describe()}};
}

}  // namespace carline::automation
