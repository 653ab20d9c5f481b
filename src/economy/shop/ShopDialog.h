#pragma once

#include <string>
#include <vector>

#include "foundation/core/BaseUI.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "platform/tween/Ease.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace carline {

class OwnItemCpt;

class ShopItemCpt;

// The shop: a full-screen list of the fixed goods under a header with the
// player's coins. The header drops in first (ShopDialogAni), then the rows
// are built from their layouts and slide in one after another. Coins won
// here fly to the header's counter.
class ShopDialog : public BaseUI {
  public:
    static constexpr const char* kItemPrefix = "Prefabs/UI/ShopItem/";
    static constexpr float kWhooshDelay = 0.05f;

    // Paths below this object.
    std::string btnClose = "SafeArea/Top/BtnClose";
    std::string objTop = "SafeArea/Top";
    std::string objMiddle = "SafeArea/Middle";
    std::string imgBackground = "Bg";
    std::string listRoot = "SafeArea/Middle/Scroll/Viewport/Content";
    std::string effectRoot = "Effects";
    std::string coinIcon = "SafeArea/Top/Coins/Icon";
    std::string coinText = "SafeArea/Top/Coins/TextCoin";
    platform::Ease aniEase = platform::Ease::OutBack;
    float aniEnterSecond = 0.35f;
    float aniIntervalSecond = 0.35f;
    // Canvas units between rows.
    float rowGap = 26.f;

    void OnAwake() override;

    // Builds a row per good of the shop list; a good without a layout is left out.
    void CreateShopList();
    // Slides the rows in, each after the one before.
    void PlayEntry();
    void OnClickClose();

    const std::vector<platform::Ref<ShopItemCpt>>& Rows() const { return mRows; }
    bool Closing() const { return mClosing; }
    bool ListBuilt() const { return mListBuilt; }
    const std::string& CoinText() const { return mCoinText; }
    // How dark the screen behind the shop is (0 clear, 1 black).
    float BackgroundAlpha() const;

    CL_JSON_FIELDS_FRIEND(ShopDialog, btnClose, objTop, objMiddle, imgBackground, listRoot, effectRoot,
                          coinIcon, coinText, aniEase, aniEnterSecond, aniIntervalSecond, rowGap)

  private:
    void RefreshCoins();

    std::vector<platform::Ref<ShopItemCpt>> mRows;
    platform::Ref<platform::Text> mCoinText_;
    platform::Ref<OwnItemCpt> mCounter;
    std::string mCoinText;
    bool mClosing = false;
    bool mListBuilt = false;
};

}  // namespace carline
