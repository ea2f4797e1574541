// The older placement panel over the live restaurant's pieces: it opens without a refresh, refuses floor
// pieces off the editable floor, keeps an undo entry for each confirmation, sends a new piece back to the
// bag on cancel, and puts a confirmed piece back on its own cells.
#include <gtest/gtest.h>

#include "framework/events/event_mgr.h"
#include "legacy/furniture/build_option_ui_bk.h"
#include "legacy/support/legacy_restaurant.h"
#include "legacy/support/log_capture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "scenes/builder/edit_place.h"
#include "scenes/kit/scene_item_parent.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"

namespace ss::test {
namespace {

class OlderPanelTest : public LegacyRestaurantFixture {
 protected:
  void SetUp() override {
    LegacyRestaurantFixture::SetUp();
    EnterRestaurant();
    EventMgr::Instance().Emit("edit_mode", EditMode::Edit);
    Step();
    auto prototype = AssetLookup::Get<TemplateAsset>("UI/UIPrefab/Builder/BuildOptionUI.prefab");
    Node& screen = scene.Instantiate(prototype->prototype(), scene.Find("Canvas"), "OlderBuildOptionUI");
    panel = screen.Add<BuildOptionUI_UICtlBK>();
  }

  // A chair from the edit backpack on the drop cell, not yet confirmed anywhere.
  scene_item_parent& Chair() {
    return *UtilScene::InitFurnitureByData(BackpackChair(), true)->Get<scene_item_parent>();
  }
  // Picks a piece, moves it to a cell and confirms it there.
  void PlaceAt(scene_item_parent& piece, glm::vec2 cell) {
    panel->node().SetActive(true);
    panel->initParam(piece, 100, piece.node());
    piece.curGridPoint = cell;
    panel->updShadowOrGrid(piece);
    panel->sureHandler();
  }
  bool Ops() const { return panel->View("ops").active_self(); }

  BuildOptionUI_UICtlBK* panel = nullptr;
};

TEST_F(OlderPanelTest, ConfirmingKeepsAnUndoEntryAndLeavesTheDepthAlone) {
  scene_item_parent& chair = Chair();
  int order = chair.VisibleSprite()->sorting_order;
  auto& undo = data->hallFurnitureModel->hallActionStack;
  size_t entries = undo.size();
  panel->initParam(chair, 100, chair.node());
  EXPECT_EQ(chair.VisibleSprite()->sorting_order, order);
  EXPECT_FALSE(panel->shadowGrids.empty());  // drawn at once, without a refresh
  chair.curGridPoint = {30, 20};
  // Dragged there, in the middle of the view: the piece, its shadow and the buttons together.
  chair.node().SetLocalPosition(EditPlace::Hall().FloorPos(chair.curGridPoint));
  glm::vec3 at = chair.node().WorldPosition();
  camera->node().SetWorldPosition({at.x, at.y, camera->node().WorldPosition().z});
  panel->updShadowOrGrid(chair);
  Shot("legacy_older_panel");
  LogCapture log;
  panel->sureHandler();
  EXPECT_TRUE(log.Has("BuildOptionUI == sureHandler"));
  ASSERT_EQ(undo.size(), entries + 1);
  EXPECT_EQ(undo.back().type, FurnitureActionType::Data);
  EXPECT_EQ(undo.back().data, chair.furnitureData);
  EXPECT_TRUE(chair.isSaved);
  EXPECT_FALSE(UtilScene::PosIsNotFilled(chair.itemSize, {30, 20}));
  EXPECT_EQ(chair.VisibleSprite()->sorting_order, order);
  EXPECT_FALSE(panel->node().active_self());
}

TEST_F(OlderPanelTest, ConfirmingOnATakenCellChangesNothing) {
  scene_item_parent& first = Chair();
  PlaceAt(first, {30, 20});
  scene_item_parent& second = Chair();
  size_t entries = data->hallFurnitureModel->hallActionStack.size();
  panel->node().SetActive(true);
  panel->initParam(second, 100, second.node());
  second.curGridPoint = {30, 20};
  panel->sureHandler();
  EXPECT_EQ(data->hallFurnitureModel->hallActionStack.size(), entries);
  EXPECT_FALSE(second.isSaved);
  EXPECT_TRUE(panel->node().active_self());
}

TEST_F(OlderPanelTest, AFloorPieceAnchoredOffTheEditableFloorHidesTheButtons) {
  scene_item_parent& chair = Chair();
  panel->initParam(chair, 100, chair.node());
  chair.curGridPoint = {30, 20};
  panel->updShadowOrGrid(chair);
  EXPECT_TRUE(Ops());
  chair.curGridPoint = {20, 5};  // between the hall's rooms
  panel->updShadowOrGrid(chair);
  EXPECT_FALSE(Ops());
  EXPECT_TRUE(panel->shadowGrids.empty());
}

TEST_F(OlderPanelTest, CancelSendsANewPieceToTheBagAndOutOfThePlacedList) {
  scene_item_parent& chair = Chair();
  Ref<Node> node = chair.node().ref();
  FurnitureRef record = chair.furnitureData;
  size_t placed = Constant::AllItems.size();
  panel->initParam(chair, 100, chair.node());
  LogCapture log;
  panel->cancelHandler();
  EXPECT_TRUE(log.Has("BuildOptionUI == clickDressItem"));  // the way to the bag
  EXPECT_EQ(Constant::AllItems.size(), placed - 1);
  EXPECT_GT(InBackpack(record), 0u);
  // A later clearing of the hall does not meet it again.
  size_t bagged = InBackpack(record);
  UtilScene::ClearAllItems2();
  EXPECT_EQ(InBackpack(record), bagged);
}

TEST_F(OlderPanelTest, CancelPutsAConfirmedPieceBackOnItsOwnCellsAndClosesThePanel) {
  scene_item_parent& chair = Chair();
  PlaceAt(chair, {30, 20});
  scene_item_parent& other = Chair();
  PlaceAt(other, {33, 20});
  Constant::GCurFace face = chair.curFace;

  panel->node().SetActive(true);
  panel->initParam(chair, 100, chair.node());
  chair.curGridPoint = {33, 20};  // dragged onto the other piece
  panel->rotateHandler();
  panel->cancelHandler();
  EXPECT_EQ(chair.curGridPoint, glm::vec2(30, 20));
  EXPECT_EQ(chair.curFace, face);
  EXPECT_EQ(glm::vec2(chair.node().LocalPosition()), glm::vec2(EditPlace::Hall().FloorPos({30, 20})));
  EXPECT_FALSE(panel->node().active_self());
  EXPECT_FALSE(UtilScene::PosIsNotFilled(chair.itemSize, {30, 20}));  // its own cells again
  EXPECT_FALSE(UtilScene::PosIsNotFilled(other.itemSize, {33, 20}));  // the other's untouched
}

TEST_F(OlderPanelTest, ATurnPastTheFarEdgeMovesTheAnchorBackInside) {
  scene_item_parent& chair = Chair();
  PlaceAt(chair, {30, 20});
  panel->node().SetActive(true);
  panel->initParam(chair, 100, chair.node());
  chair.faceMax = Constant::GFace::face2;
  panel->_face = Constant::GFace::face2;
  chair.itemSize = {2, 3};
  chair.curGridPoint = {48, 10};
  {
    LogCapture log;
    panel->rotateHandler();
    EXPECT_EQ(chair.curGridPoint, glm::vec2(47, 10));
    std::string said = log.Text();
    EXPECT_NE(said.find("----试探是否能转过去-------False"), std::string::npos);
    EXPECT_NE(said.find("----试探是否能转过去-------x 1 y 0"), std::string::npos);
    EXPECT_NE(said.find("====当前面face" + std::to_string(static_cast<int>(chair.curFace))),
              std::string::npos);
  }

  panel->_face = Constant::GFace::face1;  // a piece of one facing does not turn, and says nothing
  Constant::GCurFace now = chair.curFace;
  LogCapture log;
  panel->rotateHandler();
  EXPECT_EQ(chair.curFace, now);
  EXPECT_FALSE(log.Has("试探"));
}

}  // namespace
}  // namespace ss::test
