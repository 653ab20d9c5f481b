/*
 * Wires three named buttons of the dialog either to closing it or to saving and then quitting; a
 * name that finds no button is passed on as null and stays unwired.
 */
#include "flow/QuitDialog.h"

#include "foundation/save/StorageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace carline {

namespace {

platform::Button* ButtonAt(platform::GameObject& root, const char* name) {
    platform::GameObject* node = root.FindDeep(name);
    return node ? node->GetComponent<platform::Button>() : nullptr;
}

}  // namespace

void QuitDialog::OnAwake() {
    // Handlers hold a Ref instead of a bare pointer and ask it again on each click, acting only if
    // it still yields the dialog.
    platform::Ref<QuitDialog> me(this);
    auto close = [me] {
        if (QuitDialog* d = me.Get()) d->RemoveUI();
    };
    platform::GameObject& root = GetGameObject();
    AddClickListener(ButtonAt(root, "BtnClose"), close);
    AddClickListener(ButtonAt(root, "BtnStay"), close);
    AddClickListener(ButtonAt(root, "BtnQuit"), [me] {
        if (QuitDialog* d = me.Get()) d->OnClickQuit();
    });
}

void QuitDialog::OnClickQuit() {
    StorageManager::Instance().SaveAll();
    GetEngine().RequestQuit();
}

}  // namespace carline
