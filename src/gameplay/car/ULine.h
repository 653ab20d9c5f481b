#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/support/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class LineRenderer;
}

namespace carline {

class CarContext;

class UCar;

// A car's path: the points the player drew, shown by the line renderer on
// the same object, whose point list is the path itself. Every new segment is
// charged to the fuel tank and a clear refunds what this line was charged.
// Guide lines use the same component without an owner car.
class ULine : public platform::Component {
  public:
    // Height at which points of a line of this colour are stored.
    static float DrawHeight(EColorType color);

    void Init(CarContext& context, UCar* owner, EColorType eColorType, const std::string& name);
    // Destroys the line's object.
    void Destroy();

    void Lock() { mLocking = true; }
    bool IsLock() const { return mLocking; }

    void StartDraw(const glm::vec3& pos);
    // As StartDraw, and the draw marker follows the point.
    void Draw(const glm::vec3& pos);
    // A line of at most one point is no path: it is cleared.
    void EndDraw();
    // Unlocks and empties the line (white and black lines keep their given
    // points) and refunds the fuel it was charged.
    void ClearDraw();

    platform::LineRenderer* LineRenderer() const { return mLineRenderer.Get(); }
    UCar* Owner() const { return mOwner.Get(); }
    EColorType ColorType() const { return mColorType; }
    float Length() const { return mLength; }

    // The path, read from and written to the line renderer.
    int PointCount() const;
    glm::vec3 Point(int index) const;
    std::vector<glm::vec3> Points() const;
    // Replaces the points without charging fuel (guide paths, fixed routes).
    void SetPoints(const std::vector<glm::vec3>& points);

    void Awake() override;

  private:
    void AddPoint(const glm::vec3& pos);
    platform::LineRenderer* Renderer();

    platform::Ref<platform::LineRenderer> mLineRenderer;
    CarContext* mContext = nullptr;
    platform::Ref<UCar> mOwner;
    EColorType mColorType = EColorType::ect_null;
    bool mLocking = false;
    float mLength = 0.f;
};

}  // namespace carline
