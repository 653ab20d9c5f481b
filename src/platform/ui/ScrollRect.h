#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/json/JsonGlm.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };
CL_JSON_ENUM_NAMES(ScrollMovement, std::pair{std::string_view("unrestricted"), ScrollMovement::Unrestricted},
                   std::pair{std::string_view("elastic"), ScrollMovement::Elastic},
                   std::pair{std::string_view("clamped"), ScrollMovement::Clamped})

// A scroll area: dragging moves the content (a child of the viewport) along
// the enabled axes; past the edges it stretches like rubber and springs back
// (elastic) or stops (clamped); let go, it glides on and slows down
// (inertia). The viewport clips what is drawn and caught (it gets a RectMask
// when it has none). `content` and `viewport` are paths below this object;
// an empty viewport means this object itself. The content's anchoredPosition
// is the scroll position.
class ScrollRect : public Component, public PointerHandler {
  public:
    std::string content = "Viewport/Content";
    std::string viewport = "Viewport";
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second

    Signal<glm::vec2> onValueChanged;  // the normalised position

    RectTransform* Content() const;
    RectTransform* Viewport() const;
    void SetContent(RectTransform* rect);
    void SetViewport(RectTransform* rect);

    glm::vec2 Velocity() const { return mVelocity; }
    void SetVelocity(glm::vec2 v) { mVelocity = v; }
    void StopMovement() { mVelocity = glm::vec2(0.f); }
    bool IsDragging() const { return mDragging; }
    // 0..1 per axis: 0 = left / bottom, 1 = right / top.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    // How far the content lies outside the allowed range (0 when inside).
    glm::vec2 Overshoot() const { return CalculateOffset(glm::vec2(0.f)); }
    // Places the content's anchored position, emitting onValueChanged.
    void SetContentPosition(glm::vec2 position);

    void Awake() override;
    void LateUpdate(float dt) override;
    bool HandlesDrag() const override { return IsActiveAndEnabled(); }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    CL_JSON_FIELDS_FRIEND(ScrollRect, content, viewport, horizontal, vertical, movementType, elasticity,
                          inertia, decelerationRate)

  private:
    struct Bounds {
        glm::vec2 min{0.f}, max{0.f};
    };
    void Resolve() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;

    mutable Ref<RectTransform> mContent;
    mutable Ref<RectTransform> mViewport;
    mutable bool mResolved = false;
    bool mDragging = false;
    glm::vec2 mPointerStart{0.f};
    glm::vec2 mContentStart{0.f};
    glm::vec2 mVelocity{0.f};
    glm::vec2 mPrevPosition{0.f};
    bool mHavePrev = false;
};

}  // namespace platform
