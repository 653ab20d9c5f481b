#pragma once

#include <functional>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"
#include "platform/tween/Ease.h"

namespace platform {
class RectTransform;
}

namespace carline {

// Slides the home screen's five edge panels in from off-screen when the
// screen opens: the top bar first, then the bottom, the two sides, and last
// the right-hand column, on one timeline. Offsets are a share of the screen
// (screenMoveScale), measured in canvas units.
class HomePageAni : public platform::Component {
  public:
    static constexpr const char* kTop = "TopNode";
    static constexpr const char* kLeft = "LeftNode";
    static constexpr const char* kRight = "RightNode";
    static constexpr const char* kBottom = "BottomNode";
    static constexpr const char* kRightSide = "RightSideNode";
    static constexpr float kDuration = 1.4f;

    using Positions = std::map<std::string, glm::vec2>;

    // Paths below this object.
    std::string TopNode = "SafeArea/TopNode";
    std::string LeftNode = "SafeArea/LeftNode";
    std::string RightNode = "SafeArea/RightNode";
    std::string BottomNode = "SafeArea/BottomNode";
    std::string RightSideNode = "SafeArea/RightSideNode";
    std::string ClickMaskNode = "ClickMask";
    float screenMoveScale = 0.5f;
    bool startActive = true;
    platform::Ease aniEase = platform::Ease::OutBack;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayEnterAni();
    void ShowUI() { SetPosition(dicSavePosition); }
    void HideUI() { SetPosition(dicHidePosition); }
    void SetPosition(const Positions& positions);
    void DoLocalMove(const std::string& panel, const Positions& positions, const std::string& key,
                     float duration);

    bool Playing() const { return mPlaying; }

    Positions dicSavePosition;
    Positions dicHidePosition;
    std::function<void()> OnAniFinishCallback;

    CL_JSON_FIELDS_FRIEND(HomePageAni, TopNode, LeftNode, RightNode, BottomNode, RightSideNode, ClickMaskNode,
                          screenMoveScale, startActive, aniEase)

  private:
    // Remembers where each panel rests and where it starts, and moves it there.
    void TakePositions();
    platform::RectTransform* Panel(const std::string& name) const;
    const std::string* PathOf(const std::string& name) const;

    bool mPlaying = false;
    bool mPositionsTaken = false;
};

}  // namespace carline
