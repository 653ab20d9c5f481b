#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/json/JsonGlm.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Canvas;
class GameObject;

// Where a node sits in canvas units, y up. The anchors are fractions of the
// parent's rectangle; with both anchors equal the node has the size
// sizeDelta, otherwise it stretches between them and sizeDelta adds to that.
// The pivot (fractions of the node's own size) sits at the anchor point
// (blended by the pivot) plus anchoredPosition. The object's Transform
// applies on top, about the pivot: local scale (x, y), rotation about z and
// its local position as an extra offset, so tweens of scale, rotation and
// position move interface nodes too. A node without a RectTransform fills its
// parent.
class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f};

    // A node's placement: its size, its pivot, and the matrix from its own
    // space (origin at the pivot) to canvas units (origin at the canvas's
    // lower left corner).
    struct Layout {
        glm::mat3 toCanvas{1.f};
        glm::vec2 size{0.f};
        glm::vec2 pivot{0.5f};
        UiRect LocalRect() const { return {-pivot * size, size}; }
    };
    // The layout of a root canvas object, and of a child from its parent's.
    static Layout CanvasLayout(const Canvas& canvas);
    static Layout ChildLayout(const Layout& parent, const GameObject& child);
    // The layout of any node, found by walking up to its root canvas. Null
    // canvas: the object is not under a canvas (its layout is then relative
    // to the headless screen).
    static Layout LayoutOf(const GameObject& object, const Canvas** rootCanvas = nullptr);

    // Size in canvas units, and the rectangle in the node's own space.
    glm::vec2 Size() const;
    UiRect Rect() const;
    // Bounds in canvas units and in screen pixels (origin top left).
    UiRect CanvasRect() const;
    UiRect ScreenRect() const;
    static UiRect ScreenRectOf(const GameObject& object);
    // A screen pixel in the node's own space (origin at the pivot, canvas
    // units), undoing rotation and scale; and the reverse.
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;
    glm::vec2 LocalToScreen(glm::vec2 localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // Authoring helpers.
    void SetStretch(glm::vec2 insetMin = glm::vec2(0.f), glm::vec2 insetMax = glm::vec2(0.f));
    void SetAnchor(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.f));
    // Sets sizeDelta so the node gets this size whatever its anchors.
    void SetSize(glm::vec2 size);

    CL_JSON_FIELDS_FRIEND(RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)
};

// Canvas units to screen pixels and back, for a canvas with this scale on a
// screen of this height.
glm::vec2 CanvasToScreen(glm::vec2 canvasPoint, float scale, float screenHeight);
glm::vec2 ScreenToCanvas(glm::vec2 screenPoint, float scale, float screenHeight);

}  // namespace platform
