/*
 * Fills one cell of the level browser from its ItemData and reacts to a tap on it. OnAwake has to
 * run before OnInit, since it looks up the child objects by name; each lands in a Ref that may
 * stay empty and is checked at use, so a layout lacking one simply shows less. OnInit sets texts,
 * stars, cover and marker, then shows a cached map picture or a fallback, and in the second case
 * the cell stays pending until MakePicture is called. A tap on an unlocked cell passes the energy
 * check before it touches the progress and starts the level.
 */
#include "level_ui/Item.h"

#include <fmt/format.h>

#include "economy/items/PlayerHelper.h"
#include "foundation/core/ScreenLayers.h"
#include "gameplay/level/RecordManager.h"
#include "gameplay/level/ScreenshotManager.h"
#include "gameplay/support/GameHelper.h"
#include "level_ui/LevelFlow.h"
#include "level_ui/SettingCpt.h"
#include "level_ui/UIHud.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ZoLogEvent.h"

namespace carline {

namespace {

// A missing node and a node without the component both end as an empty Ref.
template <class T>
platform::Ref<T> Bind(platform::GameObject& root, const char* name) {
    platform::GameObject* node = root.FindDeep(name);
    return platform::Ref<T>(node ? node->GetComponent<T>() : nullptr);
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void Item::OnAwake() {
    platform::GameObject& root = GetGameObject();
    mRect = platform::Ref<platform::RectTransform>(root.GetComponent<platform::RectTransform>());
    if (platform::RectTransform* rect = mRect.Get()) {
        // Both anchors share one point at the horizontal middle of the parent and the pivot is the
        // cell's centre, whatever the prefab says.
        rect->anchorMin = rect->anchorMax = {0.5f, 1.f};
        rect->pivot = {0.5f, 0.5f};
    }
    mText = Bind<platform::Text>(root, kText);
    mImgLevel = Bind<platform::UiImage>(root, kImgLevel);
    mTextLevel = Bind<platform::Text>(root, kTextLevel);
    mTextGas = Bind<platform::Text>(root, kTextGas);
    mObjGrades = platform::Ref<platform::GameObject>(root.FindDeep(kGrades));
    mMask = platform::Ref<platform::GameObject>(root.FindDeep(kMask));
    mImgCurrent = platform::Ref<platform::GameObject>(root.FindDeep(kCurrent));
    mBtnClick = Bind<platform::Button>(root, kBtnClick);
    // A layout without a separate button node can carry the button on the cell's root.
    if (!mBtnClick) mBtnClick = platform::Ref<platform::Button>(root.GetComponent<platform::Button>());
    // The lit pictures are kept in child order, one entry per star, so OnInit can light them by
    // index.
    if (platform::GameObject* grades = mObjGrades.Get())
        for (const auto& star : grades->Children())
            mImgsGrades.emplace_back(star->FindChild(kStarLit));
    platform::Ref<Item> me(this);
    AddClickListener(
        mBtnClick.Get(),
        [me] {
            if (Item* item = me.Get()) item->OnBtnClick();
        },
        false);
}

std::string Item::GasText(float gas) {
    // Written as a negated comparison so that NaN takes this branch too, along with zero and
    // negative lengths.
    if (!(gas > 0.f)) return "Length 0m";
    return "Length " + GameHelper::GetLengthText(gas) + "m";
}

void Item::SetIndexText(int position) {
    SetText(mText, std::to_string(position));
}

void Item::OnInit(const ItemData& data) {
    mDate = data;
    // A cell can be filled again with another level, and a locked one returns before ShowPicture,
    // so a mark left from the former level has to be cleared here.
    mPicturePending = false;
    SetIndexText(data.index);
    SetText(mTextLevel, "LEVEL " + std::to_string(data.level));
    if (platform::GameObject* text = mTextLevel.Get() ? &mTextLevel.Get()->GetGameObject() : nullptr)
        text->SetActive(true);
    SetActive(mObjGrades, true);
    // Only a won level lights stars: grade 2 lights indexes 0 and 1, and any other type lights
    // none.
    const int lit = data.type == ItemData::kWon ? data.grade : 0;
    for (size_t i = 0; i < mImgsGrades.size(); ++i)
        SetActive(mImgsGrades[i], int(i) < lit);
    SetActive(mImgCurrent, data.type == ItemData::kNext);
    SetActive(mMask, data.type == ItemData::kLocked);
    SetText(mTextGas, data.type == ItemData::kWon ? GasText(data.gas) : "Length -- m");
    // A locked cell hides its picture and never becomes pending, so no map is drawn for it.
    if (data.type == ItemData::kLocked) {
        if (platform::UiImage* image = mImgLevel.Get()) image->GetGameObject().SetActive(false);
        return;
    }
    ShowPicture();
}

// The map as the level was played; else its background picture; else none.
void Item::ShowPicture() {
    platform::UiImage* image = mImgLevel.Get();
    if (!image) return;
    // Pictures are looked up by the map number recorded for the level, not by the level number
    // itself.
    const int map = RecordManager::Instance().GetTrunLevelRecord(mDate.level);
    if (ScreenshotManager::Picture picture = ScreenshotManager::Instance().Cached(map)) {
        image->SetPicture(std::move(picture));
        image->GetGameObject().SetActive(true);
        return;
    }
    ShowFallbackPicture();
    // Set even when the fallback left the image hidden, so the map picture is still asked for
    // later.
    mPicturePending = true;
}

void Item::MakePicture() {
    if (!mPicturePending) return;
    // Cleared before the attempt, so a map that yields no picture is not tried again and the
    // fallback stays.
    mPicturePending = false;
    platform::UiImage* image = mImgLevel.Get();
    if (!image || mDate.type == ItemData::kLocked) return;
    const int map = RecordManager::Instance().GetTrunLevelRecord(mDate.level);
    if (ScreenshotManager::Picture picture = ScreenshotManager::Instance().InterceptingTopographicMap(map)) {
        image->SetPicture(std::move(picture));
        image->GetGameObject().SetActive(true);
    }
}

void Item::ShowFallbackPicture() {
    platform::UiImage* image = mImgLevel.Get();
    if (!image) return;
    RecordManager& records = RecordManager::Instance();
    std::string background;
    // Without a HUD the name stays empty and the image is hidden below; it is also hidden when the
    // sprite brought no picture.
    if (const UIHud* hud = UIHud::Instance()) background = hud->MapBg(records.GetPictureRecord(mDate.level));
    image->SetSprite(background);
    image->GetGameObject().SetActive(!background.empty() && image->Picture() != nullptr);
}

void Item::OnBtnClick() {
    if (mDate.type == ItemData::kLocked) {
        ScreenLayers::ShowToast(
            fmt::format("Win level {0} to unlock level {1}", mDate.level - 1, mDate.level));
        return;
    }
    SettingCpt* settings = GetGameObject().GetComponentInParent<SettingCpt>();
    // A tap that arrives after the settings panel has closed is ignored, so a level is not started
    // twice from the same dialog.
    if (settings && settings->IsClosed()) return;
    // Short of energy the pause dialog stays under the energy dialog, and the
    // progress stays as it is until the replay really starts.
    platform::Ref<Item> me(this);
    // False ends this tap. The retry runs OnBtnClick from the top, so the lock and the closed
    // panel are checked again at that time.
    if (!LevelFlow::EnergyForStart([me] {
            if (Item* item = me.Get()) item->OnBtnClick();
        }))
        return;
    if (settings) settings->ClickClose();
    ZoLogEvent::TrackChangeLevel(mDate.level, mDate.grade);
    // The flow starts the next level to play, so the progress is set to the one before the chosen
    // level, ahead of LevelStart: choosing level 5 stores 4.
    PlayerHelper::SetMaxPassLevel(mDate.level - 1);
    LevelFlow::LevelStart();
}

std::string Item::LevelText() const {
    const platform::Text* text = mTextLevel.Get();
    return text ? text->GetText() : std::string();
}

std::string Item::LengthText() const {
    const platform::Text* text = mTextGas.Get();
    return text ? text->GetText() : std::string();
}

int Item::LitStars() const {
    int n = 0;
    // Counts what is really visible: a lit star under a hidden parent does not count.
    for (const auto& star : mImgsGrades)
        if (const platform::GameObject* s = star.Get(); s && s->ActiveInHierarchy()) ++n;
    return n;
}

bool Item::PictureShown() const {
    const platform::UiImage* image = mImgLevel.Get();
    return image && image->GetGameObject().ActiveInHierarchy();
}

bool Item::LockShown() const {
    const platform::GameObject* mask = mMask.Get();
    return mask && mask->ActiveInHierarchy();
}

bool Item::CurrentShown() const {
    const platform::GameObject* current = mImgCurrent.Get();
    return current && current->ActiveInHierarchy();
}

}  // namespace carline
