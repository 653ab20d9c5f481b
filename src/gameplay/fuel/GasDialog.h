#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace carline {

// The buy-fuel dialog: pay coins for a tank topped up past full, or close it
// and let the drawing it interrupted drive. Its buttons and price text are found by the
// paths the layout gives (below the dialog's object).
class GasDialog : public platform::Component {
  public:
    void Awake() override;
    void Start() override;

    void Show();
    void Hide();
    bool IsShown() const;

    void OnClickBtnClose();
    void OnClickBtnContinue();
    void OnClickBtnBuy();

    std::string btnClose = "Panel/BtnClose";
    std::string btnBuy = "Panel/BtnBuy";
    std::string btnContinue = "BtnContinue";
    std::string textCoin = "Panel/BtnBuy/TextCoin";
    std::string textTitle = "Panel/Header/TextTitle";

    // The title says what the dialog offers: a rescue with the tank empty,
    // a top-up from the fuel gauge otherwise.
    static constexpr const char* kTitleOutOfFuel = "OUT OF FUEL";
    static constexpr const char* kTitleMoreFuel = "MORE FUEL";

    platform::Ref<platform::Button> mBtnClose;
    platform::Ref<platform::Button> mBtnBuy;
    platform::Ref<platform::Button> mBtnContinue;
    platform::Ref<platform::Text> mTextCoin;

    CL_JSON_FIELDS_FRIEND(GasDialog, btnClose, btnBuy, btnContinue, textCoin, textTitle)

  private:
    // Closing without buying: the release the dialog held back starts the cars.
    void CloseAndMoveCars();
};

}  // namespace carline
