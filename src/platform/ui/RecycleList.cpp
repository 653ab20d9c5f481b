#include "platform/ui/RecycleList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

// Only a scroll area that is horizontal and not vertical runs sideways; with both directions,
// neither, or no ScrollRect the list is vertical.
bool RecycleList::Vertical() const {
    auto* scroll = GetGameObject().GetComponent<ScrollRect>();
    return !scroll || scroll->vertical || !scroll->horizontal;
}

int RecycleList::Lines() const {
    const int per = std::max(columns, 1);
    // Rounds up so a partly filled last line counts: 10 items in 3 columns give 12 / 3 = 4 lines,
    // and no items give 0.
    return (std::max(itemCount, 0) + per - 1) / per;
}

// Across the scroll direction the content takes the viewport's size. Along it, spacing lies only
// between lines: 4 lines of 200 with spacing 10 and padding 20 at both ends need 40 + 800 + 30 =
// 870.
glm::vec2 RecycleList::ContentSize(glm::vec2 viewSize) const {
    const int lines = Lines();
    if (Vertical()) {
        const float h =
            padding.z + padding.w + float(lines) * cellSize.y + float(std::max(lines - 1, 0)) * spacing.y;
        return {viewSize.x, h};
    }
    const float w =
        padding.x + padding.y + float(lines) * cellSize.x + float(std::max(lines - 1, 0)) * spacing.x;
    return {w, viewSize.y};
}

void RecycleList::SetItemCount(int count) {
    itemCount = std::max(count, 0);
    // Cells keep their items only while the count holds.
    for (auto& [index, cell] : mCells)
        if (GameObject* g = cell.Get()) {
            // Every live cell goes to the pool even when the count is unchanged, so the Refresh
            // below binds all visible items afresh.
            g->SetActive(false);
            mPool.push_back(cell);
        }
    mCells.clear();
    Refresh();
}

void RecycleList::Start() {
    mScroll = GetGameObject().GetComponent<ScrollRect>();
    if (mScroll) mConnection = mScroll->onValueChanged.Connect([this](glm::vec2) { Refresh(); });
    Refresh();
}

void RecycleList::OnDestroy() {
    // A connection id of zero means there is nothing to disconnect.
    if (mScroll && mConnection) mScroll->onValueChanged.Disconnect(mConnection);
    mConnection = 0;
}

// Picks up changes that raise no scroll event, such as a resized viewport or edited fields.
void RecycleList::LateUpdate(float) {
    Refresh();
}

GameObject* RecycleList::MakeCell(GameObject& content) {
    GameObject* cell = nullptr;
    if (cellFactory)
        cell = cellFactory(content);
    else if (!cellPrefab.empty())
        cell = GetEngine().GetResources().Instantiate(cellPrefab, GetScene(), &content);
    if (!cell && !mWarned) {
        mWarned = true;
        GetEngine().GetLog().Warningf("ui: RecycleList {}: no cell factory or prefab",
                                      GetGameObject().Path());
    }
    if (cell && cell->Parent() != &content) cell->SetParent(&content);
    if (cell && !cell->GetComponent<RectTransform>()) cell->AddComponent<RectTransform>();
    return cell;
}

void RecycleList::Place(GameObject& cell, int index, glm::vec2 contentSize) const {
    auto* rt = cell.GetComponent<RectTransform>();
    const int per = std::max(columns, 1);
    const int line = index / per;
    const int slot = index % per;
    // Cells hang from the content's top left corner, so y positions are negative going down. The
    // pivot is the cell's centre, hence the half cell size added to each position.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.f, 1.f);
    rt->pivot = glm::vec2(0.5f);
    rt->sizeDelta = cellSize;
    if (Vertical()) {
        // The cells of a row are centred in the width left by the padding.
        const float gridWidth = float(per) * cellSize.x + float(per - 1) * spacing.x;
        const float inner = contentSize.x - padding.x - padding.y;
        // In 700 units without padding, three cells of 200 with spacing 10 take 620, so x0 is 40
        // and the first centre lies at 140. A grid wider than the space starts at the padding
        // instead of moving off to the left.
        const float x0 = padding.x + std::max(0.f, (inner - gridWidth) * 0.5f);
        rt->anchoredPosition = {x0 + float(slot) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                -(padding.z + float(line) * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
    } else {
        const float gridHeight = float(per) * cellSize.y + float(per - 1) * spacing.y;
        const float inner = contentSize.y - padding.z - padding.w;
        const float y0 = padding.z + std::max(0.f, (inner - gridHeight) * 0.5f);
        rt->anchoredPosition = {padding.x + float(line) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                -(y0 + float(slot) * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
    }
}

void RecycleList::Refresh() {
    // A cell factory or onBind may call back into this method; the nested call returns at once so
    // mCells and mPool don't change halfway through a pass.
    if (mRefreshing) return;
    auto* scroll = GetGameObject().GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    RectTransform* view = scroll ? scroll->Viewport() : nullptr;
    if (!content || !view) return;
    mRefreshing = true;

    const glm::vec2 viewSize = RectTransform::LayoutOf(view->GetGameObject()).size;
    const glm::vec2 size = ContentSize(viewSize);
    const bool vertical = Vertical();
    // The content hangs from the viewport's top edge (vertical) or starts at
    // its left edge (horizontal); its anchored position is the scroll offset.
    if (vertical) {
        content->anchorMin = {0.f, 1.f};
        content->anchorMax = {1.f, 1.f};
        content->pivot = {0.5f, 1.f};
        content->sizeDelta = {0.f, size.y};
    } else {
        content->anchorMin = {0.f, 0.f};
        content->anchorMax = {0.f, 1.f};
        content->pivot = {0.f, 0.5f};
        content->sizeDelta = {size.x, 0.f};
    }

    const int per = std::max(columns, 1);
    const float stride = vertical ? cellSize.y + spacing.y : cellSize.x + spacing.x;
    const float lead = vertical ? padding.z : padding.x;
    // Scrolling forward moves vertical content up (positive y) but horizontal content left
    // (negative x), so the sign is turned to make both offsets grow forward.
    const float scroll0 = vertical ? content->anchoredPosition.y : -content->anchoredPosition.x;
    const float extent = vertical ? viewSize.y : viewSize.x;
    // This empty range stays when there are no items or no positive stride, and then all cells are
    // put away.
    int first = 0, last = -1;
    if (itemCount > 0 && stride > 0.f) {
        // With stride 210, no padding, offset 500 and a viewport of 600, lines floor(500 / 210) =
        // 2 to floor(1100 / 210) = 5 are shown, including those partly in view. The limits hold
        // the range to real lines when the content is pulled past an end.
        first = std::max(0, int(std::floor((scroll0 - lead) / stride)));
        last = std::min(Lines() - 1, int(std::floor((scroll0 + extent - lead) / stride)));
    }
    const int firstIndex = first * per;
    const int endIndex = std::min(itemCount, (last + 1) * per);

    // Runs before the filling loop so cells that just left can be reused in the same pass. Entries
    // whose object was destroyed are dropped, and their index gets another cell below.
    for (auto it = mCells.begin(); it != mCells.end();) {
        GameObject* g = it->second.Get();
        if (!g || it->first < firstIndex || it->first >= endIndex) {
            if (g) {
                g->SetActive(false);
                mPool.push_back(it->second);
            }
            it = mCells.erase(it);
        } else {
            ++it;
        }
    }
    // Destroyed cells are removed here so that the one taken from the back of the pool below
    // exists.
    std::erase_if(mPool, [](const Ref<GameObject>& r) { return !r; });

    for (int index = firstIndex; index < endIndex; ++index) {
        if (mCells.count(index)) {
            // Placed again because the content size or the layout fields may have changed since
            // the last pass.
            Place(*mCells[index].Get(), index, size);
            continue;
        }
        GameObject* cell = nullptr;
        if (!mPool.empty()) {
            cell = mPool.back().Get();
            mPool.pop_back();
        } else {
            cell = MakeCell(content->GetGameObject());
        }
        // Without a cell the remaining items stay empty until a later Refresh tries again.
        if (!cell) break;
        // The cell is recorded, placed and active before onBind runs, so the callback can use its
        // layout and find it through CellFor.
        mCells[index] = cell;
        Place(*cell, index, size);
        cell->SetActive(true);
        if (onBind) onBind(*cell, index);
    }
    mRefreshing = false;
}

// Cells that come into view in this Refresh are bound there and once more below, so onBind must
// allow repeated calls for one item. It must not call SetItemCount from here, which would clear
// the map being walked.
void RecycleList::RebindAll() {
    Refresh();
    if (!onBind) return;
    for (auto& [index, cell] : mCells)
        if (GameObject* g = cell.Get()) onBind(*g, index);
}

void RecycleList::ScrollTo(int index) {
    auto* scroll = GetGameObject().GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    RectTransform* view = scroll ? scroll->Viewport() : nullptr;
    if (!content || !view || itemCount <= 0) return;
    // Brings the content's anchors and size up to date before its position is set against them.
    Refresh();
    const bool vertical = Vertical();
    const int line = std::clamp(index, 0, itemCount - 1) / std::max(columns, 1);
    const glm::vec2 viewSize = RectTransform::LayoutOf(view->GetGameObject()).size;
    const glm::vec2 size = ContentSize(viewSize);
    const float stride = vertical ? cellSize.y + spacing.y : cellSize.x + spacing.x;
    const float lead = vertical ? padding.z : padding.x;
    const float range = std::max(0.f, vertical ? size.y - viewSize.y : size.x - viewSize.x);
    const float offset = std::clamp(lead + float(line) * stride, 0.f, range);
    scroll->StopMovement();
    glm::vec2 position = content->anchoredPosition;
    if (vertical)
        position.y = offset;
    else
        position.x = -offset;
    content->anchoredPosition = position;
    // Binds the cells at the new offset right away, so CellFor can find the item without waiting
    // for the next frame.
    Refresh();
}

GameObject* RecycleList::CellFor(int index) const {
    auto it = mCells.find(index);
    return it == mCells.end() ? nullptr : it->second.Get();
}

// Indices come out in ascending order, as the map is sorted by index.
std::vector<int> RecycleList::VisibleIndices() const {
    std::vector<int> out;
    for (auto& [index, cell] : mCells)
        if (cell) out.push_back(index);
    return out;
}

}  // namespace platform
