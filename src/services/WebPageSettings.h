#pragma once

#include <string>
#include <string_view>

#include "foundation/core/Singleton.h"
#include "platform/json/JsonBind.h"

namespace carline {

// The web pages the game opens, from the resource "Settings/WebPageSetting":
// the privacy policy and the terms of service (settings dialog) and the
// store page of the application, to which the application identifier is
// appended as its id parameter (rating dialog). Pages open in the device's
// browser, http and https only; the last address asked for is kept so the
// automation and tests can see it without a browser.
class WebPageSettings : public Singleton<WebPageSettings> {
  public:
    static constexpr const char* kResource = "Settings/WebPageSetting";

    // Reads the resource; a missing one leaves the addresses empty (logged),
    // and a button then opens nothing.
    WebPageSettings();

    std::string PrivacyPolicyUrl;
    std::string TermsOfServiceUrl;
    std::string StoreUrl;

    // The store address with the application identifier appended.
    std::string StorePageUrl() const;

    // Opens `url` in the browser; false when it is refused or nothing opens.
    bool Open(std::string_view url);
    const std::string& LastOpened() const { return mLastOpened; }
    int OpenCount() const { return mOpenCount; }

    CL_JSON_FIELDS_FRIEND(WebPageSettings, PrivacyPolicyUrl, TermsOfServiceUrl, StoreUrl)

  private:
    std::string mLastOpened;
    int mOpenCount = 0;
};

}  // namespace carline
