#include "platform/ui/scroll_rect.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui_fixture.h"

namespace ss {
namespace {

// A vertical list: a 400 x 600 viewport at (100, 100) holding 2000 points of cells, each with a button.
class ScrollTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Node& view = Rect(*canvas, "scroll", {100, 100}, {400, 600});
    view.Add<Image>();
    view.Add<RectClip>();
    content = &Rect(view, "content", {0, 600}, {400, 2000});
    content->SetPivot({0, 1});  // hangs from the top
    content->SetAnchoredPosition({0, 600});
    for (int i = 0; i < 20; ++i) {
      Node& cell = Rect(*content, "cell" + std::to_string(i), {0, 2000 - (i + 1) * 100.0f}, {400, 100});
      cell.Add<Image>();
      cell.Add<Button>()->AddListener(nullptr, [this] { ++clicks; });
    }
    scroll = view.Add<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
  }
  float Top() const { return content->AnchoredPosition().y; }  // 600 at the start, 2000 at the end

  Node* content = nullptr;
  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, DragOnACellMovesTheListAndIsNoClick) {
  Node* pressed = EventSystem::Get().WhatTapHits(scene, {300, 200}).hit.TryGet();
  Drag({300, 200}, {300, 500}, 5, false);
  EXPECT_FLOAT_EQ(pressed->LocalScale().x, 1);  // the cell's button let go when the drag began
  Input::Get().TouchUp(0, {300, 500});
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(Top(), 850);
  Tap({300, 400});
  EXPECT_EQ(clicks, 1);
}

// A cell that can be dragged out of the list (a seed packet onto a field).
struct DragOut : Component::Copyable<DragOut>, BeginDragHandler, DragHandler, EndDragHandler {
  static constexpr std::string_view kTypeName = "DragOut";
  int drags = 0;
  void OnBeginDrag(PointerEvent&) override { ++drags; }
  void OnDrag(PointerEvent&) override { ++drags; }
  void OnEndDrag(PointerEvent&) override { ++drags; }
};

TEST_F(ScrollTest, ADisabledDragHandlerGetsNothingAndTheListTakesTheDrag) {
  auto* packet = content->child(0)->Add<DragOut>();
  Drag({300, 650}, {300, 500});
  EXPECT_GT(packet->drags, 2);
  EXPECT_FLOAT_EQ(Top(), 600);  // the packet took it, not the list
  packet->drags = 0;
  packet->SetEnabled(false);
  Drag({300, 650}, {300, 800});
  EXPECT_EQ(packet->drags, 0);
  EXPECT_GT(Top(), 700);
}

TEST_F(ScrollTest, GlidingSlowsStopsAndStaysWithinTheEnds) {
  scroll->movement = ScrollRect::Movement::kClamped;
  Drag({300, 150}, {300, 650}, 3);  // a fast flick upwards
  EXPECT_GT(scroll->velocity().y, 0);
  float after_flick = Top();
  for (int i = 0; i < 600 && scroll->velocity() != glm::vec2(0, 0); ++i) Step();
  EXPECT_EQ(scroll->velocity(), glm::vec2(0, 0));
  EXPECT_GT(Top(), after_flick);
  EXPECT_LE(Top(), 2000.01f);
  EXPECT_GE(Top(), 599.99f);

  Drag({300, 650}, {300, 100}, 2);  // back past the top end
  for (int i = 0; i < 600 && scroll->velocity() != glm::vec2(0, 0); ++i) Step();
  EXPECT_FLOAT_EQ(Top(), 600);
}

TEST_F(ScrollTest, ElasticEdgesGiveAndSpringBack) {
  Drag({300, 650}, {300, 150}, 4, false);  // pull the top of the list down, past its end
  float pulled = Top();
  EXPECT_LT(pulled, 600);
  EXPECT_GT(pulled, 600 - 500 + 100);  // gives much less than the pull
  Input::Get().TouchUp(0, {300, 150});
  Step();
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_NEAR(Top(), 600, 0.5);
}

TEST_F(ScrollTest, NormalizedPositionReadsAndSets) {
  EXPECT_FLOAT_EQ(scroll->normalized_position().y, 1);  // the top shows
  Step();
  std::vector<glm::vec2> told;
  scroll->on_value_changed.Add([&](glm::vec2 p) { told.push_back(p); });
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Top(), 2000);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(Top(), 1300);
  EXPECT_FLOAT_EQ(scroll->normalized_position().y, 0.5f);
  Step();
  ASSERT_EQ(told.size(), 1u);  // once a frame
  EXPECT_FLOAT_EQ(told[0].y, 0.5f);
}

// The bar beside the list shows how much of the content is in view and where: its thumb is the view's share
// of the track and slides from the top to the bottom as the list does. The bar is gone while all is in view.
TEST_F(ScrollTest, TheBarsThumbShowsTheShareAndPlaceInView) {
  Node& track = Rect(scroll->node(), "bar", {384, 20}, {16, 560});
  Node& thumb = scene.CreateNode("thumb", &track);
  thumb.MakeRect();
  thumb.SetAnchors({0.5f, 1}, {0.5f, 1});
  thumb.SetPivot({0.5f, 1});
  thumb.SetSizeDelta({16, 120});
  scroll->bar = &track;
  Step();
  EXPECT_FLOAT_EQ(thumb.RectSize().y, 560 * 600 / 2000.0f);
  EXPECT_FLOAT_EQ(thumb.AnchoredPosition().y, 0);
  scroll->SetVerticalNormalizedPosition(0);  // the list's end
  Step();
  EXPECT_FLOAT_EQ(thumb.AnchoredPosition().y, -(560 - 168.0f));
  content->SetSizeDelta({400, 500});
  Step();
  EXPECT_FALSE(track.active_self());
  content->SetSizeDelta({400, 2000});
  Step();
  EXPECT_TRUE(track.active_self());
}

TEST_F(ScrollTest, DragEndedByCodeAndCellDestroyedMidway) {
  Input::Get().TouchDown(0, {300, 200});
  Step();
  Input::Get().TouchMove(0, {300, 300});
  Step();
  EXPECT_TRUE(EventSystem::Get().IsDragging());
  EventSystem::Get().EndDrag();
  EXPECT_FALSE(scroll->dragging());
  float stopped = Top();
  Input::Get().TouchMove(0, {300, 450});
  Step();
  EXPECT_FLOAT_EQ(Top(), stopped);

  Input::Get().TouchUp(0, {300, 450});
  Step();
  EXPECT_EQ(clicks, 0);

  Input::Get().TouchDown(0, {300, 200});
  Step();
  Scene::Destroy(EventSystem::Get().WhatTapHits(scene, {300, 200}).hit.TryGet());
  Input::Get().TouchMove(0, {300, 400});
  Step();
  Input::Get().TouchUp(0, {300, 400});
  Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollTest, WheelOverTheListScrollsItInsteadOfPinching) {
  Input::Get().Wheel(-2, {300, 400});  // down: shows what lies further down
  Step();
  EXPECT_EQ(Input::Get().touch_count(), 0);
  EXPECT_FLOAT_EQ(Top(), 600 + 2 * scroll->scroll_sensitivity);
  Input::Get().Wheel(1, {700, 1200});  // away from the list: the map's pinch
  Step();
  EXPECT_EQ(Input::Get().touch_count(), 2);
}

}  // namespace
}  // namespace ss
