#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace carline {

// Items that were just credited fly as a few pictures from where they were
// won to the counter that shows them. The store holds the new count at
// once; what is still in the air is kept aside here, so a counter that
// subtracts InFlight() shows the old number until the pieces land and then
// steps up with each one. Pieces are pooled effects (EffectManager) marked
// with FlyItemCpt, and follow a curve that dips below the straight line.
class ItemFlight {
  public:
    static constexpr const char* kCoinAsset = "FlyGold";
    // How far below the straight line the curve's handles sit.
    static constexpr float kDip = 100.f;

    struct Request {
        int itemID = 1001;  // ItemID::Gold
        // What all pieces carry together; shared out, the first pieces
        // taking the remainder.
        int amount = 0;
        int pieces = 4;
        // Interface node the pieces move in (above both ends).
        platform::GameObject* layer = nullptr;
        platform::GameObject* from = nullptr;
        platform::GameObject* to = nullptr;
        std::string asset = kCoinAsset;
        // Flight of piece i: firstSeconds + i * stepSeconds.
        float firstSeconds = 1.f;
        float stepSeconds = 0.2f;
        // After each landing, with what that piece carried.
        std::function<void(int)> onLand;
        // After the last landing.
        std::function<void()> onDone;
        // A Hold this flight takes over (0: none).
        int hold = 0;
    };

    // Starts the pieces and returns how many fly. With nothing to carry or
    // no place to fly, none fly; onLand then gets the whole amount at once
    // and onDone runs, so a counter is never left behind.
    static int Fly(const Request& request);

    // Keeps `amount` of the item aside for pieces that start a little later
    // (a chest credits at once, its coins fly once they are shown). The hold
    // ends with Release, with the flight that takes it over, or with `owner`.
    static int Hold(int itemID, int amount, platform::GameObject& owner);
    // Ends a hold; counters are told unless `announce` is false.
    static void Release(int hold, bool announce = true);

    // What of the item is still in the air or held for it.
    static int InFlight(int itemID);
    // Pieces in the air, of any item.
    static int PiecesInFlight();
    // The shares of `amount` over `pieces` pieces, in landing order.
    static std::vector<int> Shares(int amount, int pieces);
    // The point of the curve from p to t at k (0..1).
    static glm::vec2 CurvePoint(glm::vec2 p, glm::vec2 t, float k);

    static void ResetForTests();

  private:
    struct Piece {
        int id = 0;
        int itemID = 0;
        int share = 0;
        platform::Ref<platform::GameObject> object;
        bool held = false;
    };
    static void Land(int id);
    // Drops what went with its object; true when anything went.
    static bool Prune();
    // Once pieces exist, checks every frame for ones that went without
    // landing, so counters show their share at once.
    static void Watch();

    static inline std::vector<Piece> sPieces;
    static inline int sNextId = 0;
    static inline int sWatch = 0;
};

}  // namespace carline
