/*
 * Shows a long grid with few nodes: only slots in sight of the scroll window hold a cell, and a
 * cell that leaves goes onto an idle stack for the next slot to take. Init comes first; it
 * measures the template cell and listens to the scroll view. ShowList then lays out the slots for
 * a count and fills the visible ones, and each scroll event runs UpdateCheck, which exchanges
 * cells at the edges. Both work on cellInfos_, a position and perhaps a cell per slot, and shown_,
 * the indices of the slots holding one.
 */
#include "framework/screens/recycle_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/scroll_rect.h"

namespace ss::Recycle {
namespace {

constexpr glm::vec2 kTopLeft{0, 1};

// Rounds up, so a part-filled row counts: 10 cells in 3 lines give 12 / 3 = 4 rows, and 0 cells
// give 0. It needs lines >= 1, which Init enforces.
int Rows(int num, int lines) { return (num + lines - 1) / lines; }

}  // namespace

void RecycleView::Init(FillCallback callBack, FillCallback onClickCallBack) {
  LogDebug("recycle 初始化了 ");
  FuncCallBackFunc_ = std::move(callBack);
  FuncOnClickCallBack_ = std::move(onClickCallBack);
  // A repeated call replaces the callbacks and nothing else; measuring and subscribing happen
  // once.
  if (isInit_) return;

  scrollRect_ = node().Get<ScrollRect>();
  if (!scrollRect_) throw MissingError("scroll view on", node().name());
  Node* content = scrollRect_->content.TryGet();
  if (!content) throw MissingError("scroll content of", node().name());
  content_ = content;
  if (!cell) {
    if (content->child_count() == 0) throw MissingError("cell template in", node().name());
    cell = content->child(0);
  }
  lines = std::max(lines, 1);

  Node& templ = *cell;
  SetPoolsObj(templ);  // the template is the first idle cell
  templ.SetPivot(kTopLeft);
  CheckAnchors(templ);
  templ.SetAnchoredPosition({0, 0});
  cellW_ = templ.RectSize().x;
  cellH_ = templ.RectSize().y;

  contentW_ = content->RectSize().x;
  contentH_ = content->RectSize().y;

  // row_ is the horizontal gap, added to the cell width, and col_ the vertical one, added to the
  // height, whichever way the list scrolls. squareSpacing counts only when both parts of Spacing
  // are 0.
  row_ = Spacing.x;
  col_ = Spacing.y;
  if (row_ == 0 && col_ == 0) {
    row_ = col_ = squareSpacing;
  } else {
    squareSpacing = 0;
  }

  content->SetPivot(kTopLeft);
  CheckAnchors(*content);

  // This removes every listener of the scroll view, not just this list's own, so others must
  // subscribe after Init.
  scrollRect_->on_value_changed.Clear();
  scrollRect_->on_value_changed.Add(this, [this](glm::vec2 value) { ScrollRectListener(value); });
  if (firstArrow || endArrow) UpdateArrows();
  isInit_ = true;
}

void RecycleView::CheckAnchors(Node& rect) const {
  // A cell or the content hangs from the top-left corner; it keeps its size when its anchors change.
  glm::vec2 size = rect.RectSize();
  glm::vec2 min = rect.rect().anchor_min, max = rect.rect().anchor_max;
  auto is = [&](glm::vec2 a, glm::vec2 b) { return min == a && max == b; };
  if (dir == E_Direction::Vertical) {
    if (is({0, 1}, {0, 1}) || is({0, 1}, {1, 1})) return;
    rect.SetAnchors({0, 1}, {1, 1});
  } else {
    if (is({0, 1}, {0, 1}) || is({0, 0}, {0, 1})) return;
    rect.SetAnchors({0, 0}, {0, 1});
  }
  rect.SetRectSize(size);
}

glm::vec3 RecycleView::SlotPosition(int index) const {
  // Vertical, 3 lines, cells of 100 x 50, gaps 10 and 5, no lead: index 7 is row 2, column 1, at x
  // = 110, y = -110. Y is negative because slots hang down from the top-left corner.
  int along = index / lines, across = index % lines;
  if (dir == E_Direction::Vertical) {
    return {(cellW_ + row_) * static_cast<float>(across),
            -lead_ - (cellH_ + col_) * static_cast<float>(along), 0};
  }
  return {lead_ + (cellW_ + row_) * static_cast<float>(along), -(cellH_ + col_) * static_cast<float>(across),
          0};
}

bool RecycleView::IsOutRange(glm::vec3 pos) const {
  glm::vec2 at = content_->AnchoredPosition();
  glm::vec2 window = node().RectSize();
  // The sum is the cell's top edge measured from the window's top. With 50-high cells and a
  // 200-high window, it is in range from -200 to 50; a cell just touching an edge still counts as
  // in.
  if (dir == E_Direction::Vertical) return at.y + pos.y > cellH_ || at.y + pos.y < -window.y;
  return at.x + pos.x < -cellW_ || at.x + pos.x > window.x;
}

std::pair<int, int> RecycleView::CandidateRange() const {
  const int num = static_cast<int>(cellInfos_.size());
  // The pair is inclusive, so {0, -1} is the empty range: a loop from first to second never runs.
  if (num == 0) return {0, -1};
  glm::vec2 at = content_->AnchoredPosition();
  glm::vec2 window = node().RectSize();
  float step = dir == E_Direction::Vertical ? cellH_ + col_ : cellW_ + row_;
  if (!(step > 0)) return {0, num - 1};  // a degenerate grid: look at every slot
  float first, last;
  if (dir == E_Direction::Vertical) {
    first = (at.y - cellH_) / step;
    last = (at.y + window.y) / step;
  } else {
    first = (-cellW_ - at.x) / step;
    last = (window.x - at.x) / step;
  }
  // A row to spare on each side; the exact test decides.
  const int rows = Rows(num, lines);
  // Clamping happens on floats because converting one outside the int range is undefined. With
  // 50-high cells, step 55, window 200, content at 120 and 30 cells in 3 lines, first is 1.27 and
  // last 5.8; that gives rows 0 to 7 and slots 0 to 23, of which rows 2 to 5 pass IsOutRange.
  int lo = static_cast<int>(std::clamp(std::floor(first) - 1, 0.0f, static_cast<float>(rows)));
  int hi = static_cast<int>(std::clamp(std::ceil(last) + 1, -1.0f, static_cast<float>(rows - 1)));
  if (hi < lo) return {0, -1};
  return {lo * lines, std::min(num - 1, hi * lines + lines - 1)};
}

void RecycleView::Show(int index, CellInfo& info) {
  // The slot takes its cell before the fill callback runs, so if that throws, the cell still
  // belongs to the slot and is not lost to the pool.
  if (!info.obj) info.obj = GetPoolsObj().ref();
  Node& shown = *info.obj;
  shown.SetAnchoredPosition(glm::vec2(info.pos));
  // The name carries the slot index, and GetCellIndex parses it on a click; a fill callback must
  // not rename the cell.
  shown.SetName(std::to_string(index));
  shown.SetActive(true);
  if (FuncCallBackFunc_) FuncCallBackFunc_(shown, index);
}

void RecycleView::ShowList(int num) {
  minIndex_ = maxIndex_ = -1;
  if (!isInit_ || !content_) return;
  num = std::max(num, 0);
  Node& content = *content_;
  glm::vec2 window = node().RectSize();
  const float rows = static_cast<float>(Rows(num, lines));
  if (dir == E_Direction::Vertical) {
    contentH_ = (col_ + cellH_) * rows;
    contentW_ = content.RectSize().x;
    content.SetRectSize({contentW_, std::max(contentH_, window.y)});
    // A new count scrolls back to the start; the same count keeps the scroll position, so a list
    // can be refreshed in place.
    if (num != maxCount_) content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
  } else {
    contentW_ = (row_ + cellW_) * rows;
    contentH_ = content.RectSize().y;
    content.SetRectSize({std::max(contentW_, window.x), contentH_});
    if (num != maxCount_) content.SetAnchoredPosition({0, content.AnchoredPosition().y});
  }
  // The cells' own extent, without the gap after the last; it is centred when the window has room to spare.
  lead_ = 0;
  if (centerShort && rows > 0) {
    // Three rows of 50 with gaps of 5 make contentH_ 165 and the span 160; in a window of 200 the
    // lead is 20.
    float span = dir == E_Direction::Vertical ? contentH_ - col_ : contentW_ - row_;
    float room = dir == E_Direction::Vertical ? window.y : window.x;
    if (span < room) lead_ = (room - span) / 2;
  }

  int start = 0;
  if (isInited_) {
    // Slots below `start` keep their cells, the rest hand theirs back. maxCount_ still holds the
    // previous count here: going from 10 to 6 frees slots 6 to 9, going from 6 to 10 keeps 0 to 5.
    // With isClearList all are freed.
    start = isClearList ? 0 : std::min(num, maxCount_);
    for (int i : shown_) {
      if (i < start) continue;
      if (Node* obj = cellInfos_[static_cast<size_t>(i)].obj.TryGet()) SetPoolsObj(*obj);
      cellInfos_[static_cast<size_t>(i)].obj.Reset();
    }
  }

  std::vector<CellInfo> old = std::move(cellInfos_);
  cellInfos_.assign(static_cast<size_t>(num), CellInfo{});
  shown_.clear();
  maxCount_ = num;
  isInited_ = true;
  for (int i = 0; i < num; ++i) {
    CellInfo& info = cellInfos_[static_cast<size_t>(i)];
    if (i < start) info = std::move(old[static_cast<size_t>(i)]);
    info.pos = SlotPosition(i);  // a kept cell moves with the lead when the count changes it
    if (IsOutRange(info.pos)) {
      if (Node* obj = info.obj.TryGet()) SetPoolsObj(*obj);
      info.obj.Reset();
      continue;
    }
    // These two record the first and last visible slot of this layout; UpdateCheck does not move
    // them when the list scrolls.
    if (minIndex_ == -1) minIndex_ = i;
    maxIndex_ = i;
    shown_.push_back(i);
    // Kept cells pass through here as well, so each visible slot is filled anew even when the
    // count is unchanged.
    Show(i, info);
  }
  UpdateArrows();
}

void RecycleView::ScrollRectListener(glm::vec2 /*value*/) { UpdateCheck(); }

void RecycleView::UpdateCheck() {
  if (!content_ || cellInfos_.empty()) return;
  // Only the slots that hold a cell now, and those that may come into sight, can change.
  auto [lo, hi] = CandidateRange();
  std::vector<int> candidates = shown_;
  for (int i = lo; i <= hi; ++i) candidates.push_back(i);
  // A slot can be both shown and in the range. Without removing duplicates, settle would list it
  // twice in shown_; sorting also makes the fills run in slot order.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

  auto settle = [&] {
    shown_.clear();
    for (int i : candidates) {
      if (cellInfos_[static_cast<size_t>(i)].obj) shown_.push_back(i);
    }
  };
  // Cells that left go back first, so that the slots coming in reuse them whichever way the list moves.
  for (int i : candidates) {
    CellInfo& info = cellInfos_[static_cast<size_t>(i)];
    if (info.obj && IsOutRange(info.pos)) {
      SetPoolsObj(*info.obj);
      info.obj.Reset();
    }
  }
  try {
    for (int i : candidates) {
      CellInfo& info = cellInfos_[static_cast<size_t>(i)];
      if (!info.obj && !IsOutRange(info.pos)) Show(i, info);
    }
  } catch (...) {
    settle();  // a failing fill ends the update at that slot; what was done stays consistent
    throw;
  }
  settle();
  UpdateArrows();
}

Node& RecycleView::GetPoolsObj() {
  Node* obj = nullptr;
  // Entries whose node has been destroyed are skipped; the template is copied only when no idle
  // cell is left.
  while (!obj && !Pool_.empty()) {
    obj = Pool_.back().TryGet();
    Pool_.pop_back();
  }
  if (!obj) obj = &node().scene().Instantiate(*cell, &*content_);
  obj->SetParent(&*content_, true);
  // Reparenting with the world pose kept can change the local scale, so it is reset here. The
  // position is left to Show.
  obj->SetLocalScale(1.0f);
  obj->SetActive(true);
  return *obj;
}

void RecycleView::SetPoolsObj(Node& cell_obj) {
  if (!cell_obj.IsAlive()) return;
  // An idle cell stays a child of the content and is merely hidden; the last one handed back is
  // the first reused.
  Pool_.push_back(cell_obj.ref());
  cell_obj.SetActive(false);
}

int RecycleView::GetCellIndex(const Node& cell_obj) {
  const std::string& name = cell_obj.name();
  int index = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The whole name must be a number: "12" gives 12, while "12(Clone)" or an empty name throws.
  if (name.empty() || ec != std::errc() || end != name.data() + name.size()) {
    throw DataError("a list cell named \"" + name + "\" has no slot index");
  }
  return index;
}

void RecycleView::OnClickCell(Node& cell_obj) {
  if (!FuncOnClickCallBack_) throw DataError("the list " + node().name() + " has no click callback");
  FuncOnClickCallBack_(cell_obj, GetCellIndex(cell_obj));
}

void RecycleView::UpdateArrows() {
  if (!firstArrow && !endArrow) return;
  if (!scrollRect_) return;
  glm::vec2 normalized = scrollRect_->normalized_position();
  glm::vec2 window = node().RectSize();
  float p = dir == E_Direction::Vertical ? normalized.y : normalized.x;
  // contentH_ and contentW_ hold the rows' own extent, not the node's size, which ShowList pads to
  // fill the window. A short list thus gives a negative value here, and both arrows are hidden.
  float extra = dir == E_Direction::Vertical ? contentH_ - window.y : contentW_ - window.x;
  bool first = false, end = false;
  if (extra >= kArrowSlack) {
    // From kArrowEndMark up only endArrow shows, between the two marks both do, and up to
    // kArrowStartMark only firstArrow.
    if (p >= kArrowEndMark) {
      end = true;
    } else {
      first = true;
      end = p > kArrowStartMark;
    }
  }
  if (Node* arrow = firstArrow.TryGet()) arrow->SetActive(first);
  if (Node* arrow = endArrow.TryGet()) arrow->SetActive(end);
}

void RecycleView::OnDestroy() {
  // Dropping the callbacks also releases whatever they captured.
  FuncCallBackFunc_ = {};
  FuncOnClickCallBack_ = {};
}

void RecycleView::RemapRefs(const CloneMap& map) {
  // A copy keeps the settings and starts over: its screen sets it up and shows its own list.
  map.Remap(firstArrow);
  map.Remap(endArrow);
  map.Remap(cell);
  FuncCallBackFunc_ = {};
  FuncOnClickCallBack_ = {};
  // With isInit_ false, ShowList does nothing until the copy's own Init has run in full, against
  // its own scroll view and content.
  isInit_ = isInited_ = false;
  content_.Reset();
  scrollRect_.Reset();
  // No count equals -1, so the copy's first ShowList takes its count as new and starts scrolled to
  // the beginning.
  maxCount_ = minIndex_ = maxIndex_ = -1;
  cellInfos_.clear();
  shown_.clear();
  Pool_.clear();
}

}  // namespace ss::Recycle
