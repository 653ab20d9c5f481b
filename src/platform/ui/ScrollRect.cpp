#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Softens a pull past the edge: the result grows with the pull but stays below viewSize. With a
// view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5, and the sign of the pull is
// kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}

// A critically damped spring towards `target`; `velocity` is carried over.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that would cross the target ends on it with no speed left, so the spring does not
    // swing to the other side.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = dt > 0.f ? (output - target) / dt : 0.f;
    }
    return output;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.f));
}

}  // namespace

// Looks the two paths up once, on first use, and marks that as done even if nothing was found. It
// fills only references that are still unset; the members are mutable so that const getters can
// call it.
void ScrollRect::Resolve() const {
    if (mResolved) return;
    mResolved = true;
    GameObject& self = GetGameObject();
    GameObject* view = viewport.empty() ? &self : self.Find(viewport);
    GameObject* cont = content.empty() ? nullptr : self.Find(content);
    if (!mViewport && view) mViewport = view->GetComponent<RectTransform>();
    if (!mContent && cont) mContent = cont->GetComponent<RectTransform>();
}

RectTransform* ScrollRect::Content() const {
    Resolve();
    return mContent.Get();
}

RectTransform* ScrollRect::Viewport() const {
    Resolve();
    return mViewport.Get();
}

// Resolving first uses up the one path lookup, so a later Resolve cannot replace what is set here,
// not even a null.
void ScrollRect::SetContent(RectTransform* rect) {
    Resolve();
    mContent = rect;
}

void ScrollRect::SetViewport(RectTransform* rect) {
    Resolve();
    mViewport = rect;
    if (rect && !rect->GetGameObject().GetComponent<RectMask>())
        rect->GetGameObject().AddComponent<RectMask>();
}

void ScrollRect::Awake() {
    Resolve();
    if (!mViewport && viewport.empty()) mViewport = GetGameObject().GetComponent<RectTransform>();
    if (auto* view = mViewport.Get(); view && !view->GetGameObject().GetComponent<RectMask>())
        view->GetGameObject().AddComponent<RectMask>();
    if (!mContent)
        GetEngine().GetLog().Warningf("ui: ScrollRect {}: no content at \"{}\"", GetGameObject().Path(),
                                      content);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = Viewport();
    if (!view) return {};
    const UiRect r = RectTransform::LayoutOf(view->GetGameObject()).LocalRect();
    return {r.min, r.Max()};
}

// The content's box in the viewport's local space, taken from content space through canvas space,
// so that it can be compared directly with ViewBounds.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = Viewport();
    RectTransform* cont = Content();
    if (!view || !cont) return {};
    const auto v = RectTransform::LayoutOf(view->GetGameObject());
    const auto c = RectTransform::LayoutOf(cont->GetGameObject());
    const glm::mat3 toView = glm::inverse(v.toCanvas) * c.toCanvas;
    const UiRect r = c.LocalRect();
    // Starts inside out, so the first corner sets both ends. Four corners are needed because under
    // rotation any of them may be the outermost.
    Bounds b{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (glm::vec2 corner : {r.min, r.Max(), glm::vec2(r.min.x, r.Max().y), glm::vec2(r.Max().x, r.min.y)}) {
        const glm::vec2 p = Apply(toView, corner);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    const Bounds viewBounds = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = (viewBounds.max[axis] - viewBounds.min[axis]) - (b.max[axis] - b.min[axis]);
        if (excess > 0.f) {
            // With a view of 0..100, content at 40..100 and a pivot of 1, the excess of 40 all
            // goes below and the box becomes 0..100, so content resting at the top counts as in
            // place.
            b.min[axis] -= excess * c.pivot[axis];
            b.max[axis] += excess * (1.f - c.pivot[axis]);
        }
    }
    return b;
}

// The correction that brings the content back to the edge after a move by `delta`. For a view of
// 0..100, content at 20..320 gives -20 and content at -230..70 gives +30. Disabled axes and
// unrestricted movement give 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.f);
    if (movementType == ScrollMovement::Unrestricted || !Content() || !Viewport()) return offset;
    const Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    b.min += delta;
    b.max += delta;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        if (b.min[axis] > view.min[axis])
            offset[axis] = view.min[axis] - b.min[axis];
        else if (b.max[axis] < view.max[axis])
            offset[axis] = view.max[axis] - b.max[axis];
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* cont = Content();
    if (!cont) return;
    if (!horizontal) position.x = cont->anchoredPosition.x;
    if (!vertical) position.y = cont->anchoredPosition.y;
    // An unchanged position emits nothing, so listeners hear only real moves.
    if (position == cont->anchoredPosition) return;
    cont->anchoredPosition = position;
    onValueChanged.Emit(NormalizedPosition());
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds b = ContentBounds();
    glm::vec2 n(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        // Content of 300 in a view of 100 hides 200; with its lower edge 50 below the view's, the
        // result is 50 / 200 = 0.25. With nothing hidden the result is 0, and past an edge it
        // leaves 0..1.
        const float hidden = (b.max[axis] - b.min[axis]) - (view.max[axis] - view.min[axis]);
        n[axis] = hidden > 0.001f ? (view.min[axis] - b.min[axis]) / hidden : 0.f;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* cont = Content();
    if (!cont) return;
    const Bounds view = ViewBounds();
    const Bounds b = ContentBounds();
    glm::vec2 target = cont->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (b.max[axis] - b.min[axis]) - (view.max[axis] - view.min[axis]);
        // The inverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's lower
        // edge 50 below the view's.
        const float wantedMin = view.min[axis] - position[axis] * std::max(hidden, 0.f);
        target[axis] += wantedMin - b.min[axis];
    }
    // Without this, the next LateUpdate would glide on from the new position.
    StopMovement();
    SetContentPosition(target);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* view = Viewport();
    RectTransform* cont = Content();
    if (!view || !cont) return;
    mDragging = true;
    mVelocity = glm::vec2(0.f);
    // From the press, so the content stays under the finger once the drag
    // threshold is passed.
    mPointerStart = view->ScreenToLocal(e.pressPosition);
    mContentStart = cont->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = Viewport();
    RectTransform* cont = Content();
    if (!mDragging || !view || !cont) return;
    const glm::vec2 delta = view->ScreenToLocal(e.position) - mPointerStart;
    // Counted from the start of the drag, not from the last event, so the rubber effect below is
    // applied to the full pull and does not build up from event to event.
    glm::vec2 position = mContentStart + delta;
    if (!horizontal) position.x = cont->anchoredPosition.x;
    if (!vertical) position.y = cont->anchoredPosition.y;
    // CalculateOffset measures from where the content is now, hence the difference. Adding the
    // result puts the content exactly on the edge, and the elastic case then gives back a softened
    // part of the pull.
    const glm::vec2 offset = CalculateOffset(position - cont->anchoredPosition);
    position += offset;
    if (movementType == ScrollMovement::Elastic) {
        const Bounds viewBounds = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.f)
                position[axis] -= RubberDelta(offset[axis], viewBounds.max[axis] - viewBounds.min[axis]);
    }
    SetContentPosition(position);
}

// The velocity is kept, and LateUpdate glides on with it.
void ScrollRect::OnEndDrag(const PointerEventData&) {
    mDragging = false;
}

void ScrollRect::LateUpdate(float) {
    RectTransform* cont = Content();
    if (!cont || !Viewport()) return;
    // Real time: scrolling stays smooth while the game's time is scaled.
    const float dt = GetEngine().Time().unscaledDeltaTime;
    // The drag speed below is divided by dt.
    if (dt <= 0.f) return;
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.f));
    if (!mDragging && (offset != glm::vec2(0.f) || mVelocity != glm::vec2(0.f))) {
        glm::vec2 position = cont->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == ScrollMovement::Elastic && offset[axis] != 0.f) {
                float speed = mVelocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                // Speeds under one unit per second count as rest, so the motion ends instead of
                // creeping on.
                if (std::abs(speed) < 1.f) speed = 0.f;
                mVelocity[axis] = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 drops to 135 after one second, however many frames that took.
                mVelocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(mVelocity[axis]) < 1.f) mVelocity[axis] = 0.f;
                position[axis] += mVelocity[axis] * dt;
            } else {
                mVelocity[axis] = 0.f;
            }
        }
        if (movementType == ScrollMovement::Clamped)
            position += CalculateOffset(position - cont->anchoredPosition);
        SetContentPosition(position);
    }
    if (mDragging && inertia && mHavePrev) {
        // Blends in the latest speed, by about a sixth at 60 frames per second and fully from 0.1
        // s up. A finger held still feeds in zeros, so letting go after a pause hardly glides.
        const glm::vec2 fresh = (cont->anchoredPosition - mPrevPosition) / dt;
        mVelocity = glm::mix(mVelocity, fresh, std::min(dt * 10.f, 1.f));
    }
    // Stored last and also outside drags, so the first frame of a drag compares with the frame
    // just before it.
    mPrevPosition = cont->anchoredPosition;
    mHavePrev = true;
}

}  // namespace platform
