/*
 * Checks which object catches the pointer, how buttons turn presses into events, and when the
 * interface keeps the pointer from game code. The hit tests call Raycast directly after changing
 * the tree, without running a frame. The button and pointer tests queue Press, Move and Release,
 * then call Frame to have them handled, and only then look at counters, scales or the consumed
 * state. Raycast points are in screen pixels, with y running down.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace platform::test {
namespace {

TEST(UiHitTest, TopmostGraphicWins) {
    UiTestScene s;
    GameObject& bot = s.Stretch("Bot");
    GameObject& top = s.Stretch("Top");
    GameObject& under = s.Box("Under", &bot, {0, 0}, {400, 400});
    GameObject& over = s.Box("Over", &bot, {0, 0}, {200, 200});
    const glm::vec2 center = s.CenterOf(under);

    EXPECT_EQ(s.ui->Raycast(center), &over) << "the later sibling is drawn on top";
    // Over reaches 100 pixels from the shared centre and Under reaches 200, so 150 to the right
    // hits Under alone. The full-screen Bot and Top nodes catch nothing themselves, which is why
    // the corner point below finds no object.
    EXPECT_EQ(s.ui->Raycast(center + glm::vec2(150.f, 0.f)), &under);
    EXPECT_EQ(s.ui->Raycast({5.f, 5.f}), nullptr);

    GameObject& dialog = s.Box("Dialog", &top, {0, 0}, {300, 300});
    EXPECT_EQ(s.ui->Raycast(center), &dialog) << "the top layer covers the bottom layer";

    // Dialog has to go as well: it lies in the later layer and would win whatever the order inside
    // Bot.
    over.SetAsFirstSibling();
    dialog.SetActive(false);
    EXPECT_EQ(s.ui->Raycast(center), &under) << "reordered siblings change the winner";

    // A second canvas with a higher sort order lies above the first.
    GameObject& other = s.engine.ActiveScene().CreateObject("Overlay");
    other.AddComponent<Canvas>().sortOrder = 5;
    other.AddComponent<RectTransform>();
    GameObject& popup = s.Box("Popup", &other, {0, 0}, {100, 100});
    EXPECT_EQ(s.ui->Raycast(center), &popup);
    // The overlay was created last but now loses, so the sort order decides between canvases and
    // not the order of creation.
    other.GetComponent<Canvas>()->sortOrder = -5;
    EXPECT_EQ(s.ui->Raycast(center), &under);
}

TEST(UiHitTest, GroupsInactiveObjectsAndFlagsDecideWhatCatches) {
    UiTestScene s;
    GameObject& back = s.Box("Back", nullptr, {0, 0}, {600, 600});
    GameObject& front = s.Box("Front", nullptr, {0, 0}, {300, 300});
    const glm::vec2 c = s.CenterOf(back);
    ASSERT_EQ(s.ui->Raycast(c), &front);

    auto& group = front.AddComponent<CanvasGroup>();
    // From here one switch is flipped at a time and put back before the next, so each result has a
    // single cause. Front covers the centre of Back, and a hit on Back means that Front let the
    // pointer through.
    group.blocksRaycasts = false;
    EXPECT_EQ(s.ui->Raycast(c), &back) << "a group that does not block lets the pointer through";
    group.blocksRaycasts = true;

    front.GetComponent<UiImage>()->raycastTarget = false;
    EXPECT_EQ(s.ui->Raycast(c), &back);
    front.GetComponent<UiImage>()->raycastTarget = true;

    front.GetComponent<UiImage>()->SetEnabled(false);
    EXPECT_EQ(s.ui->Raycast(c), &back) << "a disabled image catches nothing";
    front.GetComponent<UiImage>()->SetEnabled(true);

    front.SetActive(false);
    EXPECT_EQ(s.ui->Raycast(c), &back);
    front.SetActive(true);
    s.canvasObject->SetActive(false);
    EXPECT_EQ(s.ui->Raycast(c), nullptr) << "nothing under an inactive canvas is hit";
    s.canvasObject->SetActive(true);

    // A fully transparent image still catches: that is how masks block.
    front.GetComponent<UiImage>()->color.a = 0.f;
    EXPECT_EQ(s.ui->Raycast(c), &front);

    // Texts do not catch by default.
    GameObject& label = s.Node("Label", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {100, 100});
    label.AddComponent<Text>().text = "hello";
    EXPECT_EQ(s.ui->Raycast(c), &front);
}

TEST(UiHitTest, RectMaskClipsChildrenOutsideIt) {
    UiTestScene s;
    GameObject& view = s.Node("View", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {200, 200});
    view.AddComponent<RectMask>();
    GameObject& item = s.Box("Item", &view, {0, 100}, {100, 100});  // half above the view
    const UiRect r = RectTransform::ScreenRectOf(item);
    // The item's centre lies on the view's top edge, so its lower half is inside. Pixel y runs
    // down, which makes Max().y the lower edge: 5 pixels above it is inside the view, and 5 pixels
    // below min.y is in the clipped half.
    EXPECT_EQ(s.ui->Raycast({r.Center().x, r.Max().y - 5.f}), &item) << "inside the view";
    EXPECT_EQ(s.ui->Raycast({r.Center().x, r.min.y + 5.f}), nullptr)
        << "the part outside the view is clipped";
}

// A level's pointer reader, as game code would write it.
struct GamePointer {
    int presses = 0;
    // Call it after Frame(), once the interface has had its chance to claim the pointer; before
    // that the consumed flag does not yet reflect the new press.
    void Read(Input& input) {
        if (input.PointerDown() && !input.PointerConsumed()) ++presses;
    }
};

struct ButtonScene : UiTestScene {
    // The handlers capture this, so the scene must stay where it was built and not be copied or
    // moved. A press duration of zero makes the scale jump at once, which lets tests check it
    // after a single frame.
    ButtonScene() {
        button = &Box("Button", nullptr, {0, 0}, {300, 120});
        b = &button->AddComponent<Button>();
        b->pressDuration = 0.f;
        b->onClick.Connect([this] { ++clicks; });
        b->onPointerDown.Connect([this] { ++downs; });
        b->onPointerUp.Connect([this] { ++ups; });
    }
    GameObject* button;
    Button* b;
    int clicks = 0, downs = 0, ups = 0;
};

TEST(UiButton, ClickFiresOnReleaseInsideOnly) {
    ButtonScene s;
    const glm::vec2 c = s.CenterOf(*s.button);
    s.Press(c);
    s.Frame();
    EXPECT_EQ(s.downs, 1);
    EXPECT_EQ(s.clicks, 0) << "no click before the release";
    EXPECT_TRUE(s.b->IsPressed());
    EXPECT_NEAR(s.button->GetTransform().LocalScale().x, 0.9f, 1e-5f) << "held buttons shrink";
    // The button reaches 150 pixels to each side, so a release 20 pixels away is still inside,
    // while the 400 pixels used further down are well outside.
    s.Release(c + glm::vec2(20.f, 0.f));
    s.Frame();
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.ups, 1);
    EXPECT_NEAR(s.button->GetTransform().LocalScale().x, 1.f, 1e-5f)
        << "released buttons restore their scale";

    // Pressed inside, released outside: no click, but the release is reported.
    s.Press(c);
    s.Frame();
    s.Move(c + glm::vec2(400.f, 0.f));
    s.Release(c + glm::vec2(400.f, 0.f));
    s.Frame();
    EXPECT_EQ(s.clicks, 1);
    // The button that took the press also gets the release, wherever it happens; that is how press
    // and release handlers stay paired.
    EXPECT_EQ(s.ups, 2);

    // Pressed outside, released inside: no click either.
    s.Press(c + glm::vec2(400.f, 0.f));
    s.Release(c);
    s.Frame();
    EXPECT_EQ(s.clicks, 1);
    // Still 2: the third press began outside, so the button never took it, and the release over it
    // counts for nothing.
    EXPECT_EQ(s.downs, 2);

    // A tap within one frame clicks.
    s.Press(c);
    // Both events are queued before the frame runs, so the button must handle them in order and
    // not just look at the final pointer state.
    s.Release(c);
    s.Frame();
    EXPECT_EQ(s.clicks, 2);
}

TEST(UiButton, NotInteractableButtonsCatchButIgnoreThePointer) {
    ButtonScene s;
    GamePointer game;
    const glm::vec2 c = s.CenterOf(*s.button);
    s.b->interactable = false;
    s.Press(c);
    s.Release(c);
    s.Frame();
    game.Read(*s.input);
    EXPECT_EQ(s.clicks + s.downs, 0);
    EXPECT_EQ(game.presses, 0) << "the button still takes the pointer from the level";

    // The button's own flag is switched back on so that only the group on the canvas object can be
    // what stops the click.
    s.b->interactable = true;
    s.canvasObject->AddComponent<CanvasGroup>().interactable = false;
    s.Press(c);
    s.Release(c);
    s.Frame();
    EXPECT_EQ(s.clicks, 0) << "a non-interactable group disables the buttons below it";
    EXPECT_NEAR(s.button->GetTransform().LocalScale().x, 1.f, 1e-5f);
}

TEST(UiButton, PressScaleAnimatesInRealTime) {
    ButtonScene s;
    s.b->pressDuration = 0.1f;
    // With a time scale of zero, scaled time stands still, so the animation can advance only on
    // unscaled time.
    s.engine.Time().timeScale = 0.f;  // a paused game still animates its buttons
    s.Press(s.CenterOf(*s.button));
    s.Frame();
    const float first = s.button->GetTransform().LocalScale().x;
    // After one frame the scale must lie strictly between 1 and 0.9; a jump straight to the target
    // would fail here.
    EXPECT_LT(first, 1.f);
    EXPECT_GT(first, 0.9f);
    s.Frame(10);
    EXPECT_NEAR(s.button->GetTransform().LocalScale().x, 0.9f, 1e-5f);
    s.Release(s.CenterOf(*s.button));
    s.Frame(10);
    EXPECT_NEAR(s.button->GetTransform().LocalScale().x, 1.f, 1e-5f);
    EXPECT_EQ(s.clicks, 1);
}

TEST(UiPointer, MaskKeepsThePointerFromTheLevel) {
    UiTestScene s;
    GameObject& top = s.Stretch("Top");
    GameObject& mask = s.Stretch("Mask", &top);
    mask.AddComponent<UiImage>().color = UiColor(0.f);  // invisible, but it catches
    mask.SetActive(false);
    GamePointer game;

    s.Press({500.f, 900.f});
    s.Frame();
    game.Read(*s.input);
    EXPECT_EQ(game.presses, 1) << "nothing over the level yet";
    EXPECT_FALSE(s.input->PointerConsumed());
    // The first press is ended before the mask appears, so that the next one starts as a new press
    // over the mask.
    s.Release({500.f, 900.f});
    s.Frame();

    mask.SetActive(true);
    s.Press({500.f, 900.f});
    s.Frame();
    game.Read(*s.input);
    // The count stays at 1 because Read skips a consumed press.
    EXPECT_EQ(game.presses, 1);
    EXPECT_TRUE(s.input->PointerConsumed());
    EXPECT_TRUE(s.input->PointerOverUi());
    // The press stays the interface's while held, even when the mask goes away.
    mask.SetActive(false);
    s.Move({600.f, 1000.f});
    s.Frame();
    EXPECT_TRUE(s.input->PointerConsumed());
    s.Release({600.f, 1000.f});
    s.Frame();
    EXPECT_TRUE(s.input->PointerConsumed()) << "the release frame still belongs to the interface";
    // Consumption ends one frame after the release, so a level that reads the pointer in the
    // release frame does not mistake it for its own.
    s.Frame();
    EXPECT_FALSE(s.input->PointerConsumed());
}

TEST(UiPointer, FindVisibleAndDumpDescribeTheTree) {
    UiTestScene s;
    GameObject& top = s.Stretch("Top");
    GameObject& dialog = s.Box("PauseDialog", &top, {0, 0}, {600, 400});
    // The order in which the dialog's children are created fixes their indices in the dump:
    // BtnClose 0, Title 1, Hidden 2.
    GameObject& close = s.Box("BtnClose", &dialog, {250, 150}, {80, 80});
    close.AddComponent<Button>();
    GameObject& title = s.Node("Title", &dialog, {0, 1}, {1, 1}, {0, -40}, {0, 60});
    title.AddComponent<Text>().text = "Paused";
    GameObject& hidden = s.Box("Hidden", &dialog, {0, 0}, {10, 10});
    hidden.SetActive(false);

    EXPECT_EQ(s.ui->FindVisible("BtnClose"), &close);
    EXPECT_EQ(s.ui->FindVisible("PauseDialog/BtnClose"), &close);
    EXPECT_EQ(s.ui->FindVisible("Canvas/Top/PauseDialog/BtnClose"), &close);
    // A path matches from its end, part by part, so leading parents may be left out, but neither a
    // joined string nor the tail of a name such as "Dialog" will do.
    EXPECT_EQ(s.ui->FindVisible("alogBtnClose"), nullptr);
    EXPECT_EQ(s.ui->FindVisible("Dialog/BtnClose"), nullptr) << "path parts match whole names";
    EXPECT_EQ(s.ui->FindVisible("Hidden"), nullptr);

    const Json dump = s.ui->Dump();
    ASSERT_EQ(dump["canvases"].size(), 1u);
    // The indices walk from the canvas to Top and then to PauseDialog.
    const Json& d = dump["canvases"][0]["children"][0]["children"][0];
    EXPECT_EQ(d["name"], "PauseDialog");
    // The rectangle is x, y, width and height in screen pixels: 540 - 300 = 240 and 960 - 200 =
    // 760.
    EXPECT_EQ(d["rect"], Json::array({240.f, 760.f, 600.f, 400.f}));
    EXPECT_EQ(d["children"][0]["interactable"], true);
    EXPECT_EQ(d["children"][1]["text"], "Paused");
    // Inactive objects are still listed, marked as such, but have no children entry.
    EXPECT_EQ(d["children"][2]["active"], false);
    EXPECT_FALSE(d["children"][2].contains("children"));
}

}  // namespace
}  // namespace platform::test
