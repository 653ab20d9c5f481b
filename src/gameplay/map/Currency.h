#pragma once

#include <glm/glm.hpp>

#include "gameplay/support/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonBind.h"

namespace platform {
class GameObject;
}

namespace carline {

// A coin or key lying on the road. All visible pick-ups spin in step (they
// share GameGlobal::CoinRotQuaEuler); any object on the layer "Car" that
// enters the trigger collects it for the current attempt.
class Currency : public platform::Component {
  public:
    // Shows a collected pick-up again, in step with the others' spin.
    void Init();

    ECurrencyType Type() const { return mType; }
    const glm::vec3& InitQuaEuler() const { return mInitQuaEuler; }
    platform::GameObject* FxObj() const;

    // Authoring (the map builder).
    void SetType(ECurrencyType t) { mType = t; }
    void SetInitQuaEuler(const glm::vec3& e) { mInitQuaEuler = e; }

    void Awake() override;
    void Update(float dt) override;
    void OnTriggerEnter(platform::Collider& other) override;

    CL_JSON_FIELDS_FRIEND(Currency, mType, mInitQuaEuler)

    static constexpr const char* kKeyGlowResource = "Effect/Prefabs_3d/3D_11_light_Gold";

  private:
    ECurrencyType mType = ECurrencyType::ect_coin;
    glm::vec3 mInitQuaEuler{0.f};
    platform::Ref<platform::GameObject> mFxObj;
};

}  // namespace carline
