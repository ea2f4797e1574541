// A scroll list that keeps cells only for the slots in sight. The list lays out `ShowList(n)` slots in a
// grid that scrolls one way; a cell that scrolls out is hidden and kept in a stack, and a slot that scrolls
// in takes a cell from that stack (or a new copy of the cell template) and has the screen fill it:
//
//   RecycleView& list = *View("scroll").Add<Recycle::RecycleView>();
//   list.lines = 2;
//   list.Init([this](Node& cell, int index) { FillCell(cell, index); });
//   list.ShowList(static_cast<int>(entries.size()));  // again whenever the entries change
//
// It sits on the node of a scroll view; the cell template is the content's first child unless `cell` names
// another, and it is itself the first cell shown. A cell shown in a slot is named with the slot's index
// ("0", "1", ...). Calling ShowList with the same count keeps the scroll position and refills in place; with
// another count the list goes back to its start.
//
// Scrolling costs the same for a list of ten thousand as for one of twenty: only the slots that were or
// come into sight are looked at.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace ss {

class ScrollRect;

namespace Recycle {

enum class E_Direction { Horizontal = 0, Vertical = 1 };

class RecycleView final : public Component::Copyable<RecycleView> {
 public:
  static constexpr std::string_view kTypeName = "RecycleView";
  // Below this much content past the window, both scroll hints hide.
  static constexpr float kArrowSlack = 10;
  // Where along the scroll the hints change: past the end mark only the end hint shows.
  static constexpr float kArrowEndMark = 0.9f;
  static constexpr float kArrowStartMark = 0.1f;

  using FillCallback = std::function<void(Node& cell, int index)>;

  struct CellInfo {
    glm::vec3 pos{0};  // in the content, from its top-left corner
    Ref<Node> obj;     // the cell shown in the slot, or none
  };

  // ---- Settings (set before Init)
  Ref<Node> firstArrow;  // scroll hints, optional
  Ref<Node> endArrow;
  E_Direction dir = E_Direction::Vertical;
  int lines = 1;             // cells side by side across the scroll direction
  float squareSpacing = 5;   // both gaps, used when Spacing is (0, 0)
  Ref<Node> cell;            // the cell template; the content's first child when unset
  glm::vec2 Spacing{0, 0};   // horizontal and vertical gap
  bool isClearList = false;  // every ShowList gives back every cell and refills every slot
  // A list shorter than its window stands in the window's middle along the scroll direction, so that a lone
  // card does not sit at one end of an empty strip; a longer list starts at its start and scrolls as ever.
  bool centerShort = false;

  // Set-up: keeps the callbacks (a later call only replaces them). `onClickCallBack` serves OnClickCell.
  void Init(FillCallback callBack, FillCallback onClickCallBack = {});
  // Lays out `num` slots and fills the cells in sight. Before Init it does nothing.
  void ShowList(int num);
  // The cell of a slot by its name. Throws DataError when the cell has no click callback or no index name.
  void OnClickCell(Node& cell_obj);
  // The slot index that a cell's name holds. Throws DataError when the name is no index.
  static int GetCellIndex(const Node& cell_obj);
  // The scroll view's change of position: gives back cells that left the window, fills slots that entered.
  void ScrollRectListener(glm::vec2 value);

  // A cell from the stack, or a new copy of the template; under the content, scale 1, active.
  Node& GetPoolsObj();
  // Hides a live cell and keeps it for reuse.
  void SetPoolsObj(Node& cell_obj);

  // ---- What the list stands at
  int maxCount() const { return maxCount_; }
  int minIndex() const { return minIndex_; }
  int maxIndex() const { return maxIndex_; }
  const std::vector<CellInfo>& cellInfos() const { return cellInfos_; }
  glm::vec2 content_size() const { return {contentW_, contentH_}; }
  glm::vec2 gaps() const { return {row_, col_}; }  // horizontal, vertical
  float lead() const { return lead_; }             // the space before the first slot (centerShort)
  size_t pooled() const { return Pool_.size(); }
  Node* content() const { return content_.TryGet(); }

  void OnDestroy() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  bool IsOutRange(glm::vec3 pos) const;
  glm::vec3 SlotPosition(int index) const;
  // The slots that may be in sight at the content's position: a range a row wider on each side.
  std::pair<int, int> CandidateRange() const;
  void Show(int index, CellInfo& info);
  void UpdateCheck();
  void UpdateArrows();
  void CheckAnchors(Node& rect) const;

  FillCallback FuncCallBackFunc_;
  FillCallback FuncOnClickCallBack_;
  float contentW_ = 0, contentH_ = 0;
  float cellW_ = 0, cellH_ = 0;
  float row_ = 0, col_ = 0;
  float lead_ = 0;
  bool isInit_ = false;
  bool isInited_ = false;
  Ref<Node> content_;
  Ref<ScrollRect> scrollRect_;
  int maxCount_ = -1;
  int minIndex_ = -1, maxIndex_ = -1;
  std::vector<CellInfo> cellInfos_;
  std::vector<int> shown_;  // the slots that hold a cell, ascending
  std::vector<Ref<Node>> Pool_;
};

}  // namespace Recycle

using Recycle::RecycleView;

}  // namespace ss
