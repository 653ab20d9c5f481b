/*
 * Splits an amount of an item into pieces that fly along a curve, and records in sPieces what is
 * still under way so that counters can leave it out. Hold reserves an amount before its flight,
 * Fly swaps that entry for one per piece, and Land, Release or Prune removes entries.
 * EffectManager supplies the objects, TweenSystem moves them, and RefreshItem events tell
 * listeners to read the amounts again.
 */
#include "ui_toolkit/ItemFlight.h"

#include <algorithm>
#include <memory>

#include "foundation/core/FrameUpdates.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameEvent.h"
#include "foundation/core/SingletonRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui_toolkit/EffectManager.h"
#include "ui_toolkit/FlyItemCpt.h"

namespace carline {

// A fresh game has nothing in the air.
const ResetHook kItemFlightReset{&ItemFlight::ResetForTests};

namespace {

// Seconds an arrived piece stays counted by the effect player after its
// flight, so it is hidden by its landing rather than cut off mid-air.
constexpr float kLandingMargin = 0.1f;

platform::RectTransform* RectOf(platform::GameObject* object) {
    return object ? object->GetComponent<platform::RectTransform>() : nullptr;
}

// A node's pivot in `layer`'s space, measured as a child anchored at the
// layer's centre is placed.
glm::vec2 InLayer(const platform::RectTransform& layer, const platform::RectTransform& node) {
    const glm::vec2 local = layer.ScreenToLocal(node.LocalToScreen(glm::vec2(0.f)));
    // Moves the origin from the layer's pivot to its centre. With pivot (0, 0) and size 1000 by
    // 600, the local point (500, 300) becomes (0, 0).
    return local - (glm::vec2(0.5f) - layer.pivot) * layer.Size();
}

}  // namespace

// Zeroing sWatch makes the next Hold or Fly register the frame check anew.
void ItemFlight::ResetForTests() {
    sPieces.clear();
    sNextId = 0;
    sWatch = 0;
}

// Registers the per-frame check once; a non-zero sWatch means it is already there. It announces a
// refresh only when Prune removed something.
void ItemFlight::Watch() {
    if (sWatch != 0) return;
    sWatch = FrameUpdates::RegisterUpdate([] {
        if (!sPieces.empty() && Prune()) GameEvent::Instance().NotifyEvent(GameEventName::RefreshItem);
    });
}

std::vector<int> ItemFlight::Shares(int amount, int pieces) {
    std::vector<int> shares;
    if (amount <= 0 || pieces <= 0) return shares;
    // No piece may carry zero: 3 items asked for in 5 pieces fly as 3 pieces of 1.
    pieces = std::min(pieces, amount);
    // The remainder goes one each to the first pieces: 10 in 4 pieces gives each = 2 and extra =
    // 2, so 3, 3, 2, 2.
    const int each = amount / pieces;
    const int extra = amount % pieces;
    for (int i = 0; i < pieces; ++i)
        shares.push_back(each + (i < extra ? 1 : 0));
    return shares;
}

// A cubic Bezier curve that is at p for k = 0 and at t for k = 1. Its inner control points lie
// kDip below the start, and kDip below the target at half the horizontal way; at k = 0.5 the four
// points weigh 1/8, 3/8, 3/8 and 1/8.
glm::vec2 ItemFlight::CurvePoint(glm::vec2 p, glm::vec2 t, float k) {
    const glm::vec2 c1{p.x, p.y - kDip};
    const glm::vec2 c2{(p.x + t.x) * 0.5f, t.y - kDip};
    const float u = 1.f - k;
    return u * u * u * p + 3.f * u * u * k * c1 + 3.f * u * k * k * c2 + k * k * k * t;
}

// The returned id is for Release or for a request's hold. Ids start at 1, so 0 can mean that
// nothing is held. If the owner is destroyed first, Prune drops the hold.
int ItemFlight::Hold(int itemID, int amount, platform::GameObject& owner) {
    if (amount <= 0) return 0;
    Watch();
    const int id = ++sNextId;
    sPieces.push_back({id, itemID, amount, platform::Ref<platform::GameObject>(&owner), true});
    return id;
}

void ItemFlight::Release(int hold, bool announce) {
    if (hold == 0) return;
    const size_t before = sPieces.size();
    std::erase_if(sPieces, [hold](const Piece& piece) { return piece.id == hold; });
    // No event when the id wasn't found, for instance because Prune had already removed the hold.
    if (announce && sPieces.size() != before) GameEvent::Instance().NotifyEvent(GameEventName::RefreshItem);
}

int ItemFlight::Fly(const Request& request) {
    // The pieces take over the hold in this same call: no counter sees a gap.
    Release(request.hold, false);
    const std::vector<int> shares = Shares(request.amount, request.pieces);
    platform::RectTransform* layer = RectOf(request.layer);
    platform::RectTransform* from = RectOf(request.from);
    platform::RectTransform* to = RectOf(request.to);
    // With no flight possible the whole amount lands at once, so callers get their callbacks
    // either way. These run before Fly returns.
    if (shares.empty() || !layer || !from || !to) {
        if (request.onLand && request.amount > 0) request.onLand(request.amount);
        if (request.onDone) request.onDone();
        return 0;
    }
    const glm::vec2 p = InLayer(*layer, *from);
    const glm::vec2 t = InLayer(*layer, *to);
    Watch();
    platform::Engine& engine = GameContext::Engine();
    platform::TweenSystem& tweens = platform::TweenSystem::Ensure(engine);
    EffectManager& effects = EffectManager::Instance();
    // Counts down the pieces; the last landing (or a piece that never
    // starts) finishes the request.
    auto left = std::make_shared<int>(int(shares.size()));
    // Each piece keeps its own copy of this function, so the count sits behind a shared pointer
    // that all the copies lower.
    auto finish = [left, onDone = request.onDone] {
        if (--*left == 0 && onDone) onDone();
    };
    int started = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        const int share = shares[i];
        // All pieces set off together and differ in flight time: with 0.5 first and 0.1 per step,
        // the third lands after 0.7 seconds.
        const float seconds = request.firstSeconds + request.stepSeconds * float(i);
        platform::Transform* placed = effects.ShowEffect(
            request.asset, seconds + kLandingMargin, request.layer->GetTransform().Position(), request.layer);
        platform::RectTransform* rect = placed ? RectOf(&placed->Owner()) : nullptr;
        // The share still has to arrive when its picture can't be shown, and the countdown must
        // still reach zero.
        if (!rect) {
            if (request.onLand) request.onLand(share);
            finish();
            continue;
        }
        platform::GameObject& object = placed->Owner();
        if (!object.GetComponent<FlyItemCpt>()) object.AddComponent<FlyItemCpt>();
        placed->SetLocalPosition(glm::vec3(0.f));
        placed->SetLocalScale(glm::vec3(1.f));
        // p and t are measured from the layer's centre, so they fit only an object anchored there.
        rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
        rect->anchoredPosition = p;
        const int id = ++sNextId;
        sPieces.push_back({id, request.itemID, share, platform::Ref<platform::GameObject>(&object), false});
        // Looked up again on every step, because the object may be destroyed during the flight.
        platform::Ref<platform::RectTransform> mover(rect);
        tweens
            .DoFloat(0.f, 1.f, seconds,
                     [mover, p, t](float k) {
                         if (platform::RectTransform* r = mover.Get())
                             r->anchoredPosition = CurvePoint(p, t, k);
                     })
            .SetEase(platform::Ease::Linear)
            .SetTarget(object)
            .OnComplete([id, share, onLand = request.onLand, finish] {
                // The entry goes first, so that onLand and the refresh listeners already find this
                // share out of the air.
                Land(id);
                if (onLand) onLand(share);
                GameEvent::Instance().NotifyEvent(GameEventName::RefreshItem);
                finish();
            });
        ++started;
    }
    // The items were credited just before: counters that already show them
    // go back to what is not in the air.
    if (started > 0) GameEvent::Instance().NotifyEvent(GameEventName::RefreshItem);
    return started;
}

// Does nothing if Prune has already removed the piece. The object is only hidden; EffectManager
// retires it when its time runs out.
void ItemFlight::Land(int id) {
    auto it =
        std::find_if(sPieces.begin(), sPieces.end(), [id](const Piece& piece) { return piece.id == id; });
    if (it == sPieces.end()) return;
    if (platform::GameObject* object = it->object.Get()) object->SetActive(false);
    sPieces.erase(it);
}

// A piece whose object went (its layer closed) carries nothing any more:
// its share shows at once.
bool ItemFlight::Prune() {
    return std::erase_if(sPieces, [](const Piece& piece) {
               const platform::GameObject* object = piece.object.Get();
               return !object || object->IsDestroyed();
           }) > 0;
}

// Adds up flying pieces and holds alike: pieces of 3 and 2 plus a hold of 5 give 10.
int ItemFlight::InFlight(int itemID) {
    Prune();
    int amount = 0;
    for (const Piece& piece : sPieces)
        if (piece.itemID == itemID) amount += piece.share;
    return amount;
}

int ItemFlight::PiecesInFlight() {
    Prune();
    // Holds count towards the amount in InFlight but have no picture, so they are left out here.
    return int(std::count_if(sPieces.begin(), sPieces.end(), [](const Piece& piece) { return !piece.held; }));
}

}  // namespace carline
