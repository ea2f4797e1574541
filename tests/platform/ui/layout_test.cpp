/*
 * Checks where grids, rows and columns put their children and how large they make them. Tests
 * build plain rectangles, attach a layout component and then run the layout system directly or
 * through Step, since positions are only right after such a run. Expected values are written as
 * sums of padding, cells and gaps, with y measured upwards from the parent's lower edge.
 */
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/linear_layout.h"
#include "ui_fixture.h"

namespace ss {
namespace {

class LayoutTest : public test::UiFixture {
 protected:
  // The lower left corner of a child in its parent's rectangle (parents here have their pivot at the lower
  // left).
  static glm::vec2 Corner(const Node& child) {
    // LocalRect is relative to the child's own pivot, so its lower left is added to the child's
    // position to get a corner that holds for any pivot.
    glm::vec4 r = child.LocalRect();
    return glm::vec2(child.LocalPosition()) + glm::vec2(r.x, r.y);
  }
};

TEST_F(LayoutTest, GridPlacesCellsInRowsFromTheTopLeft) {
  Node& grid_node = Rect(*canvas, "grid", {0, 0}, {400, 300});
  for (int i = 0; i < 5; ++i) Rect(grid_node, "c" + std::to_string(i), {0, 0}, {10, 10});
  auto* grid = grid_node.Add<GridLayout>();
  grid->cell_size = {100, 50};
  grid->spacing = {10, 10};
  grid->padding = {5, 0, 5, 0};
  grid->constraint = GridLayout::Constraint::kFixedColumns;
  grid->constraint_count = 3;
  LayoutSystem::Get().Run();
  // Cell 4 is the second of the second row: 5 + 110 from the left, 5 + 60 from the top.
  EXPECT_EQ(Corner(*grid_node.child(0)), glm::vec2(5, 300 - 5 - 50));
  EXPECT_EQ(Corner(*grid_node.child(4)), glm::vec2(115, 300 - 65 - 50));
  EXPECT_EQ(grid_node.child(4)->RectSize(), glm::vec2(100, 50));

  LayoutSystem::Get().Run();
  // A run over an unchanged tree must do no layout work; the change of cell size below has to wake
  // it again.
  EXPECT_EQ(LayoutSystem::Get().last_runs(), 0);  // nothing changed

  grid->cell_size = {80, 80};
  grid_node.child(1)->SetActive(false);  // inactive children leave a gap to the next one
  LayoutSystem::Get().Run();
  EXPECT_GT(LayoutSystem::Get().last_runs(), 0);
  // With child 1 inactive, child 2 moves up into the second cell: 5 + 80 + 10 = 95 from the left,
  // still in the first row.
  EXPECT_EQ(Corner(*grid_node.child(2)), glm::vec2(5 + 90, 300 - 5 - 80));
  EXPECT_EQ(grid_node.child(2)->RectSize(), glm::vec2(80, 80));
}

TEST_F(LayoutTest, CornersAndFlexibleColumns) {
  Node& grid_node = Rect(*canvas, "grid", {0, 0}, {250, 200});
  for (int i = 0; i < 3; ++i) Rect(grid_node, "c" + std::to_string(i), {0, 0}, {10, 10});
  auto* grid = grid_node.Add<GridLayout>();
  grid->cell_size = {100, 100};
  grid->start_corner = GridLayout::Corner::kLowerRight;
  LayoutSystem::Get().Run();
  // Two columns fit; the first cell sits at the lower right of the two used.
  EXPECT_EQ(grid->GridShape(3), glm::ivec2(2, 2));
  EXPECT_EQ(Corner(*grid_node.child(0)), glm::vec2(100, 0));
  // The third child opens the second row, which lies above the first because filling starts at a
  // lower corner.
  EXPECT_EQ(Corner(*grid_node.child(2)), glm::vec2(100, 100));
}

TEST_F(LayoutTest, VerticalListGrowsWithItsRows) {
  Node& list = Rect(*canvas, "list", {0, 0}, {300, 10});
  auto* column = list.Add<VerticalLayout>();
  column->spacing = 10;
  column->padding = {10, 10, 10, 10};
  // With both sizes controlled, the rows lose their own 10 x 10 and take the list's width and
  // their preferred heights.
  column->control_width = column->control_height = true;
  column->expand_height = false;
  list.Add<ContentSizeFitter>()->vertical_fit = ContentSizeFitter::Fit::kPreferredSize;
  for (float h : {40.0f, 60.0f, 80.0f}) {
    Node& row = Rect(list, "row", {0, 0}, {10, 10});
    row.Add<LayoutElement>()->preferred_height = h;
  }
  Step();
  // The sum is 220; the list began at a height of 10, so the fitter did the growing.
  EXPECT_FLOAT_EQ(list.RectSize().y, 10 + 40 + 10 + 60 + 10 + 80 + 10);
  // The width is 300 less 10 of padding on either side.
  EXPECT_EQ(list.child(1)->RectSize(), glm::vec2(280, 60));
  EXPECT_EQ(Corner(*list.child(1)), glm::vec2(10, list.RectSize().y - 10 - 40 - 10 - 60));

  Scene::Destroy(list.child(0));
  Step();
  // Both the row's 40 and one gap of 10 disappear, which takes the height from 220 to 170.
  EXPECT_FLOAT_EQ(list.RectSize().y, 10 + 60 + 10 + 80 + 10);
}

TEST_F(LayoutTest, RowSharesRoomByFlexibleSize) {
  Node& row = Rect(*canvas, "row", {0, 0}, {300, 50});
  auto* layout = row.Add<HorizontalLayout>();
  layout->control_width = true;
  layout->expand_width = false;
  Rect(row, "fixed", {0, 0}, {10, 10}).Add<LayoutElement>()->preferred_width = 100;
  auto* grows = Rect(row, "grows", {0, 0}, {10, 10}).Add<LayoutElement>();
  grows->preferred_width = 50;
  grows->flexible_width = 1;
  Rect(row, "ignored", {7, 7}, {10, 10}).Add<LayoutElement>()->ignore_layout = true;
  LayoutSystem::Get().Run();
  EXPECT_FLOAT_EQ(row.child(0)->RectSize().x, 100);
  // The preferred widths use 100 + 50 of the 300. The 150 left over goes to the one child with a
  // flexible width, giving 50 + 150 = 200.
  EXPECT_FLOAT_EQ(row.child(1)->RectSize().x, 200);
  EXPECT_FLOAT_EQ(Corner(*row.child(1)).x, 100);
  // A child that ignores the layout keeps the place it was given and takes no share of the room.
  EXPECT_EQ(Corner(*row.child(2)), glm::vec2(7, 7));
}

}  // namespace
}  // namespace ss
