#pragma once

#include <vector>

#include "gameplay/map/MapBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carline {

class PointStart;
class PointEnd;
class BoxObstacle;
class LiftObstacle;
class ContainerObstacle;
class Currency;

// The root of a level's map: lists everything on it that the game logic
// touches. End point i is the target of the car created at start point i.
class UMap : public platform::Component {
  public:
    // Obstacles and pick-ups back to their start state (boxes, lifts,
    // containers, pick-ups, each in list order); points are not touched.
    void Init();

    // Entries whose objects are gone are skipped.
    std::vector<carline::PointStart*> PointStarts() const;
    std::vector<carline::PointEnd*> PointEnds() const;
    std::vector<carline::BoxObstacle*> BoxObstacle() const;
    std::vector<carline::LiftObstacle*> LiftObstacle() const;
    std::vector<carline::ContainerObstacle*> ContainerObstacle() const;
    std::vector<carline::Currency*> Currencys() const;
    // What the camera frames, kept from the map data it was built from.
    const MapBounds& Bounds() const { return mBounds; }

    // Authoring (the map builder).
    void AddPointStart(carline::PointStart* p);
    void AddPointEnd(carline::PointEnd* p);
    void AddBoxObstacle(carline::BoxObstacle* b);
    void AddLiftObstacle(carline::LiftObstacle* l);
    void AddContainerObstacle(carline::ContainerObstacle* c);
    void AddCurrency(carline::Currency* c);
    void SetBounds(const MapBounds& bounds) { mBounds = bounds; }

  private:
    std::vector<platform::Ref<carline::PointStart>> mPointStarts;
    std::vector<platform::Ref<carline::PointEnd>> mPointEnds;
    std::vector<platform::Ref<carline::BoxObstacle>> mBoxObstacles;
    std::vector<platform::Ref<carline::LiftObstacle>> mLiftObstacles;
    std::vector<platform::Ref<carline::ContainerObstacle>> mContainerObstacle;
    std::vector<platform::Ref<carline::Currency>> mCurrencys;
    MapBounds mBounds;
};

}  // namespace carline
