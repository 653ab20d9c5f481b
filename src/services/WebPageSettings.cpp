/*
 * Loads the page addresses from a JSON resource on construction and opens addresses on request.
 * Open does not consult the loaded fields: the caller passes the address, for the store page the
 * result of StorePageUrl.
 */
#include "services/WebPageSettings.h"

#include "app/core/GameContext.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/WebBrowser.h"

namespace carline {

WebPageSettings::WebPageSettings() {
    platform::Engine* engine = GameContext::TryEngine();
    if (!engine) return;
    auto json = engine->GetResources().LoadJson(kResource);
    if (!json) {
        engine->GetLog().Errorf("web pages: no {}; the web page buttons open nothing", kResource);
        return;
    }
    platform::JsonErrors errors;
    platform::ReadJson(*json, *this, errors, kResource);
    for (const auto& e : errors.All())
        engine->GetLog().Errorf("web pages: {}", e.Text());
}

std::string WebPageSettings::StorePageUrl() const {
    // Without this check a missing store address would come out as the bare application
    // identifier.
    if (StoreUrl.empty()) return {};
    return StoreUrl + std::string(platform::DeviceInfo::kApplicationIdentifier);
}

bool WebPageSettings::Open(std::string_view url) {
    platform::Engine* engine = GameContext::TryEngine();
    if (!engine) return false;
    // Recorded before the address is checked, so a refused one also counts and shows in
    // LastOpened; only a missing engine leaves both unchanged.
    mLastOpened = std::string(url);
    ++mOpenCount;
    if (!platform::WebBrowser::IsAllowedUrl(url)) {
        engine->GetLog().Warningf("web pages: not a web address: '{:.200}'", url);
        return false;
    }
    // Headless runs (tests, automation) have no desktop, and no browser.
    auto* browser = engine->GetService<platform::WebBrowser>();
    if (!browser) {
        engine->GetLog().Infof("web pages: would open '{:.200}'", url);
        return true;
    }
    return browser->Open(url);
}

}  // namespace carline
