/*
 * Passes a contact to the UCar that made it, which handles the push itself; contacts off the layer
 * "Car" or without a UCar are ignored.
 */
#include "gameplay/map/BoxObstacle.h"

#include "gameplay/car/UCar.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

namespace carline {

void BoxObstacle::OnCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject) return;
    const auto car = GetEngine().Layers().Find("Car");
    if (!car || collision.gameObject->Layer() != *car) return;
    if (auto* ucar = collision.gameObject->GetComponent<UCar>()) ucar->AddCollisionForce(collision);
}

}  // namespace carline
