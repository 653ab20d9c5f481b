/*
 * Drives scroll areas and recycled lists with simulated drags and checks where the content ends
 * up. ScrollScene builds the area, viewport and content; ListScene adds a RecycleList whose
 * callbacks create and label the cells. Drags feed pointer moves one frame at a time, the
 * ScrollRect shifts the content's anchored position, and the list then shows cells for the items
 * in view. The screen scale is 1 here, so drag distances in pixels equal canvas units.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecycleList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace platform::test {
namespace {

// A 600x800 scroll area in the middle of the screen with a viewport child
// and a content child.
struct ScrollScene : UiTestScene {
    // The content hangs from the viewport's top edge and is 2000 high in an 800 high view, so its
    // anchored y runs from 0 at the top to 1200 at the end. The ScrollRect is added once both
    // children exist and finds the content without being told.
    ScrollScene() {
        area = &Box("Area", nullptr, {0, 0}, {600, 800});
        GameObject& view = Stretch("Viewport", area);
        content = &Node("Content", &view, {0, 1}, {1, 1}, {0, 0}, {0, 2000}, {0.5f, 1.f});
        scroll = &area->AddComponent<ScrollRect>();
    }
    RectTransform& ContentRect() { return *content->GetComponent<RectTransform>(); }
    // Leaves the pointer held at the end point, so callers can check the state during the drag and
    // must call Release themselves. One frame per step gives the scroll code a steady motion: 300
    // pixels in 10 steps is 30 per frame.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        Press(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (float(i) / float(steps)));
            Frame();
        }
    }
    GameObject* area;
    GameObject* content;
    ScrollRect* scroll;
};

TEST(UiScroll, DragMovesTheContentAndButtonsInsideDoNotClick) {
    ScrollScene s;
    ASSERT_EQ(s.scroll->Content(), &s.ContentRect());
    GameObject& item = s.Node("Item", s.content, {0.5f, 1.f}, {0.5f, 1.f}, {0, -100}, {500, 150});
    item.AddComponent<UiImage>();
    int clicks = 0;
    item.AddComponent<Button>().onClick.Connect([&] { ++clicks; });

    const glm::vec2 start = s.CenterOf(item);
    // Pixel y runs down and canvas y runs up, so subtracting 300 pixels raises the content by 300
    // units. That stays within the range of 1200, so no edge resistance interferes.
    s.Drag(start, start - glm::vec2(0.f, 300.f), 10);  // finger up: content scrolls up
    EXPECT_NEAR(s.ContentRect().anchoredPosition.y, 300.f, 0.5f);
    EXPECT_NEAR(s.ContentRect().anchoredPosition.x, 0.f, 1e-4f) << "horizontal scrolling is off";
    EXPECT_TRUE(s.scroll->IsDragging());
    s.Release(start - glm::vec2(0.f, 300.f));
    s.Frame();
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    EXPECT_TRUE(s.input->PointerConsumed());

    // Let go while moving: inertia carries the content on, then it stops.
    EXPECT_GT(s.scroll->Velocity().y, 0.f);
    // Taken after the release frame, so any further movement comes from inertia alone.
    const float atRelease = s.ContentRect().anchoredPosition.y;
    s.Frame(300);
    EXPECT_GT(s.ContentRect().anchoredPosition.y, atRelease + 10.f);
    EXPECT_EQ(s.scroll->Velocity().y, 0.f);
    EXPECT_LE(s.ContentRect().anchoredPosition.y, 1200.f + 0.5f) << "never past the end once settled";

    // A small wobble below the threshold is still a click.
    s.scroll->SetNormalizedPosition({0.f, 1.f});
    const glm::vec2 at = s.CenterOf(item);
    s.Press(at);
    s.Frame();
    s.Move(at + glm::vec2(0.f, 3.f));
    s.Release(at + glm::vec2(0.f, 3.f));
    s.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST(UiScroll, ElasticEdgesStretchAndSpringBack) {
    ScrollScene s;
    const glm::vec2 c = s.CenterOf(*s.area);
    // The content starts at the top, so the whole 400 pixel pull goes past the edge.
    s.Drag(c, c + glm::vec2(0.f, 400.f), 8);  // pull down past the top
    const float pulled = s.ContentRect().anchoredPosition.y;
    EXPECT_LT(pulled, -10.f);
    EXPECT_GT(pulled, -400.f) << "past the edge the content follows less than the finger";
    s.Release(c + glm::vec2(0.f, 400.f));
    s.Frame(120);
    EXPECT_NEAR(s.ContentRect().anchoredPosition.y, 0.f, 0.5f);
    EXPECT_NEAR(s.scroll->Overshoot().y, 0.f, 0.5f);

    // The same pull is repeated from rest, so the different result comes from the movement type
    // alone.
    s.scroll->movementType = ScrollMovement::Clamped;
    s.Drag(c, c + glm::vec2(0.f, 400.f), 8);
    EXPECT_NEAR(s.ContentRect().anchoredPosition.y, 0.f, 1e-3f) << "clamped content stops at the edge";
    s.Release(c);
    s.Frame();
}

TEST(UiScroll, NormalizedPositionMapsTheRange) {
    ScrollScene s;
    // Normalized y is 1 at the top and 0 at the bottom, the reverse of the anchored position: 0.25
    // stands for (1 - 0.25) * 1200 = 900 units.
    s.scroll->SetNormalizedPosition({0.f, 0.f});  // bottom
    EXPECT_NEAR(s.ContentRect().anchoredPosition.y, 1200.f, 0.01f);
    s.scroll->SetNormalizedPosition({0.f, 1.f});
    EXPECT_NEAR(s.ContentRect().anchoredPosition.y, 0.f, 0.01f);
    s.scroll->SetNormalizedPosition({0.f, 0.25f});
    EXPECT_NEAR(s.scroll->NormalizedPosition().y, 0.25f, 1e-4f);
}

struct ListScene : ScrollScene {
    ListScene() {
        list = &area->AddComponent<RecycleList>();
        list->cellSize = {280.f, 200.f};
        list->spacing = {20.f, 20.f};
        list->columns = 2;
        // Runs only when the list needs one more cell, so made counts the cells ever created. The
        // new cell has to be a child of the given parent and carry the Text that onBind fills in.
        list->cellFactory = [this](GameObject& parent) {
            ++made;
            GameObject& cell = engine.ActiveScene().CreateObject("Cell", &parent);
            cell.AddComponent<RectTransform>();
            cell.AddComponent<UiImage>();
            cell.AddComponent<Text>();
            return &cell;
        };
        // A reused cell still shows its previous item, so binding must overwrite everything that
        // depends on the index.
        list->onBind = [this](GameObject& cell, int index) {
            cell.GetComponent<Text>()->text = std::to_string(index);
            ++binds;
        };
    }
    RecycleList* list;
    int made = 0, binds = 0;
};

TEST(UiRecycleList, OnlyVisibleCellsExistAndAreReused) {
    ListScene s;
    s.list->SetItemCount(100);
    s.Frame();
    // 800 high viewport, 220 per row: rows 0..3 show, 8 cells.
    std::vector<int> visible = s.list->VisibleIndices();
    ASSERT_EQ(visible.size(), 8u);
    EXPECT_EQ(visible.front(), 0);
    EXPECT_EQ(visible.back(), 7);
    EXPECT_EQ(s.made, 8);
    // 100 items in 2 columns make 50 rows with 49 gaps between them: 10980 units.
    EXPECT_NEAR(s.ContentRect().Size().y, 50.f * 200.f + 49.f * 20.f, 0.01f);
    EXPECT_EQ(s.list->CellFor(3)->GetComponent<Text>()->text, "3");

    // Cell 3 sits in row 1, right column.
    const UiRect cell3 = RectTransform::ScreenRectOf(*s.list->CellFor(3));
    const UiRect area = RectTransform::ScreenRectOf(*s.area);
    EXPECT_NEAR(cell3.min.y - area.min.y, 220.f, 0.01f);
    // Two columns and a gap take 280 + 20 + 280 = 580 of the 600 units, and the rest is split into
    // margins of 10. The right column thus starts at 10 + 280 + 20 = 310.
    EXPECT_NEAR(cell3.min.x - area.min.x, 310.f, 0.01f);

    s.list->ScrollTo(51);  // row 25
    s.Frame();
    visible = s.list->VisibleIndices();
    // Row 25 begins with item 50, so ScrollTo brings the whole row to the top, not just the item
    // asked for.
    EXPECT_EQ(visible.front(), 50);
    EXPECT_LE(s.made, 10) << "cells leaving the view are reused";
    EXPECT_EQ(s.list->CreatedCells(), size_t(s.made));
    std::set<std::string> labels;
    for (int i : visible)
        labels.insert(s.list->CellFor(i)->GetComponent<Text>()->text);
    EXPECT_TRUE(labels.count("51"));
    EXPECT_FALSE(labels.count("3"));
    EXPECT_EQ(s.list->CellFor(3), nullptr);

    // Dragging through the list keeps the number of cells bounded.
    const glm::vec2 c = s.CenterOf(*s.area);
    for (int k = 0; k < 3; ++k) {
        s.Drag(c, c - glm::vec2(0.f, 600.f), 12);
        s.Release(c - glm::vec2(0.f, 600.f));
        s.Frame(30);
    }
    // At an uneven offset the 800 high view can touch 5 rows, or 10 cells; the limit leaves room
    // for one more row.
    EXPECT_LE(s.list->CreatedCells(), 12u);

    // Scrolling to the end clamps; a shorter list rebinds from the start.
    s.list->ScrollTo(99);
    s.Frame();
    EXPECT_EQ(s.list->VisibleIndices().back(), 99);
    // Three items fill only two rows, shorter than the viewport, so the content has to return from
    // far down; the 60 frames give it time to settle.
    s.list->SetItemCount(3);
    s.Frame(60);
    EXPECT_EQ(s.list->VisibleIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.list->CellFor(2)->GetComponent<Text>()->text, "2");
    size_t active = 0;
    // Cells without an item remain children of the content, ready for reuse, so active ones are
    // counted and not all children.
    for (auto& child : s.content->Children())
        active += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 3u) << "cells without an item are hidden";
}

TEST(UiRecycleList, HorizontalListsRunLeftToRight) {
    ListScene s;
    s.scroll->horizontal = true;
    s.scroll->vertical = false;
    // In a horizontal list this is the number of cells stacked in each column, so 1 gives a single
    // row.
    s.list->columns = 1;
    s.list->SetItemCount(20);
    s.Frame();
    // 600 wide viewport, 300 per column: columns 0..2.
    EXPECT_EQ(s.list->VisibleIndices(), (std::vector<int>{0, 1, 2}));
    const glm::vec2 c = s.CenterOf(*s.area);
    s.Drag(c, c - glm::vec2(310.f, 0.f), 10);
    // Scrolling right moves the content left, hence the negative x. Column 0 is 280 wide, so 310
    // units take it fully out of view and item 1 comes first.
    EXPECT_NEAR(s.ContentRect().anchoredPosition.x, -310.f, 0.5f);
    EXPECT_EQ(s.list->VisibleIndices().front(), 1);
    s.Release(c - glm::vec2(310.f, 0.f));
    s.Frame();
}

}  // namespace
}  // namespace platform::test
