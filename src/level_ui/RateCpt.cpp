/*
 * Runs the star rating dialog: it wires the buttons, lights the stars up to the tapped one and
 * acts on the confirmation. Lit and chosen stars are separate: OnAwake lights three but leaves
 * selectStarCount at 0 until a star is tapped. The close, later and confirm buttons all end in
 * Close, which destroys the dialog once.
 */
#include "level_ui/RateCpt.h"

#include "foundation/core/ScreenLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/WebPageSettings.h"

namespace carline {

namespace {

platform::Ref<platform::Button> FindButton(platform::GameObject& root, const char* name) {
    platform::GameObject* node = root.FindDeep(name);
    return platform::Ref<platform::Button>(node ? node->GetComponent<platform::Button>() : nullptr);
}

// A star's first child is its lit picture.
platform::GameObject* LitImage(const platform::Ref<platform::Button>& star) {
    const platform::Button* b = star.Get();
    return b ? b->GetGameObject().Child(0) : nullptr;
}

}  // namespace

void RateCpt::OnAwake() {
    platform::GameObject& root = GetGameObject();
    buttonClose = FindButton(root, kBtnClose);
    buttonConfirm = FindButton(root, kBtnConfirm);
    buttonLater = FindButton(root, kBtnLater);
    // Children without a button are skipped, and the position in this list becomes the index that
    // OnClickStar receives.
    if (platform::GameObject* stars = root.FindDeep(kStars))
        for (const auto& child : stars->Children())
            if (auto* button = child->GetComponent<platform::Button>()) listAllStars.emplace_back(button);
    if (listAllStars.size() != 5)
        GetEngine().GetLog().Errorf("rating: the layout has {} stars under \"{}\", not 5",
                                    listAllStars.size(), kStars);
    platform::Ref<RateCpt> me(this);
    // Wraps a handler so that it runs only while the component is alive and not closed; a tap
    // between Close and the removal of the object does nothing.
    auto wire = [me](const platform::Ref<platform::Button>& button, auto fn, bool animation) {
        AddClickListener(
            button.Get(),
            [me, fn] {
                if (RateCpt* r = me.Get(); r && !r->mClosed) fn(*r);
            },
            animation);
    };
    wire(
        buttonClose, [](RateCpt& r) { r.OnClickClose(); }, true);
    wire(
        buttonLater, [](RateCpt& r) { r.OnClickClose(); }, true);
    wire(
        buttonConfirm, [](RateCpt& r) { r.OnClickConfirm(); }, true);
    for (size_t i = 0; i < listAllStars.size(); ++i)
        wire(
            listAllStars[i], [i](RateCpt& r) { r.OnClickStar(int(i)); }, false);
    SetStarsStatus(3);
}

void RateCpt::SetStarsStatus(int count) {
    // The count runs down along the stars: from 3 they see 3, 2, 1, 0 and -1, so the first three
    // are lit and the other two go dark.
    for (const auto& star : listAllStars) {
        if (platform::GameObject* lit = LitImage(star)) lit->SetActive(count > 0);
        --count;
    }
}

void RateCpt::OnClickStar(int index) {
    // Indexes start at 0, so the fourth star, index 3, gives 4, the first count above
    // kStoreThreshold.
    selectStarCount = index + 1;
    SetStarsStatus(selectStarCount);
}

void RateCpt::OnClickConfirm() {
    if (selectStarCount > kStoreThreshold) {
        WebPageSettings& pages = WebPageSettings::Instance();
        pages.Open(pages.StorePageUrl());
    } else if (selectStarCount > 0) {
        ScreenLayers::ShowToast(kThanks);
    }
    Close();
}

void RateCpt::OnClickClose() {
    Close();
}

void RateCpt::Close() {
    if (mClosed) return;
    mClosed = true;
    platform::Engine::Destroy(GetGameObject());
}

int RateCpt::LitStars() const {
    int n = 0;
    // Reads each picture's own active flag, so the count holds even while the dialog is hidden by
    // a parent.
    for (const auto& star : listAllStars)
        if (const platform::GameObject* lit = LitImage(star); lit && lit->ActiveSelf()) ++n;
    return n;
}

}  // namespace carline
