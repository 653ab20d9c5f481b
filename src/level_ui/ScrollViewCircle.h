#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "foundation/core/BaseUI.h"
#include "gameplay/support/ItemData.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonGlm.h"

namespace platform {
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace carline {

class Item;

// The level browser's grid: rows of cells in a vertical scroll area, of
// which only the rows in view exist. Rows that scroll out are cleared and
// their cells kept as spares for the rows that scroll in, so a list of
// thousands of levels costs a few dozen cells. It starts scrolled to the
// end, where the latest levels are. The cell is the prefab `itemTemplate`.
class ScrollViewCircle : public BaseUI {
  public:
    // Layout fields.
    std::string scrollRect = "";  // path to the ScrollRect below this object; empty: this object
    std::string itemTemplate = "Prefabs/UI/LevelItem";
    glm::vec2 m_ItemSize{400.f, 420.f};
    glm::vec2 m_ContentPadding{0.f};  // left inset of the first column, top inset of the first row
    float m_ClippingWndSize = 0.f;    // height of the view; 0: the viewport's own
    float m_Spacling = 20.f;
    int m_MaxRowCount = 100;
    int m_MaxColumnCount = 3;

    CL_JSON_FIELDS_FRIEND(ScrollViewCircle, scrollRect, itemTemplate, m_ItemSize, m_ContentPadding,
                          m_ClippingWndSize, m_Spacling, m_MaxRowCount, m_MaxColumnCount)

    void OnAwake() override;
    void OnRemove() override;
    // Makes the map picture of one cell in view that still waits for it.
    void Update(float dt) override;

    void Init(int maxRowCount, int maxColumnCount, const std::vector<ItemData>& itemDatasList);
    void SetItemDataList(const std::vector<ItemData>& itemDatasList);
    void OnScrollRectValueChange(glm::vec2 position);
    void OnItemListChange(int index);
    void RefreshRowItem(int minRow, int maxRow);

    // The cells on show, by row then column.
    std::vector<Item*> VisibleItems() const;
    int ShownRowCount() const { return int(m_DictToShowingItem.size()); }
    // Every cell made so far, shown or spare.
    int CreatedItemCount() const { return mCreated; }
    int FirstVisibleRow() const { return lastIndex; }
    int ShowMaxRowCount() const { return m_ShowMaxRowCount; }
    const std::vector<ItemData>& ItemDataList() const { return m_ItemDataList; }
    platform::ScrollRect* Scroll() const;

  private:
    void Resolve();
    Item* PushItem();
    void EnqueueItem(Item* item);
    std::vector<platform::Ref<Item>> PushItemList();
    void EnqueueItemList(std::vector<platform::Ref<Item>> list);
    void RecycleRow(int row);
    void SetItemPosition(Item& item, int rowIndex, int columnIndex);
    float ViewHeight() const;

    platform::Ref<platform::ScrollRect> m_ScrollRect;
    platform::Ref<platform::RectTransform> m_ViewRect, m_Content;
    int m_ShowMaxRowCount = 0;
    std::vector<ItemData> m_ItemDataList;
    std::map<int, std::vector<platform::Ref<Item>>> m_DictToShowingItem;
    std::deque<std::vector<platform::Ref<Item>>> m_CacheList;
    std::deque<platform::Ref<Item>> m_CacheItemList;
    int lastIndex = 0;
    int mCreated = 0;
    int mConnection = 0;
    bool mInitialized = false;
};

}  // namespace carline
