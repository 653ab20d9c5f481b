/*
 * Turns the canvas trees into two things: pointer callbacks and a flat list of quads to draw.
 * Raycast, the finders and Collect share one depth-first walk, ForEachNode over Traverse, which
 * carries layout, opacity, clip and raycast state down from parent to child in a Visit. BeginFrame
 * feeds pointer events through HandlePointer, which keeps the gesture state between events. On the
 * drawing side Collect builds the list, Sign may gather it early for the digest, and Draw plans it
 * into batches and renders it. The walk works in canvas units with y up, while clips, pointer
 * positions and reported rects are screen pixels with y down.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOverlay.h"
#include "platform/ui/UiRenderer.h"

namespace platform {

namespace {

// Returns the axis-aligned box around the transformed rectangle. Each corner is mapped, not just
// min and max, because a rotated layout can put any of them at an extreme, and the y flip swaps
// top and bottom. For a rotated node the box is larger than the node itself.
UiRect ScreenBounds(const RectTransform::Layout& layout, float scale, float screenHeight) {
    const UiRect local = layout.LocalRect();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 corner : {local.min, local.Max(), glm::vec2(local.min.x, local.Max().y),
                             glm::vec2(local.Max().x, local.min.y)}) {
        const glm::vec2 c = glm::vec2(layout.toCanvas * glm::vec3(corner, 1.f));
        const glm::vec2 p = CanvasToScreen(c, scale, screenHeight);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

// Canvas units to screen pixels as a matrix.
glm::mat3 CanvasToScreenMatrix(float scale, float screenHeight) {
    // glm stores columns, so m[2] is the translation. With scale 2 and a screen 600 pixels high,
    // the canvas point (10, 50) becomes x = 20 and y = 600 - 100 = 500.
    glm::mat3 m(1.f);
    m[0] = glm::vec3(scale, 0.f, 0.f);
    m[1] = glm::vec3(0.f, -scale, 0.f);
    m[2] = glm::vec3(0.f, screenHeight, 1.f);
    return m;
}

bool PathEndsWith(const std::string& path, std::string_view tail) {
    // The size test must come first: the lengths are unsigned, so the subtraction would wrap for a
    // tail longer than the path.
    if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    // The tail has to start at a name boundary: "Dialog/Close" matches "Hud/Dialog/Close" but not
    // "Hud/MyDialog/Close". Equal lengths are accepted before the index is formed, since there is
    // no character in front of the tail then.
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

// A free function because it runs in the constructor's initializer list, before the system's
// members are complete. A failed read is only logged; the empty bytes go on to the font library
// and construction continues.
AssetBytes GameFont(Engine& engine) {
    std::string error;
    AssetBytes font = engine.Assets().Read(AssetReader::kFontFile, error);
    if (!font) engine.GetLog().Warningf("ui: no game font: {}", error);
    return font;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : mEngine(engine), mFonts(engine.GetLog(), GameFont(engine)) {
    // Canvases built before the system existed register now.
    engine.Scenes().ForEachScene([&](Scene& scene) {
        for (auto& root : scene.Roots())
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
                if (canvas->IsActiveAndEnabled()) RegisterCanvas(*canvas);
    });
}

UiSystem::~UiSystem() = default;

// Registering twice is harmless. New canvases go to the end, and that order later decides between
// equal sortOrder values.
void UiSystem::RegisterCanvas(Canvas& canvas) {
    for (auto& c : mCanvases)
        if (c.Get() == &canvas) return;
    mCanvases.emplace_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    // Also sweeps out entries whose reference has become empty, not just the given canvas.
    std::erase_if(mCanvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

// Filters and sorts afresh on each call, so a changed sortOrder or active flag takes effect
// without registering again. Nested canvases are left out here because the walk reaches them as
// children of their root.
std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    for (auto& c : mCanvases)
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRoot())
            out.push_back(canvas);
    // The sort must be stable: two canvases with sortOrder 0 keep their registration order, and
    // with it which one is drawn on top.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

float UiSystem::DragThreshold() const {
    // Grows with pixel density above 160 dpi and never drops below 10 pixels: 320 dpi gives 20, 96
    // dpi still gives 10.
    return 10.f * std::max(1.f, mEngine.GetScreen().dpi / 160.f);
}

// Visits a node before its children and the children in order, which is also the painting order.
// The state is copied per node, so changes made for one subtree do not leak into its siblings.
// When visit returns false the subtree below is skipped, but the walk goes on with the next
// sibling.
void UiSystem::Traverse(const GameObject& object, const Visit& parent, bool isRoot,
                        const std::function<bool(const Visit&)>& visit) const {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    Visit v = parent;
    v.object = &object;
    // A root already has its layout from CanvasLayout, so applying ChildLayout to it as well would
    // place it twice.
    if (!isRoot) v.layout = RectTransform::ChildLayout(parent.layout, object);
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. The raycast flag can only be
        // switched off on the way down; an inner group cannot turn it on again.
        v.alpha *= group->alpha;
        if (!group->blocksRaycasts) v.raycasts = false;
    }
    if (!visit(v)) return;
    // Done after the visit, so a mask clips its children but not its own graphic. Nested masks
    // intersect. The clip is a screen-aligned box, so a rotated mask clips to its bounding box.
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        const UiRect bounds = ScreenBounds(v.layout, v.scale, v.screenHeight);
        v.clip = v.clip ? Intersect(*v.clip, bounds) : bounds;
    }
    for (auto& child : object.Children())
        Traverse(*child, v, false, visit);
}

void UiSystem::ForEachNode(const std::function<bool(const Visit&)>& visit) const {
    const Screen& screen = mEngine.GetScreen();
    for (Canvas* canvas : Canvases())
        Traverse(canvas->GetGameObject(), RootVisit(*canvas, screen), true, visit);
}

// Starting state for a canvas walk. The clip stays unset, which means unclipped, as opposed to an
// empty rectangle that would hide everything.
UiSystem::Visit UiSystem::RootVisit(const Canvas& canvas, const Screen& screen) {
    Visit root{};
    root.object = &canvas.GetGameObject();
    root.layout = RectTransform::CanvasLayout(canvas);
    root.alpha = 1.f;
    root.raycasts = true;
    root.scale = canvas.ScaleFactor(screen);
    root.screenHeight = float(screen.height);
    return root;
}

// The cheap checks come first and the matrix inverse last. The clip is compared in screen pixels,
// the node's rectangle in its own local space, so a rotated node is hit by its true shape and not
// by its bounding box. Opacity plays no part: a faded group still catches the pointer unless
// blocksRaycasts is off.
bool UiSystem::HitsGraphic(const Visit& v, glm::vec2 screenPoint) const {
    if (!v.raycasts) return false;
    bool catches = false;
    for (auto& c : v.object->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g && g->raycastTarget && g->Enabled() && !g->IsDestroyed())
            catches = true;
    if (!catches) return false;
    if (v.clip && !v.clip->Contains(screenPoint)) return false;
    const glm::vec2 canvasPoint = ScreenToCanvas(screenPoint, v.scale, v.screenHeight);
    const glm::vec2 local = glm::vec2(glm::inverse(v.layout.toCanvas) * glm::vec3(canvasPoint, 1.f));
    return v.layout.LocalRect().Contains(local);
}

GameObject* UiSystem::Raycast(glm::vec2 screenPoint) const {
    // Drawing order: the last graphic drawn under the point is on top.
    const GameObject* hit = nullptr;
    ForEachNode([&](const Visit& v) {
        if (HitsGraphic(v, screenPoint)) hit = v.object;
        // The walk must run to the end, since a later node may cover the current hit.
        return true;
    });
    return const_cast<GameObject*>(hit);
}

// Looks the component up again for each call and does nothing when the reference is empty, so a
// handler that disappears in the middle of a gesture is skipped.
template <class F>
void UiSystem::ForHandler(const Ref<Component>& handler, F&& call) {
    if (Component* c = handler.Get())
        if (auto* h = dynamic_cast<PointerHandler*>(c)) call(*h);
}

// Runs one gesture at a time: Press picks the handlers, Move may turn it into a drag, Release ends
// it. Move and Release without a preceding Press are ignored.
void UiSystem::HandlePointer(const PointerEvent& event) {
    Input* input = mEngine.GetSystem<Input>();
    const glm::vec2 p = event.position;
    switch (event.action) {
        case PointerAction::Press: {
            GameObject* hit = Raycast(p);
            // Any hit consumes the press, even when no handler is found above it, so a plain panel
            // also shields the level.
            if (input) input->SetPointerConsumed(hit != nullptr);
            mPressing = true;
            mDragging = false;
            mPressHandler.Reset();
            mDragHandler.Reset();
            mEvent = PointerEventData{p, p, glm::vec2(0.f), false};
            // The nearest handlers at or above the hit object take the gesture.
            for (GameObject* g = hit; g; g = g->Parent()) {
                // The two roles are filled separately, the first match winning each. For a button
                // inside a scroll area the button can take the press while the scroll area further
                // up takes the drag.
                for (auto& c : g->Components()) {
                    auto* h = dynamic_cast<PointerHandler*>(c.get());
                    if (!h || !c->IsActiveAndEnabled()) continue;
                    if (!mPressHandler && h->HandlesPress()) mPressHandler = c.get();
                    if (!mDragHandler && h->HandlesDrag()) mDragHandler = c.get();
                }
                // Checked after the components, so handlers on the root canvas object itself still
                // get their chance.
                if (g->GetComponent<Canvas>() && g->GetComponent<Canvas>()->IsRoot()) break;
            }
            ForHandler(mPressHandler, [&](PointerHandler& h) { h.OnPointerDown(mEvent); });
            break;
        }
        case PointerAction::Move: {
            if (!mPressing) break;
            // The delta has to be taken before position is overwritten.
            mEvent.delta = p - mEvent.position;
            mEvent.position = p;
            // Measured from the press point and not from the last move, so slow travel adds up:
            // with a threshold of 10, ten moves of one pixel in the same direction start the drag.
            // The event that starts it delivers OnBeginDrag and then OnDrag. Moving back
            // afterwards does not cancel it.
            if (!mDragging && mDragHandler && glm::length(p - mEvent.pressPosition) >= DragThreshold()) {
                mDragging = true;
                mEvent.dragging = true;
                ForHandler(mDragHandler, [&](PointerHandler& h) { h.OnBeginDrag(mEvent); });
            }
            if (mDragging) ForHandler(mDragHandler, [&](PointerHandler& h) { h.OnDrag(mEvent); });
            break;
        }
        case PointerAction::Release: {
            if (!mPressing) break;
            mEvent.delta = p - mEvent.position;
            mEvent.position = p;
            if (mDragging) {
                // The last OnDrag passes on the travel up to the release point before the drag is
                // closed.
                ForHandler(mDragHandler, [&](PointerHandler& h) {
                    h.OnDrag(mEvent);
                    h.OnEndDrag(mEvent);
                });
            }
            // Sent after a drag too, so a handler that went down always gets the matching up while
            // it exists. It comes before any click.
            ForHandler(mPressHandler, [&](PointerHandler& h) { h.OnPointerUp(mEvent); });
            if (!mDragging) {
                // A click needs the release over the pressed handler's object.
                Component* pressed = mPressHandler.Get();
                GameObject* hit = pressed ? Raycast(p) : nullptr;
                // The topmost graphic may be a child of the handler's object, such as a label on a
                // button, so descendants count. Without a drag handler no drag ever starts, and a
                // long move that ends over the same object still clicks.
                if (pressed && pressed->IsActiveAndEnabled() && hit &&
                    (hit == &pressed->GetGameObject() || hit->IsDescendantOf(pressed->GetGameObject())))
                    ForHandler(mPressHandler, [&](PointerHandler& h) { h.OnPointerClick(mEvent); });
            }
            mPressing = false;
            mDragging = false;
            mPressHandler.Reset();
            mDragHandler.Reset();
            break;
        }
    }
}

void UiSystem::BeginFrame(Engine& engine) {
    // Tried again each frame until the overlay is marked as attached.
    if (!mOverlayHooked) AttachUiOverlay(engine, *this);
    Input* input = engine.GetSystem<Input>();
    if (!input) return;
    for (const PointerEvent& e : input->FrameEvents())
        HandlePointer(e);
    // The events are checked as well because a tap can be pressed and released within one frame,
    // leaving nothing held. When the pointer is idle the flag is written as false without a
    // raycast.
    const bool track = input->PointerHeld() || !input->FrameEvents().empty();
    input->SetPointerOverUi(track && Raycast(input->PointerPosition()) != nullptr);
}

void UiSystem::AfterUpdate(Engine&, float, float) {
    mFonts.EndFrame();
}

GameObject* UiSystem::FindVisible(std::string_view query) const {
    const bool isPath = query.find('/') != std::string_view::npos;
    const GameObject* found = nullptr;
    ForEachNode([&](const Visit& v) {
        // Returning false only prunes a subtree, so the siblings after a match are still visited;
        // this guard keeps the first match.
        if (found) return false;
        if (isPath ? PathEndsWith(v.object->Path(), query) : v.object->Name() == query) found = v.object;
        return !found;
    });
    return const_cast<GameObject*>(found);
}

// A match that is hidden does not end the search; its children and later nodes are still tried.
// `shown` is left untouched when the result is null.
GameObject* UiSystem::FindOnScreen(std::string_view query, UiRect& shown) const {
    const bool isPath = query.find('/') != std::string_view::npos;
    const Screen& screen = mEngine.GetScreen();
    const UiRect screenRect{glm::vec2(0.f), glm::vec2(float(screen.width), float(screen.height))};
    const GameObject* found = nullptr;
    ForEachNode([&](const Visit& v) {
        if (found) return false;
        if (!(isPath ? PathEndsWith(v.object->Path(), query) : v.object->Name() == query)) return true;
        const UiRect bounds = ScreenBounds(v.layout, v.scale, v.screenHeight);
        UiRect part = Intersect(bounds, screenRect);
        if (v.clip) part = Intersect(part, *v.clip);
        bool seen = part.size.x > 0.f && part.size.y > 0.f;
        // A node without area (its picture lies in its children) counts by its centre.
        if (bounds.size.x <= 0.f || bounds.size.y <= 0.f) {
            part = {bounds.Center(), glm::vec2(0.f)};
            // Contains includes the edges, so a centre exactly on the screen border counts,
            // whereas a node with area needs an overlap greater than zero.
            seen = screenRect.Contains(part.min) && (!v.clip || v.clip->Contains(part.min));
        }
        if (seen) {
            found = v.object;
            shown = part;
        }
        return !found;
    });
    return const_cast<GameObject*>(found);
}

// Without a visit the node and its whole subtree are written without rects.
Json UiSystem::DumpNode(const GameObject& object, const Visit* visit, bool includeInactive) const {
    Json node = Json::object();
    node["name"] = object.Name();
    node["active"] = object.ActiveInHierarchy();
    if (visit) {
        const UiRect r = ScreenBounds(visit->layout, visit->scale, visit->screenHeight);
        // Rounded to a tenth of a pixel: 12.345 becomes 123.45, then 123, then 12.3.
        node["rect"] = Json::array({std::round(r.min.x * 10.f) / 10.f, std::round(r.min.y * 10.f) / 10.f,
                                    std::round(r.size.x * 10.f) / 10.f, std::round(r.size.y * 10.f) / 10.f});
    }
    if (auto* text = object.GetComponent<Text>()) node["text"] = text->text;
    if (auto* button = object.GetComponent<Button>()) node["interactable"] = button->IsInteractable();
    if (auto* image = object.GetComponent<UiImage>(); image && image->fillMethod != FillMethod::None)
        node["fill"] = image->fillAmount;
    if (!object.ActiveInHierarchy() && !includeInactive) return node;
    Json children = Json::array();
    for (auto& child : object.Children()) {
        if (visit) {
            // Scale and screen height carry over from the parent and only the layout is worked out
            // anew. Alpha and clip are not followed here, so the rect is the full one, even under
            // a mask.
            Visit v = *visit;
            v.object = child.get();
            v.layout = RectTransform::ChildLayout(visit->layout, *child);
            children.push_back(DumpNode(*child, &v, includeInactive));
        } else {
            children.push_back(DumpNode(*child, nullptr, includeInactive));
        }
    }
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

Json UiSystem::Dump(bool includeInactive) const {
    const Screen& screen = mEngine.GetScreen();
    Json out = Json::object();
    out["screen"] = Json::array({screen.width, screen.height});
    out["safeArea"] = Json::array({screen.safeTop, screen.safeBottom, screen.safeLeft, screen.safeRight});
    Json canvases = Json::array();
    // Canvases() returns active roots only, so an inactive canvas is absent even with
    // includeInactive.
    for (Canvas* canvas : Canvases()) {
        const Visit root = RootVisit(*canvas, screen);
        Json node = DumpNode(canvas->GetGameObject(), &root, includeInactive);
        node["path"] = canvas->GetGameObject().Path();
        node["sortOrder"] = canvas->sortOrder;
        node["scale"] = root.scale;
        canvases.push_back(std::move(node));
    }
    out["canvases"] = std::move(canvases);
    return out;
}

// Fills the list back to front; later items paint over earlier ones. It replaces the contents of
// `out` and updates mStats.textLayouts, which PlanFrame has to undo.
void UiSystem::Collect(std::vector<UiDrawItem>& out) {
    out.clear();
    const int layoutsBefore = mFonts.LayoutCount();
    ForEachNode([&](const Visit& v) {
        if (v.alpha <= 0.f) return false;  // a fully faded group draws nothing below it
        // Applied right to left: local to canvas units, then canvas units to screen pixels.
        const glm::mat3 toScreen = CanvasToScreenMatrix(v.scale, v.screenHeight) * v.layout.toCanvas;
        const UiRect rect = v.layout.LocalRect();
        for (auto& c : v.object->Components()) {
            if (!c->Enabled() || c->IsDestroyed()) continue;
            if (auto* image = dynamic_cast<UiImage*>(c.get())) {
                UiQuad q;
                q.toScreen = toScreen;
                q.rect = rect;
                q.pixelsPerUnit = v.scale;
                q.color = image->color;
                q.color.a *= v.alpha;
                q.texture = image->Picture();
                // Fits the picture inside the rect, centred. A square picture in a 200 by 100 rect
                // has aspect 1 against 2, so the width shrinks to 100. The small minimum keeps a
                // rect of zero height from dividing by zero.
                if (q.texture && image->preserveAspect && !q.texture->Empty()) {
                    const float aspect = float(q.texture->width) / float(q.texture->height);
                    glm::vec2 size = rect.size;
                    if (size.x / std::max(size.y, 1e-4f) > aspect)
                        size.x = size.y * aspect;
                    else
                        size.y = size.x / aspect;
                    q.rect = {rect.Center() - size * 0.5f, size};
                }
                switch (image->shape) {
                    case ImageShape::Rectangle:
                        // An outlined plain rectangle goes through the rounded kind with a corner
                        // radius of 0, set below.
                        q.kind = image->outlineWidth > 0.f ? UiQuad::Kind::RoundedRect : UiQuad::Kind::Rect;
                        break;
                    case ImageShape::RoundedRectangle:
                        q.kind = UiQuad::Kind::RoundedRect;
                        break;
                    case ImageShape::Circle:
                        q.kind = UiQuad::Kind::Ellipse;
                        break;
                }
                q.cornerRadius = image->shape == ImageShape::RoundedRectangle ? image->cornerRadius : 0.f;
                q.outlineWidth = image->outlineWidth;
                q.fill = image->fillMethod;
                q.fillOrigin = image->fillOrigin;
                q.fillAmount = image->fillAmount;
                q.fillClockwise = image->fillClockwise;
                // Fully transparent images and fills at zero are dropped here, so they cost no
                // quad.
                if (q.color.a > 0.f && (q.fill == FillMethod::None || q.fillAmount > 0.f))
                    out.push_back({v.clip, std::move(q), v.object});
            } else if (auto* text = dynamic_cast<Text*>(c.get())) {
                if (text->text.empty()) continue;
                const float outline = text->outlineWidth * v.scale;
                // The text is laid out for the current scale in real pixels, so the outline is
                // converted to pixels first.
                auto picture = text->Picture(mFonts, rect.size, v.scale, outline);
                if (!picture) continue;
                // The picture maps one texel to one pixel; it carries a margin
                // of one pixel plus the outline on every side.
                const glm::vec2 size = glm::vec2(float(picture->width), float(picture->height)) / v.scale;
                // Converts the margin back to canvas units: an outline of 2.4 pixels at scale 2
                // gives (2 + 1) / 2 = 1.5.
                const float pad = (std::round(outline) + 1.f) / v.scale;
                const int h = HorizontalIndex(text->alignment), vert = VerticalIndex(text->alignment);
                // Left and right alignment push the margin outside the rect, so the text and not
                // its empty border meets the edge. Centred text needs no correction because the
                // margin is equal on both sides.
                const float x = h == 0   ? rect.min.x - pad
                                : h == 1 ? rect.Center().x - size.x * 0.5f
                                         : rect.Max().x - size.x + pad;
                // y points up here, so the top edge is the larger value and the quad's min is
                // found by subtracting the height.
                const float top = vert == 0   ? rect.Max().y + pad
                                  : vert == 1 ? rect.Center().y + size.y * 0.5f
                                              : rect.min.y + size.y - pad;
                UiQuad q;
                q.toScreen = toScreen;
                q.rect = {{x, top - size.y}, size};
                q.pixelsPerUnit = v.scale;
                q.kind = UiQuad::Kind::Text;
                q.color = text->color;
                q.color.a *= v.alpha;
                q.outlineColor = text->outlineWidth > 0.f ? text->outlineColor : UiColor(0.f);
                q.outlineColor.a *= v.alpha;
                q.texture = std::move(picture);
                out.push_back({v.clip, std::move(q), v.object});
            }
        }
        return true;
    });
    // The difference of a running counter: 40 before and 43 after means three texts were laid out
    // in this pass.
    mStats.textLayouts = mFonts.LayoutCount() - layoutsBefore;
}

void UiSystem::Sign(FrameSignature& sign) {
    Collect(mItems);
    // The frame number ties the gathered list to this frame, so Draw does not reuse it in a later
    // one.
    mItemsFrame = mEngine.Time().frameCount;
    mItemsReady = true;
    sign.Add(mItems.size());
    for (const UiDrawItem& item : mItems) {
        // The flag goes in before the optional values, so a missing clip differs from one that is
        // all zeros.
        sign.Add(item.clip.has_value());
        if (item.clip) {
            sign.Add(item.clip->min);
            sign.Add(item.clip->size);
        }
        // A new quad field that changes the picture has to be added below, or the digest stays
        // equal while the image differs.
        const UiQuad& q = item.quad;
        sign.Add(q.toScreen);
        sign.Add(q.rect.min);
        sign.Add(q.rect.size);
        sign.Add(q.pixelsPerUnit);
        sign.Add(q.color);
        sign.Add(q.kind);
        sign.Add(q.cornerRadius);
        sign.Add(q.outlineWidth);
        sign.Add(q.fill);
        sign.Add(q.fillOrigin);
        sign.Add(q.fillAmount);
        sign.Add(q.fillClockwise);
        sign.Add(q.uv);
        sign.Add(q.texture);
        sign.Add(q.outlineColor);
    }
}

void UiSystem::Draw(int width, int height) {
    // Created on the first draw, so runs that only plan or hit-test never build a renderer.
    if (!mRenderer) mRenderer = std::make_unique<UiRenderer>();
    // The list gathered for this frame's digest is what the frame draws.
    if (!mItemsReady || mItemsFrame != mEngine.Time().frameCount) Collect(mItems);
    // The gathered list serves one draw only. It is emptied at the end, so a second Draw in the
    // same frame must collect again instead of drawing nothing.
    mItemsReady = false;
    std::shared_ptr<GlContext> context;
    if (auto* window = mEngine.GetSystem<Window>()) {
        context = window->Context();
    } else if (void* current = SDL_GL_GetCurrentContext()) {
        // No window of ours: a tool draws the interface into its own context.
        if (!mBorrowedContext || mBorrowedContext->Native() != current)
            mBorrowedContext = GlContext::Borrow(SDL_GL_GetCurrentWindow(), current);
        context = mBorrowedContext;
    }
    if (!mRenderer->Begin(context, width, height)) return;
    mBatcher.Plan(mItems, width, height, mBatches, mStats);
    mRenderer->Render(mItems, mBatches);
    mRenderer->End();
    mItems.clear();
    mBatches.clear();
}

// Works on its own item and batch lists, so a list already gathered by Sign stays intact for Draw.
UiFrameStats UiSystem::PlanFrame(int width, int height, std::vector<UiQuadReport>* report) {
    std::vector<UiDrawItem> items;
    const UiFrameStats kept = mStats;
    Collect(items);
    std::vector<UiBatch> batches;
    UiFrameStats stats;
    // Must be read between Collect, which writes it into mStats, and the line that restores the
    // saved stats.
    stats.textLayouts = mStats.textLayouts;
    mBatcher.Plan(items, width, height, batches, stats);
    mStats = kept;
    if (report) {
        report->clear();
        for (size_t i = 0; i < items.size(); ++i) {
            const UiQuad& q = items[i].quad;
            const std::optional<UiRect> scissor =
                items[i].clip ? std::optional(UiBatcher::ScissorFor(*items[i].clip)) : std::nullopt;
            // Fates are matched to items by index, so they have to be read before the batcher
            // plans another list.
            report->push_back({items[i].node ? items[i].node->Path() : std::string(),
                               UiBatcher::CoveredPixels(q, scissor, width, height), UiBatcher::ProgramFor(q),
                               q.color.a, mBatcher.Fates()[i]});
        }
    }
    return stats;
}

void UiSystem::ReleaseGpu() {
    // Nothing to free until a first Draw has created the renderer.
    if (mRenderer) mRenderer->ReleaseGpu();
}

}  // namespace platform
