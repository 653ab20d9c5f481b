/*
 * Builds a line's path point by point and keeps account of the fuel it used. StartDraw and Draw
 * both go through AddPoint, which puts the point at the colour's height, appends it to the
 * renderer's list and reports the new segment's length through LevelEvents. mLength collects the
 * reported lengths, and ClearDraw sends that sum back as one event. Init must run before drawing,
 * since it supplies the context, owner and colour the other methods read.
 */
#include "gameplay/car/ULine.h"

#include "gameplay/car/UCar.h"
#include "gameplay/level/CarContext.h"
#include "gameplay/level/LevelEvents.h"
#include "gameplay/support/GameGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace carline {

float ULine::DrawHeight(EColorType color) {
    // Each colour draws at its own height so crossing paths stay readable.
    float offset = 0.f;
    switch (color) {
        case EColorType::ect_red:
            offset = 0.8f;
            break;
        case EColorType::ect_yellow:
            offset = 0.4f;
            break;
        case EColorType::ect_blue:
            offset = 0.6f;
            break;
        case EColorType::ect_green:
            offset = 0.2f;
            break;
        case EColorType::ect_black:
            offset = -0.2f;
            break;
        default:
            break;
    }
    // Colours without a case above stay at the base height. Paths at different heights never share
    // a point, even where they cross on the map.
    return GameGlobal::LineHeight + offset;
}

void ULine::Awake() {
    Renderer();
}

platform::LineRenderer* ULine::Renderer() {
    if (auto* r = mLineRenderer.Get()) return r;
    auto* r = GetGameObject().GetComponent<platform::LineRenderer>();
    // A line object without a renderer still needs somewhere to keep its path.
    if (!r) r = &GetGameObject().AddComponent<platform::LineRenderer>();
    // Kept so that the const readers, which cannot add a renderer, find it; until then they report
    // an empty path.
    mLineRenderer = r;
    return r;
}

void ULine::Init(CarContext& context, UCar* owner, EColorType eColorType, const std::string& name) {
    mContext = &context;
    mOwner = owner;
    mColorType = eColorType;
    mLocking = false;
    GetGameObject().SetName(name + "_Line");
    auto* r = Renderer();
    r->SetWidth(1.f, 1.f);
    r->SetPositionCount(0);
    mLength = 0.f;
}

void ULine::Destroy() {
    platform::Engine::Destroy(GetGameObject());
}

int ULine::PointCount() const {
    auto* r = mLineRenderer.Get();
    return r ? r->PositionCount() : 0;
}

glm::vec3 ULine::Point(int index) const {
    auto* r = mLineRenderer.Get();
    return r ? r->GetPosition(index) : glm::vec3(0.f);
}

std::vector<glm::vec3> ULine::Points() const {
    auto* r = mLineRenderer.Get();
    return r ? r->Positions() : std::vector<glm::vec3>{};
}

void ULine::SetPoints(const std::vector<glm::vec3>& points) {
    Renderer()->SetPositions(points);
}

void ULine::AddPoint(const glm::vec3& pos) {
    // The owner's colour wins; mColorType serves lines that have no owner.
    EColorType color = Owner() ? Owner()->ColorType() : mColorType;
    auto* r = Renderer();
    std::vector<glm::vec3> points = r->Positions();
    points.emplace_back(pos.x, DrawHeight(color), pos.z);
    r->SetPositions(points);
    // The first point makes no segment, so it costs nothing.
    if (points.size() < 2) return;
    // Segments drawn on unlimited fuel stay out of mLength, so a later clear does not refund them.
    if (mContext && mContext->FuelInfinite()) return;
    float s = glm::distance(points[points.size() - 2], points.back());
    // Counted before the event goes out, so a listener that clears the line gets this segment
    // refunded too. A step of 3 in x and 4 in z adds 5, as both points share one height.
    mLength += s;
    LevelEvents::Instance().NotifyEvent(ELevelEvent::LineDrawn, s);
}

void ULine::StartDraw(const glm::vec3& pos) {
    if (mLocking) return;
    AddPoint(pos);
}

void ULine::Draw(const glm::vec3& pos) {
    if (mLocking) return;
    AddPoint(pos);
    LevelEvents::Instance().NotifyEvent(ELevelEvent::LineDrawnAt, pos,
                                        Owner() ? Owner()->ColorType() : mColorType);
}

void ULine::EndDraw() {
    // A single tap leaves one point, which no car could follow.
    if (PointCount() <= 1) ClearDraw();
}

void ULine::ClearDraw() {
    mLocking = false;
    // White and black lines are the level's given routes: they keep their
    // points while the operation check is on.
    EColorType color = Owner() ? Owner()->ColorType() : mColorType;
    bool clearPoints = !(mContext && mContext->OperationChecked()) || IsColorCar(color) ||
                       color == EColorType::ect_excavator;
    if (clearPoints) Renderer()->SetPositionCount(0);
    if (mLength > 0.f) LevelEvents::Instance().NotifyEvent(ELevelEvent::LineReturned, mLength);
    // Zeroed after the refund, so clearing twice pays back once.
    mLength = 0.f;
}

}  // namespace carline
