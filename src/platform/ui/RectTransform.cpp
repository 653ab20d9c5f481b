/*
 * Computes node rectangles by walking from the outermost canvas down the object tree, turning each
 * parent's layout into its child's. Nothing is cached: the public queries all go through LayoutOf,
 * so an edited anchor or Transform counts at the next call, at the cost of one walk up the tree
 * per query. Points pass through three spaces: the node's own (origin at its pivot), canvas units
 * with y up, and screen pixels with y down. Bounds are taken over transformed corners, while hit
 * tests go the other way and bring the point into the node's space.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

// The offset sits in the third column, so it only acts on points extended with a 1, as Apply does.
glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.f);
    m[2] = glm::vec3(t, 1.f);
    return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.f));
}

// The Transform's part of a node's matrix: rotation about z and x/y scale.
glm::mat3 RotationScale(const Transform& t) {
    // The angle is read from where the rotation sends the x axis, and only that direction in the
    // xy plane counts.
    const glm::vec3 x = t.LocalRotation() * glm::vec3(1.f, 0.f, 0.f);
    const float angle = std::atan2(x.y, x.x);
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec3 scale = t.LocalScale();
    glm::mat3 m(1.f);
    // Each column is a rotated axis times its scale, so scaling happens before turning and a
    // negative scale mirrors the node.
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.f);
    return m;
}

// The walk goes on past the first canvas and keeps the last one found, so a canvas nested in
// another is laid out as an ordinary node.
const Canvas* ScreenCanvasOf(const GameObject& object) {
    const Canvas* found = nullptr;
    for (const GameObject* g = &object; g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace

// With scale 2 and a screen 1000 pixels high, canvas point (100, 50) lands on pixel (200, 900).
glm::vec2 CanvasToScreen(glm::vec2 p, float scale, float screenHeight) {
    return {p.x * scale, screenHeight - p.y * scale};
}

glm::vec2 ScreenToCanvas(glm::vec2 p, float scale, float screenHeight) {
    const float s = scale > 0.f ? scale : 1.f;
    return {p.x / s, (screenHeight - p.y) / s};
}

// Only the pivot of the canvas object's own RectTransform is used; its anchors and Transform have
// no effect. For a 1000 x 500 canvas with a centred pivot the matrix moves the origin to (500,
// 250), which puts the lower left corner at (0, 0).
RectTransform::Layout RectTransform::CanvasLayout(const Canvas& canvas) {
    Layout layout;
    layout.size = canvas.Size();
    layout.pivot = glm::vec2(0.5f);
    if (auto* rt = canvas.GetGameObject().GetComponent<RectTransform>()) layout.pivot = rt->pivot;
    layout.toCanvas = Translation(layout.pivot * layout.size);
    return layout;
}

RectTransform::Layout RectTransform::ChildLayout(const Layout& parent, const GameObject& child) {
    const auto* rt = child.GetComponent<RectTransform>();
    const glm::vec2 aMin = rt ? rt->anchorMin : glm::vec2(0.f);
    const glm::vec2 aMax = rt ? rt->anchorMax : glm::vec2(1.f);
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec2 delta = rt ? rt->sizeDelta : glm::vec2(0.f);
    const glm::vec2 position = rt ? rt->anchoredPosition : glm::vec2(0.f);

    // Anchors are measured from the parent's lower left corner, but the parent's space has its
    // origin at the pivot. For a parent 400 wide with pivot 0.5 this corner is at -200, so anchors
    // 0.25 and 0.75 give lo = -100 and hi = 100, and a sizeDelta of 20 makes the node 220 wide.
    const glm::vec2 parentMin = -parent.pivot * parent.size;
    const glm::vec2 lo = parentMin + aMin * parent.size;
    const glm::vec2 hi = parentMin + aMax * parent.size;
    Layout layout;
    // A sizeDelta more negative than the anchor span gives size zero, never a negative size.
    layout.size = glm::max(hi - lo + delta, glm::vec2(0.f));
    layout.pivot = pivot;
    const glm::vec2 pivotAt =
        lo + (hi - lo) * pivot + position + glm::vec2(child.GetTransform().LocalPosition());
    // The order matters: the node is scaled and turned about its own pivot first, then moved
    // within the parent's space, which may itself be turned and scaled.
    layout.toCanvas = parent.toCanvas * Translation(pivotAt) * RotationScale(child.GetTransform());
    return layout;
}

RectTransform::Layout RectTransform::LayoutOf(const GameObject& object, const Canvas** rootCanvas) {
    const Canvas* canvas = ScreenCanvasOf(object);
    if (rootCanvas) *rootCanvas = canvas;
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &object; g; g = g->Parent()) {
        // The canvas object stays out of the chain because CanvasLayout already covers it; asking
        // for the canvas object itself leaves the chain empty and returns that layout.
        if (canvas && &canvas->GetGameObject() == g) break;
        chain.push_back(g);
    }
    Layout layout;
    if (canvas) {
        layout = CanvasLayout(*canvas);
    } else {
        const Screen& screen = object.GetScene().GetEngine().GetScreen();
        layout.size = {float(screen.width), float(screen.height)};
        layout.toCanvas = Translation(layout.pivot * layout.size);
        // Without a canvas the outermost object is the root itself.
        if (!chain.empty()) chain.pop_back();
    }
    // The chain was collected from the node upwards, so it is read backwards to have each parent's
    // layout ready before its child's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        layout = ChildLayout(layout, **it);
    return layout;
}

glm::vec2 RectTransform::Size() const {
    return LayoutOf(GetGameObject()).size;
}

UiRect RectTransform::Rect() const {
    return LayoutOf(GetGameObject()).LocalRect();
}

UiRect RectTransform::CanvasRect() const {
    const Layout layout = LayoutOf(GetGameObject());
    const UiRect local = layout.LocalRect();
    // Starting from an inverted infinite box lets the first corner set both bounds. All four
    // corners are needed since a rotation can make any of them the extreme one.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 corner : {local.min, local.Max(), glm::vec2(local.min.x, local.Max().y),
                             glm::vec2(local.Max().x, local.min.y)}) {
        const glm::vec2 p = Apply(layout.toCanvas, corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

UiRect RectTransform::ScreenRectOf(const GameObject& object) {
    const Canvas* canvas = nullptr;
    const Layout layout = LayoutOf(object, &canvas);
    const Screen& screen = object.GetScene().GetEngine().GetScreen();
    const float scale = canvas ? canvas->ScaleFactor(screen) : 1.f;
    const UiRect local = layout.LocalRect();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 corner : {local.min, local.Max(), glm::vec2(local.min.x, local.Max().y),
                             glm::vec2(local.Max().x, local.min.y)}) {
        // Turning y over swaps the upper and lower corners, so the bounds are taken after the
        // conversion; lo is then the top left in pixels.
        const glm::vec2 p = CanvasToScreen(Apply(layout.toCanvas, corner), scale, float(screen.height));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

UiRect RectTransform::ScreenRect() const {
    return ScreenRectOf(GetGameObject());
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    const Canvas* canvas = nullptr;
    const Layout layout = LayoutOf(GetGameObject(), &canvas);
    const Screen& screen = GetEngine().GetScreen();
    const float scale = canvas ? canvas->ScaleFactor(screen) : 1.f;
    const glm::vec2 c = ScreenToCanvas(screenPoint, scale, float(screen.height));
    return Apply(glm::inverse(layout.toCanvas), c);
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 localPoint) const {
    const Canvas* canvas = nullptr;
    const Layout layout = LayoutOf(GetGameObject(), &canvas);
    const Screen& screen = GetEngine().GetScreen();
    const float scale = canvas ? canvas->ScaleFactor(screen) : 1.f;
    return CanvasToScreen(Apply(layout.toCanvas, localPoint), scale, float(screen.height));
}

// The test is made in the node's own space, so a rotated node is hit only within its real outline
// and not in the empty corners of its ScreenRect.
bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    return Rect().Contains(ScreenToLocal(screenPoint));
}

void RectTransform::SetStretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = glm::vec2(0.f);
    anchorMax = glm::vec2(1.f);
    sizeDelta = -(insetMin + insetMax);
    // The centre shifts by half the difference of the insets, which holds only for the centred
    // pivot set below. In a parent 400 wide, insets of 10 and 30 give sizeDelta -40 and position
    // -10: the node spans 10 to 370.
    anchoredPosition = (insetMin - insetMax) * 0.5f;
    pivot = glm::vec2(0.5f);
}

// The pivot is left as it was, so it decides which point of the node lands on the anchor.
void RectTransform::SetAnchor(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::SetSize(glm::vec2 size) {
    if (anchorMin == anchorMax) {
        sizeDelta = size;
        return;
    }
    const GameObject* parent = GetGameObject().Parent();
    const glm::vec2 parentSize = parent ? LayoutOf(*parent).size : glm::vec2(0.f);
    // Takes away what the anchors already provide: a width of 300 between anchors 0 and 1 of a
    // parent 400 wide needs sizeDelta -100. The result fits the parent's present size, so a
    // stretched node still changes when the parent is resized later.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

}  // namespace platform
