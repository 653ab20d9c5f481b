/*
 * Runs one selectable tile: it looks up its background, icon and button once, then redraws them
 * from the state its dialog hands in. Init stores the dialog's callback, and a tap on the button
 * passes this tile to it. SetType swaps the sprites and decides whether the button shows, while
 * SetHighlight only tints the background, so neither undoes the other.
 */
#include "economy/GItemCar.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace carline {
namespace {

constexpr glm::vec4 kHighlight{0.97f, 0.48f, 0.f, 1.f};
constexpr glm::vec4 kWhite{1.f};

}  // namespace

const char* GItemCarTypeName(EGItemCarType type) {
    switch (type) {
        case EGItemCarType::e_gict_lock:
            return "e_gict_lock";
        case EGItemCarType::e_gict_unlock:
            return "e_gict_unlock";
        case EGItemCarType::e_gict_sel:
            return "e_gict_sel";
        case EGItemCarType::e_gict_null:
            break;
    }
    return "e_gict_null";
}

void GItemCar::OnAwake() {
    Bind();
}

void GItemCar::Bind() {
    // OnAwake and Init both come here, in either order. Without this guard the second call would
    // add a second click listener.
    if (mBound) return;
    mBound = true;
    platform::GameObject& self = GetGameObject();
    if (auto* o = self.Find(imgBG))
        mImgBG = platform::Ref<platform::UiImage>(o->GetComponent<platform::UiImage>());
    if (auto* o = self.Find(imgIcon))
        mImgIcon = platform::Ref<platform::UiImage>(o->GetComponent<platform::UiImage>());
    if (auto* o = self.Find(btnClick))
        mBtnClick = platform::Ref<platform::Button>(o->GetComponent<platform::Button>());
    // The listener tests the Ref at each tap, and mOwner too, which is empty until Init has run.
    platform::Ref<GItemCar> me(this);
    AddClickListener(mBtnClick.Get(), [me] {
        GItemCar* tile = me.Get();
        if (tile && tile->mOwner) tile->mOwner(*tile);
    });
}

void GItemCar::Init(int id, std::function<void(GItemCar&)> owner) {
    // The dialog may set its tiles up before their own Awake has run.
    Bind();
    mID = id;
    mOwner = std::move(owner);
}

void GItemCar::SetType(EGItemCarType type, const std::string& icon) {
    mType = type;
    GetGameObject().SetActive(type != EGItemCarType::e_gict_null);
    // A hidden tile keeps its old sprites; the next call with another type sets both again.
    if (type == EGItemCarType::e_gict_null) return;
    platform::UiImage* bg = mImgBG.Get();
    platform::UiImage* pic = mImgIcon.Get();
    if (bg) bg->SetSprite(type == EGItemCarType::e_gict_sel ? spBG_Sel : spBG_NoSel);
    // A locked tile shows the lock sprite and ignores the icon passed in.
    if (pic) pic->SetSprite(type == EGItemCarType::e_gict_lock ? spIcon_Lock : icon);
    // An owned tile not worn yet is chosen by a tap; a locked one says how to get it.
    if (platform::Button* button = mBtnClick.Get())
        button->GetGameObject().SetActive(type == EGItemCarType::e_gict_unlock ||
                                          type == EGItemCarType::e_gict_lock);
}

void GItemCar::SetHighlight(bool lit) {
    mLit = lit;
    if (platform::UiImage* bg = mImgBG.Get()) bg->color = lit ? kHighlight : kWhite;
}

// Null until Bind has found a button.
platform::GameObject* GItemCar::Button() const {
    platform::Button* button = mBtnClick.Get();
    return button ? &button->GetGameObject() : nullptr;
}

}  // namespace carline
