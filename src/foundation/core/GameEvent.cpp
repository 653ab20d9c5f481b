/*
 * Keeps the engine's log out of the bus template's header: refused subscriptions become error
 * lines here.
 */
#include "foundation/core/GameEvent.h"

#include "foundation/core/GameContext.h"
#include "platform/core/Engine.h"

namespace carline::event_detail {

void LogProblem(std::string_view text) {
    if (auto* engine = GameContext::TryEngine()) engine->GetLog().Error(text);
}

}  // namespace carline::event_detail
