#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonGlm.h"

namespace platform {

class GameObject;
class ScrollRect;

// A long list or grid in the ScrollRect on the same object that keeps only
// the cells in view: cells leaving the viewport are hidden and reused for
// the ones coming in, and onBind fills a cell for its item index. Items run
// in rows of `columns` cells, top to bottom, for a vertical scroll area, and
// in columns of `columns` cells, left to right, for a horizontal one. Cells
// come from cellFactory when set, else from the prefab `cellPrefab`. The
// list sizes and anchors the scroll content itself.
class RecycleList : public Component {
  public:
    std::string cellPrefab;
    glm::vec2 cellSize{200.f, 200.f};
    glm::vec2 spacing{0.f};
    int columns = 1;
    glm::vec4 padding{0.f};  // left, right, top, bottom
    int itemCount = 0;

    std::function<GameObject*(GameObject& content)> cellFactory;
    std::function<void(GameObject& cell, int index)> onBind;

    void SetItemCount(int count);
    int ItemCount() const { return itemCount; }
    // Lays out the content and binds the cells that came into view.
    void Refresh();
    // Binds every visible cell again (the items' data changed).
    void RebindAll();
    // Scrolls so the row (or column) of `index` starts at the viewport's edge.
    void ScrollTo(int index);
    // The visible cell of an item, or null when it is out of view.
    GameObject* CellFor(int index) const;
    std::vector<int> VisibleIndices() const;
    // Every cell made so far, visible or kept for reuse.
    size_t CreatedCells() const { return mCells.size() + mPool.size(); }

    void Start() override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

    CL_JSON_FIELDS_FRIEND(RecycleList, cellPrefab, cellSize, spacing, columns, padding, itemCount)

  private:
    bool Vertical() const;
    int Lines() const;
    glm::vec2 ContentSize(glm::vec2 viewSize) const;
    GameObject* MakeCell(GameObject& content);
    void Place(GameObject& cell, int index, glm::vec2 contentSize) const;

    ScrollRect* mScroll = nullptr;
    int mConnection = 0;
    std::map<int, Ref<GameObject>> mCells;
    std::vector<Ref<GameObject>> mPool;
    bool mWarned = false;
    bool mRefreshing = false;
};

}  // namespace platform
