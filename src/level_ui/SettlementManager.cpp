/*
 * Opens the victory dialog on the top layer, fills it with the result and the three button
 * actions, and keeps a reference that GetVictoryDialog uses to refuse a second one while the first
 * is open.
 */
#include "level_ui/SettlementManager.h"

#include "foundation/core/GameContext.h"
#include "foundation/core/ScreenLayers.h"
#include "level_ui/VictoryDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace carline {

void SettlementManager::Victory(int level, int score, int coin, const std::string& gas, int grade,
                                ETRecordBreaking rBreaking, Action continueAction, Action returnHomeAction,
                                Action againAction) {
    // A repeated call is dropped together with its actions; the open dialog keeps those it was
    // given first.
    if (GetVictoryDialog()) return;
    platform::GameObject* node = ScreenLayers::AddTopNode(kVictoryDialog);
    VictoryDialog* dialog = node ? node->GetComponentInChildren<VictoryDialog>(true) : nullptr;
    if (!dialog) {
        GameContext::Engine().GetLog().Errorf("victory: the layout {} has no VictoryDialog", kVictoryDialog);
        if (node) platform::Engine::Destroy(*node);
        return;
    }
    dialog->InitShow("Level " + std::to_string(level), std::to_string(score), std::to_string(coin), gas,
                     grade, rBreaking);
    dialog->SetBtnAction(std::move(continueAction), std::move(returnHomeAction), std::move(againAction));
    // Stored last, so a failed layout leaves no open dialog behind and a later call can try again.
    mVictoryDialog = platform::Ref<VictoryDialog>(dialog);
}

void SettlementManager::ClearVictory() {
    // This forgets the dialog without closing or destroying it; Victory may then open another.
    mVictoryDialog = {};
}

VictoryDialog* SettlementManager::GetVictoryDialog() const {
    VictoryDialog* dialog = mVictoryDialog.Get();
    // A dialog on its way out (closed this frame) is no longer open.
    return dialog && !dialog->IsClosed() ? dialog : nullptr;
}

}  // namespace carline
