#include "framework/screens/recycle_view.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/support/scene_fixture.h"
#include "platform/ui/scroll_rect.h"

namespace ss {
namespace {

// A window of 300 x 500 over a content whose first child is a 100 x 50 cell.
class RecycleViewTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    window = &Rect(scene.CreateNode("Canvas"), "scroll", {300, 500});
    content = &Rect(*window, "content", {300, 500});
    templ = &Rect(*content, "cell", {100, 50});
    ScrollRect* scroll = window->Add<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    list = window->Add<RecycleView>();
  }
  Node& Rect(Node& parent, std::string name, glm::vec2 size) {
    Node& n = scene.CreateNode(std::move(name), &parent);
    n.MakeRect();
    n.SetSizeDelta(size);
    return n;
  }
  void Init() {
    list->Init([this](Node& cell, int index) {
      fills.push_back(index);
      cells.insert(&cell);
    });
  }
  void ScrollTo(float y) {
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
    list->ScrollRectListener({0, 0});
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (size_t i = 0; i < list->cellInfos().size(); ++i) {
      if (list->cellInfos()[i].obj) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  int ActiveCells() const {
    int n = 0;
    for (const auto& child : content->children()) n += child->active_self() ? 1 : 0;
    return n;
  }

  Node* window = nullptr;
  Node* content = nullptr;
  Node* templ = nullptr;
  RecycleView* list = nullptr;
  std::vector<int> fills;
  std::set<Node*> cells;
};

TEST_F(RecycleViewTest, SlotsSitInAGridWithTheirGaps) {
  list->lines = 2;
  list->Spacing = {10, 20};
  Init();
  list->ShowList(5);
  EXPECT_EQ(list->cellInfos()[3].pos, glm::vec3(110, -70, 0));
  EXPECT_FLOAT_EQ(list->content_size().y, 210);
  EXPECT_FLOAT_EQ(content->RectSize().y, 500);  // the window is taller than the slots
  EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3, 4}));
  // The template itself is the first cell shown, named after its slot.
  EXPECT_EQ(list->cellInfos()[0].obj.TryGet(), templ);
  EXPECT_EQ(templ->name(), "0");
  EXPECT_EQ(RecycleView::GetCellIndex(*list->cellInfos()[4].obj), 4);
}

TEST_F(RecycleViewTest, NoSpacingUsesTheSquareGap) {
  Init();
  EXPECT_EQ(list->gaps(), glm::vec2(5, 5));
}

TEST_F(RecycleViewTest, ShowingFewerOrMoreGivesBackAndTakesCells) {
  Init();
  list->ShowList(20);  // 55 a slot: slots 0..9 are in the 500 high window
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(list->maxIndex(), 9);

  list->ShowList(3);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list->pooled(), 7u);
  EXPECT_EQ(ActiveCells(), 3);

  fills.clear();
  list->ShowList(30);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(cells.size(), 10u);  // every cell reused, none made beyond the first ten

  list->ShowList(0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(ActiveCells(), 0);
  EXPECT_EQ(content->RectSize(), glm::vec2(300, 500));
  EXPECT_EQ(list->minIndex(), -1);
}

TEST_F(RecycleViewTest, TheSameCountKeepsThePlaceAndAnotherGoesBackToTheTop) {
  Init();
  list->ShowList(100);
  ScrollTo(550);
  list->ShowList(100);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 550);
  EXPECT_EQ(Shown().front(), 10);
  list->ShowList(99);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
  EXPECT_EQ(Shown().front(), 0);
}

TEST_F(RecycleViewTest, ScrollingOutAndBackFillsTheSlotAgain) {
  Init();
  list->ShowList(100);
  fills.clear();
  ScrollTo(600);  // slot 0's top is 600 above the window: out
  EXPECT_EQ(Shown().front(), 10);
  EXPECT_FALSE(list->cellInfos()[0].obj);
  ScrollTo(0);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(std::count(fills.begin(), fills.end(), 0), 1);
  EXPECT_EQ(cells.size(), 11u);  // one cell more than fits, at most
}

TEST_F(RecycleViewTest, TenThousandEntriesKeepOnlyTheCellsInSight) {
  Init();
  list->ShowList(10000);
  for (float y = 0; y < 55 * 10000; y += 333) {
    ScrollTo(y);
    ASSERT_LE(Shown().size(), 11u);
    // What is shown is exactly what the window sees.
    int first = Shown().front();
    EXPECT_LE(-55 * first + y, 50);
    EXPECT_GT(-55 * (first - 1) + y, 50);
  }
  EXPECT_LE(cells.size(), 12u);
  ScrollTo(55 * 9990);  // a jump to the end
  EXPECT_EQ(Shown().back(), 9999);
  EXPECT_EQ(ActiveCells(), static_cast<int>(Shown().size()));
}

TEST_F(RecycleViewTest, AHorizontalListScrollsAlongX) {
  list->dir = Recycle::E_Direction::Horizontal;
  list->lines = 2;
  Init();
  list->ShowList(40);  // 105 a column: columns 0..2 are in the 300 wide window
  EXPECT_EQ(list->cellInfos()[3].pos, glm::vec3(105, -55, 0));
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  content->SetAnchoredPosition({-400, 0});
  list->ScrollRectListener({0, 0});
  EXPECT_EQ(Shown().front(), 6);  // column 3 starts 85 left of the window's edge: still in
}

// Window 300 x 500, cells 100 x 50, gaps 5: a short list stands in the middle of the scroll direction; one
// that fills the window starts at its start. A count that changes moves the cells it keeps.
TEST_F(RecycleViewTest, AShortListStandsCentredAndALongOneAtItsStart) {
  struct Case {
    Recycle::E_Direction dir;
    int count;
    float lead;
  };
  const Case cases[] = {
      {Recycle::E_Direction::Horizontal, 1, 100},    // 100 of 300
      {Recycle::E_Direction::Horizontal, 2, 47.5f},  // 205 of 300
      {Recycle::E_Direction::Horizontal, 3, 0},      // 310: past the window
      {Recycle::E_Direction::Vertical, 2, 197.5f},   // 105 of 500
      {Recycle::E_Direction::Vertical, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    SetUp();
    list->dir = c.dir;
    list->centerShort = true;
    Init();
    list->ShowList(c.count);
    EXPECT_EQ(list->lead(), c.lead);
    glm::vec3 first =
        c.dir == Recycle::E_Direction::Horizontal ? glm::vec3(c.lead, 0, 0) : glm::vec3(0, -c.lead, 0);
    EXPECT_EQ(list->cellInfos()[0].pos, first);
    EXPECT_EQ(glm::vec3(list->cellInfos()[0].obj->AnchoredPosition(), 0), first);
  }
}

TEST_F(RecycleViewTest, ACentredListThatGrowsStartsAtItsStartAndScrolls) {
  list->dir = Recycle::E_Direction::Horizontal;
  list->centerShort = true;
  Init();
  list->ShowList(1);
  Node* lone = list->cellInfos()[0].obj.TryGet();
  ASSERT_NE(lone, nullptr);
  list->ShowList(40);
  EXPECT_EQ(list->cellInfos()[0].obj.TryGet(), lone);  // kept, and moved to the start
  EXPECT_EQ(lone->AnchoredPosition(), glm::vec2(0, 0));
  EXPECT_EQ(list->cellInfos()[3].pos, glm::vec3(315, 0, 0));
  EXPECT_EQ(list->content_size().x, 40 * 105.0f);
  content->SetAnchoredPosition({-400, 0});
  list->ScrollRectListener({0, 0});
  EXPECT_EQ(Shown().front(), 3);  // slot 3 ends 20 right of the window's left edge
  list->ShowList(2);
  EXPECT_EQ(list->cellInfos()[1].pos, glm::vec3(47.5f + 105, 0, 0));
}

TEST_F(RecycleViewTest, ClicksNeedACallbackAndAnIndexName) {
  Init();
  list->ShowList(3);
  Node& cell = *list->cellInfos()[2].obj;
  EXPECT_THROW(list->OnClickCell(cell), DataError);
  int clicked = -1;
  list->Init([](Node&, int) {}, [&](Node&, int index) { clicked = index; });
  list->OnClickCell(cell);
  EXPECT_EQ(clicked, 2);
  cell.SetName("cell");
  EXPECT_THROW(list->OnClickCell(cell), DataError);
}

TEST_F(RecycleViewTest, AFailingFillStopsTheScrollThereAndTheListStaysWhole) {
  bool fail = false;
  list->Init([&](Node&, int index) {
    if (fail && index == 12) throw DataError("no entry 12");
  });
  list->ShowList(100);
  fail = true;
  content->SetAnchoredPosition({0, 300});
  EXPECT_THROW(list->ScrollRectListener({0, 0}), DataError);
  fail = false;
  list->ScrollRectListener({0, 0});
  EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(ActiveCells(), 10);
}

TEST_F(RecycleViewTest, ACopyKeepsTheSettingsAndStartsOver) {
  list->lines = 2;
  Init();
  list->ShowList(50);
  Node& copy = scene.Instantiate(*window, window->parent());
  RecycleView& other = *copy.Get<RecycleView>();
  EXPECT_EQ(other.lines, 2);
  EXPECT_EQ(other.maxCount(), -1);
  int filled = 0;
  other.Init([&](Node& cell, int) {
    EXPECT_TRUE(cell.IsChildOf(&copy));
    ++filled;
  });
  other.ShowList(4);
  EXPECT_EQ(filled, 4);
  EXPECT_EQ(Shown().size(), 20u);  // the first list is as it was
}

TEST_F(RecycleViewTest, ArrowsHintAtTheContentPastTheWindow) {
  Node& up = Rect(*window, "up", {10, 10});
  Node& down = Rect(*window, "down", {10, 10});
  list->firstArrow = &up;
  list->endArrow = &down;
  Init();
  list->ShowList(5);  // fits: no hints
  EXPECT_FALSE(up.active_self());
  EXPECT_FALSE(down.active_self());
  list->ShowList(100);  // at the top the normalised position is 1
  EXPECT_FALSE(up.active_self());
  EXPECT_TRUE(down.active_self());
}

}  // namespace
}  // namespace ss
