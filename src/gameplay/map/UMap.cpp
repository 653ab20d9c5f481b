/*
 * Holds references to a map's points, obstacles and pick-ups and resets those that have a start
 * state. The Add methods append in call order, the getters turn the references into plain pointers
 * through Alive, and Init walks those lists.
 */
#include "gameplay/map/UMap.h"

#include "gameplay/map/BoxObstacle.h"
#include "gameplay/map/ContainerObstacle.h"
#include "gameplay/map/Currency.h"
#include "gameplay/map/LiftObstacle.h"
#include "gameplay/map/PointEnd.h"
#include "gameplay/map/PointStart.h"

namespace carline {

namespace {

// Keeps the stored order but closes gaps: if entry 1 of three is gone, entry 2 comes back at index
// 1. An index therefore matches the stored one only while every object is alive.
template <class T>
std::vector<T*> Alive(const std::vector<platform::Ref<T>>& refs) {
    std::vector<T*> out;
    out.reserve(refs.size());
    for (const auto& r : refs)
        if (T* p = r.Get()) out.push_back(p);
    return out;
}

}  // namespace

void UMap::Init() {
    for (auto* b : BoxObstacle())
        b->Init();
    for (auto* l : LiftObstacle())
        l->Init();
    for (auto* c : ContainerObstacle())
        c->Init();
    for (auto* c : Currencys())
        c->Init();
}

std::vector<PointStart*> UMap::PointStarts() const {
    return Alive(mPointStarts);
}
std::vector<PointEnd*> UMap::PointEnds() const {
    return Alive(mPointEnds);
}
// The return type is read outside the class scope, so BoxObstacle still means the class here. In
// the parameter lists below it would mean this getter, hence the carline:: there.
std::vector<BoxObstacle*> UMap::BoxObstacle() const {
    return Alive(mBoxObstacles);
}
std::vector<LiftObstacle*> UMap::LiftObstacle() const {
    return Alive(mLiftObstacles);
}
std::vector<ContainerObstacle*> UMap::ContainerObstacle() const {
    return Alive(mContainerObstacle);
}
std::vector<Currency*> UMap::Currencys() const {
    return Alive(mCurrencys);
}

void UMap::AddPointStart(carline::PointStart* p) {
    mPointStarts.emplace_back(p);
}
void UMap::AddPointEnd(carline::PointEnd* p) {
    mPointEnds.emplace_back(p);
}
void UMap::AddBoxObstacle(carline::BoxObstacle* b) {
    mBoxObstacles.emplace_back(b);
}
void UMap::AddLiftObstacle(carline::LiftObstacle* l) {
    mLiftObstacles.emplace_back(l);
}
void UMap::AddContainerObstacle(carline::ContainerObstacle* c) {
    mContainerObstacle.emplace_back(c);
}
void UMap::AddCurrency(carline::Currency* c) {
    mCurrencys.emplace_back(c);
}

}  // namespace carline
