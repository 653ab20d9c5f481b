/*
 * Shows a long list of levels as a grid in a vertical scroll area while building cells for just a
 * few rows. Init sizes the content for the whole list and connects to the scroll area; a scroll
 * position then becomes a first row number, and OnItemListChange recycles rows outside that window
 * before RefreshRowItem fills the gaps. Rows count from 1 and columns from 0, so a lastIndex of 0
 * means that no window has been laid out yet. Pictures are made separately, one per Update.
 */
#include "level_ui/ScrollViewCircle.h"

#include <algorithm>
#include <cmath>

#include "level_ui/Item.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace carline {

void ScrollViewCircle::OnAwake() {
    Resolve();
}

// The dialog above may ask for the list before this component's own Awake.
void ScrollViewCircle::Resolve() {
    // Both OnAwake and Init come through here, so a second call must change nothing. After a
    // failure m_ScrollRect stays empty and the next call searches again.
    if (m_ScrollRect) return;
    platform::GameObject& root = GetGameObject();
    platform::GameObject* holder = scrollRect.empty() ? &root : root.Find(scrollRect);
    platform::ScrollRect* scroll = holder ? holder->GetComponent<platform::ScrollRect>() : nullptr;
    if (!scroll) {
        GetEngine().GetLog().Errorf("level browser: no scroll area at \"{}\"", scrollRect);
        return;
    }
    m_ScrollRect = platform::Ref<platform::ScrollRect>(scroll);
    m_ViewRect = platform::Ref<platform::RectTransform>(scroll->Viewport());
    m_Content = platform::Ref<platform::RectTransform>(scroll->Content());
}

void ScrollViewCircle::OnRemove() {
    if (platform::ScrollRect* scroll = m_ScrollRect.Get(); scroll && mConnection)
        scroll->onValueChanged.Disconnect(mConnection);
    mConnection = 0;
}

void ScrollViewCircle::Update(float) {
    // Returning after the first picture spreads the work over frames. The order of VisibleItems
    // fills the grid from the top row down.
    for (Item* item : VisibleItems())
        if (item->PicturePending()) {
            item->MakePicture();
            return;
        }
}

platform::ScrollRect* ScrollViewCircle::Scroll() const {
    return m_ScrollRect.Get();
}

float ScrollViewCircle::ViewHeight() const {
    if (const platform::RectTransform* view = m_ViewRect.Get()) {
        // A positive viewport height wins; m_ClippingWndSize is the fallback when there is no
        // viewport or its height is still zero.
        const float h = platform::RectTransform::LayoutOf(view->GetGameObject()).size.y;
        if (h > 0.f) return h;
    }
    return m_ClippingWndSize;
}

void ScrollViewCircle::Init(int maxRowCount, int maxColumnCount, const std::vector<ItemData>& itemDatasList) {
    Resolve();
    // A browser that already has its list keeps it.
    if (m_ItemDataList.empty()) {
        // At least one column is kept, so a row number maps to distinct data; zero rows is allowed
        // and shows nothing.
        m_MaxRowCount = std::max(maxRowCount, 0);
        m_MaxColumnCount = std::max(maxColumnCount, 1);
        SetItemDataList(itemDatasList);
    }
    platform::RectTransform* content = m_Content.Get();
    platform::ScrollRect* scroll = m_ScrollRect.Get();
    // Written as a negated test so that NaN is refused too, since the height is a divisor below.
    // Leaving here keeps mInitialized false, and scroll changes are ignored.
    if (!content || !scroll || !(m_ItemSize.y > 0.f)) return;
    const float view = ViewHeight();
    if (!(m_ClippingWndSize > 0.f)) m_ClippingWndSize = view;
    // The extra row covers a view that starts partway through a row. With a view of 1000 and cells
    // of 420, ceil(2.38) + 1 gives 4 rows.
    m_ShowMaxRowCount = int(std::ceil(view / m_ItemSize.y)) + 1;
    const float height = m_ItemSize.y * float(m_MaxRowCount) + m_ContentPadding.y * 2.f;
    // Anchored and pivoted at the top, the content's anchoredPosition.y is the distance scrolled
    // down. The width follows the parent.
    content->anchorMin = {0.f, 1.f};
    content->anchorMax = {1.f, 1.f};
    content->pivot = {0.5f, 1.f};
    content->sizeDelta = {0.f, height};
    // A repeated Init must not connect twice; 0 stands for no connection.
    if (!mConnection) {
        platform::Ref<ScrollViewCircle> me(this);
        mConnection = scroll->onValueChanged.Connect([me](glm::vec2 v) {
            if (ScrollViewCircle* s = me.Get()) s->OnScrollRectValueChange(v);
        });
    }
    // Set before the content moves, because OnScrollRectValueChange ignores calls until then.
    mInitialized = true;
    // The end of the list in view: the latest levels are at the bottom.
    const float bottom = std::max(height - m_ClippingWndSize, 0.f);
    scroll->StopMovement();
    const bool moved = content->anchoredPosition.y != bottom;
    scroll->SetContentPosition({content->anchoredPosition.x, bottom});
    // A list that fits the view never scrolls, so build its rows now.
    if (!moved || m_DictToShowingItem.empty()) OnScrollRectValueChange(scroll->NormalizedPosition());
}

void ScrollViewCircle::SetItemDataList(const std::vector<ItemData>& itemDatasList) {
    m_ItemDataList = itemDatasList;
}

void ScrollViewCircle::OnScrollRectValueChange(glm::vec2 position) {
    if (!mInitialized) return;
    // A y of 1 is the top of the list and 0 the bottom.
    const float v = std::clamp(position.y, 0.f, 1.f);
    const float hidden =
        std::max(m_ItemSize.y * float(m_MaxRowCount) + m_ContentPadding.y * 2.f - ViewHeight(), 0.f);
    // With 100 rows of 420, no padding and a view of 1000, hidden is 41000. At v = 0.5 the offset
    // 20500 gives ceil(48.8) = 49, the row spanning 20160 to 20580. The very top gives 0, hence
    // the minimum of 1.
    int row = int(std::ceil((1.f - v) * hidden / m_ItemSize.y));
    row = std::max(row, 1);
    OnItemListChange(row);
}

void ScrollViewCircle::OnItemListChange(int index) {
    if (index == lastIndex) return;
    // Every shown row outside the new window goes back to the spares, however
    // far a fling jumped in one frame.
    std::vector<int> out;
    // The row numbers are gathered first because RecycleRow erases from this map, which would
    // break the loop's iterator.
    for (const auto& [row, cells] : m_DictToShowingItem)
        if (row < index || row >= index + m_ShowMaxRowCount) out.push_back(row);
    // Recycling comes before refilling so that the freed cells serve the new rows instead of fresh
    // instances.
    for (int row : out)
        RecycleRow(row);
    RefreshRowItem(index, index + m_ShowMaxRowCount);
    lastIndex = index;
}

void ScrollViewCircle::RecycleRow(int row) {
    auto it = m_DictToShowingItem.find(row);
    if (it == m_DictToShowingItem.end()) return;
    std::vector<platform::Ref<Item>> cells = std::move(it->second);
    m_DictToShowingItem.erase(it);
    for (auto& cell : cells)
        if (Item* item = cell.Get()) {
            item->OnClear();
            EnqueueItem(item);
        }
    // Clearing keeps the vector's capacity, which is what makes the empty list worth storing for
    // PushItemList.
    cells.clear();
    EnqueueItemList(std::move(cells));
}

void ScrollViewCircle::RefreshRowItem(int minRow, int maxRow) {
    for (int r = std::max(minRow, 1); r < maxRow && r <= m_MaxRowCount; ++r) {
        if (m_DictToShowingItem.count(r)) continue;
        std::vector<platform::Ref<Item>> list = PushItemList();
        for (int c = 0; c < m_MaxColumnCount; ++c) {
            // Row 3, column 1 of a three-column grid reads entry 2 * 3 + 1 = 7. Places past the
            // end of the data stay empty, so the last row may be short.
            const int dataIndex = (r - 1) * m_MaxColumnCount + c;
            if (dataIndex < 0 || dataIndex >= int(m_ItemDataList.size())) continue;
            Item* item = PushItem();
            if (!item) return;
            item->OnInit(m_ItemDataList[size_t(dataIndex)]);
            SetItemPosition(*item, r, c);
            item->SetIndexText(c + m_MaxColumnCount * (r - 1));
            list.emplace_back(item);
        }
        m_DictToShowingItem[r] = std::move(list);
    }
}

Item* ScrollViewCircle::PushItem() {
    // A spare whose cell has since been destroyed resolves to null and is dropped; the search goes
    // on to the next one.
    while (!m_CacheItemList.empty()) {
        platform::Ref<Item> spare = std::move(m_CacheItemList.front());
        m_CacheItemList.pop_front();
        if (Item* item = spare.Get()) {
            item->GetGameObject().SetActive(true);
            return item;
        }
    }
    platform::RectTransform* content = m_Content.Get();
    if (!content) return nullptr;
    platform::Engine& engine = GetEngine();
    platform::GameObject* cell = engine.GetResources().Instantiate(itemTemplate, GetGameObject().GetScene(),
                                                                   &content->GetGameObject());
    Item* item = cell ? cell->GetComponent<Item>() : nullptr;
    if (!item) {
        engine.GetLog().Errorf("level browser: \"{}\" is not a level browser cell", itemTemplate);
        if (cell) platform::Engine::Destroy(*cell);
        return nullptr;
    }
    cell->SetActive(true);
    // Counts instances made, not reuses, so scrolling over spares leaves it unchanged.
    ++mCreated;
    return item;
}

void ScrollViewCircle::EnqueueItem(Item* item) {
    item->GetGameObject().SetActive(false);
    m_CacheItemList.emplace_back(item);
}

std::vector<platform::Ref<Item>> ScrollViewCircle::PushItemList() {
    if (m_CacheList.empty()) return {};
    std::vector<platform::Ref<Item>> list = std::move(m_CacheList.front());
    m_CacheList.pop_front();
    list.clear();
    return list;
}

void ScrollViewCircle::EnqueueItemList(std::vector<platform::Ref<Item>> list) {
    m_CacheList.push_back(std::move(list));
}

void ScrollViewCircle::SetItemPosition(Item& item, int rowIndex, int columnIndex) {
    platform::RectTransform* rect = item.Rect();
    if (!rect) return;
    // From the content's left edge, so the grid does not depend on its width.
    rect->anchorMin = rect->anchorMax = {0.f, 1.f};
    rect->pivot = {0.5f, 0.5f};
    // The pivot is the cell's centre. With cells of 400 by 420, spacing 20 and no padding, row 2,
    // column 1 lands at x = 200 + 420 = 620 and y = -630. The spacing applies between columns;
    // rows follow each other without a gap.
    rect->anchoredPosition = {
        m_ContentPadding.x + m_ItemSize.x * 0.5f + (m_ItemSize.x + m_Spacling) * float(columnIndex),
        -m_ContentPadding.y - (float(rowIndex) - 0.5f) * m_ItemSize.y};
}

std::vector<Item*> ScrollViewCircle::VisibleItems() const {
    std::vector<Item*> items;
    for (const auto& [row, cells] : m_DictToShowingItem)
        for (const auto& cell : cells)
            if (Item* item = cell.Get()) items.push_back(item);
    return items;
}

}  // namespace carline
