#pragma once

#include <vector>

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}

namespace carline {

// The five-star rating dialog ("Prefabs/UI/RateDialog"): a player who gives
// four or five stars is sent to the game's store page, one who gives fewer
// is thanked. The dialog opens with three stars lit; confirming without
// touching a star only closes it. No flow of the game opens it yet.
class RateCpt : public BaseUI {
  public:
    static constexpr const char* kLayout = "RateDialog";
    static constexpr const char* kBtnClose = "BtnClose";
    static constexpr const char* kBtnConfirm = "BtnConfirm";
    static constexpr const char* kBtnLater = "BtnLater";
    static constexpr const char* kStars = "Stars";
    // Stars above this open the store page.
    static constexpr int kStoreThreshold = 3;
    static constexpr const char* kThanks = "Thank you for your rating!";

    void OnAwake() override;

    void SetStarsStatus(int count);
    void OnClickStar(int index);
    void OnClickConfirm();
    void OnClickClose();

    int SelectStarCount() const { return selectStarCount; }
    int LitStars() const;
    bool IsClosed() const { return mClosed; }

  private:
    void Close();

    platform::Ref<platform::Button> buttonClose, buttonConfirm, buttonLater;
    std::vector<platform::Ref<platform::Button>> listAllStars;
    int selectStarCount = 0;
    bool mClosed = false;
};

}  // namespace carline
