// A home room stood up as the game manager does, its builder, and a save that names no room.
#include <gtest/gtest.h>

#include <utility>

#include "framework/events/event_mgr.h"
#include "framework/pools/pool_manager.h"
#include "framework/screens/ui_mgr.h"
#include "legacy/support/log_capture.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/label.h"
#include "scenes/builder/placement_panel.h"
#include "scenes/builder/single_furniture.h"
#include "scenes/home/hoom_guest.h"
#include "scenes/home/hoom_map_ctl.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/kit/scene_item_parent.h"
#include "scenes/kit/util_scene.h"
#include "scenes/support/map_fixture.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/house_model.h"
#include "state/records/furniture_data_entity.h"
#include "state/tables.h"
#include "support/boxes.h"
#include "support/log_watch.h"

namespace ss::test {
namespace {

class HomeTest : public MapFixture {
 protected:
  HoomMapCtl& EnterRoom(int index) {
    AmendCamera(*camera_control, kHoomBounds);
    auto prototype = AssetLookup::Get<TemplateAsset>("UI/UIPrefab/Map/Hoom/HoomMap.prefab");
    Node& made = scene.Instantiate(prototype->prototype(), scene.Find("GameEntry"), "HoomMap");
    Component* map = AddHoomMap(made);
    SetHoomIndex(*map, index);
    EventMgr::Instance().Emit("hoom_edit_mode", 0);
    Seconds(1.2);
    return *HoomMapCtl::Instance;
  }
  // The room's builder, open on the page of its first suit.
  void OpenFirstSuitPage() {
    TapNode(Screen("HoomMainUI")->View("btnbuild"));
    Seconds(0.6);
    TapNode(Screen("HoomBuilderOverViewUI")->View("btmcon/bg/itemcon/item1"));
    Seconds(0.3);
    TapNode(Screen("HoomSuitFirstLevelUI")->View("btmcon/svlist/Content").children().front()->At("btn"));
    Seconds(0.3);
  }
  // The room by its own pictures, its papered floor and walls: what the player sees of it.
  RoomOnScreen RoomPicturesSeen(HoomMapCtl& room) const {
    RoomOnScreen seen;
    seen.margin = 8;
    for (const char* picture : {"bg/floor", "bg/wall"}) {
      const glm::vec4 world = room.node().At(picture).Get<SpriteRenderer>()->WorldBounds();
      for (glm::vec2 corner : {glm::vec2(world.x, world.y), glm::vec2(world.z, world.w)}) {
        seen.low = glm::min(seen.low, ScreenOf(glm::vec3(corner, 0)));
        seen.high = glm::max(seen.high, ScreenOf(glm::vec3(corner, 0)));
      }
    }
    return seen;
  }
};

TEST_F(HomeTest, ARoomStandsWithItsLayoutAndItsBuilder) {
  HoomMapCtl& room = EnterRoom(1);
  EXPECT_EQ(Constant::HoomAllItems.size() > 0 || data->hallFurnitureModel->saveHoomFurnitureDic.empty(),
            true);
  ASSERT_NE(UIMgr::Instance().Find("HoomMainUI"), nullptr);
  Shot("home_room");
  TapNode(UIMgr::Instance().Find("HoomMainUI")->View("btnbuild"));
  Seconds(0.6);
  ASSERT_NE(UIMgr::Instance().Find("HoomBuilderTopBtnUI"), nullptr);
  EXPECT_EQ(room.hoomEditMode(), EditMode::Edit);
  Shot("home_builder");
  TapNode(UIMgr::Instance().Find("HoomBuilderOverViewUI")->View("btmcon/bg/itemcon/item2"));
  Seconds(0.3);
  ASSERT_NE(UIMgr::Instance().Find("HoomSingleFurnitureUI"), nullptr);
  Shot("home_single");
}

TEST_F(HomeTest, TheHomeBuildersPlankHoldsItsTwoTools) {
  EnterRoom(1);
  TapNode(UIMgr::Instance().Find("HoomMainUI")->View("btnbuild"));
  Seconds(0.6);
  ExpectThePlankHoldsItsTools("HoomBuilderTopBtnUI");
}

// A room with nothing in it tells the player, beside the builder's button, how to furnish it; a room with
// a piece in it, and the builder once open, show no such word.
TEST_F(HomeTest, AnEmptyRoomSaysHowToFurnishItBesideTheBuilderButton) {
  HoomMapCtl& room = EnterRoom(1);
  ASSERT_TRUE(Constant::HoomAllItems.empty());
  Node& hint = At("HoomMainUI", "emptyhint");
  ASSERT_TRUE(hint.ActiveInHierarchy());
  EXPECT_EQ(hint.GetInChildren<Label>()->text(), "点装修，布置你的小家吧");
  Constant::HoomAllItems.push_back(room.node().ref());
  Seconds(0.1);
  EXPECT_FALSE(hint.ActiveInHierarchy());
  Constant::HoomAllItems.clear();
  Seconds(0.1);
  EXPECT_TRUE(hint.ActiveInHierarchy());
  TapNode(Screen("HoomMainUI")->View("btnbuild"));
  Seconds(0.6);
  ASSERT_EQ(room.hoomEditMode(), EditMode::Edit);
  EXPECT_FALSE(hint.ActiveInHierarchy());
}

// A room is wider than the home's widest view: its HUD, and its builder's top bar while it is furnished,
// sign each side of the screen that cuts the room, and only such a side.
TEST_F(HomeTest, EachSideOfTheScreenThatCutsTheRoomIsSigned) {
  HoomMapCtl& room = EnterRoom(1);
  const glm::vec3 opened = camera->node().LocalPosition();
  auto check = [&](const char* where, std::string_view screen, bool left, bool right) {
    const RoomOnScreen seen = RoomPicturesSeen(room);
    ASSERT_EQ(seen.cut_left(), left) << where << ": the room from " << seen.low.x << " to " << seen.high.x;
    ASSERT_EQ(seen.cut_right(), right) << where << ": the room from " << seen.low.x << " to " << seen.high.x;
    EXPECT_EQ(At(screen, "moreleft").ActiveInHierarchy(), left) << where;
    EXPECT_EQ(At(screen, "moreright").ActiveInHierarchy(), right) << where;
  };
  check("as the room opens", "HoomMainUI", true, true);
  camera->node().SetLocalPosition({camera_control->moveList[1], opened.y, opened.z});
  Seconds(0.1);
  check("at the room's left end", "HoomMainUI", false, true);
  camera->node().SetLocalPosition(opened);
  TapNode(Screen("HoomMainUI")->View("btnbuild"));
  Seconds(0.6);
  ASSERT_EQ(room.hoomEditMode(), EditMode::Edit);
  check("in the builder", "HoomBuilderTopBtnUI", true, true);
}

// The room's builder opens zoomed fully out, however near and wherever the player had looked, with the room
// standing between its top bar and its catalogue panel (screen y runs up from the bottom), none of it under
// either.
TEST_F(HomeTest, TheBuilderOpensWithTheRoomBetweenItsBars) {
  HoomMapCtl& room = EnterRoom(1);
  camera->size = camera_control->moveList[4];
  camera->node().SetLocalPosition({camera_control->moveList[1], camera_control->moveList[2], -31});
  Seconds(0.1);
  TapNode(Screen("HoomMainUI")->View("btnbuild"));
  Seconds(0.6);
  ASSERT_EQ(room.hoomEditMode(), EditMode::Edit);
  EXPECT_FLOAT_EQ(camera->size, camera_control->moveList[5]);
  const RoomOnScreen seen = RoomPicturesSeen(room);
  EXPECT_GE(seen.low.y, kBuilderPanelHeight - 1) << "the room's front corner";
  EXPECT_LE(seen.high.y, 1334 - kBuilderTopBarHeight + 1) << "the room's back corner";
}

// Each room shows the resident and the letter kept under its own key, drawn over the room; a key that holds
// no record is an empty room and no letter.
TEST_F(HomeTest, ARoomPlacesTheResidentAndTheLetterOfItsOwnKey) {
  HallFurnitureModel& home = *data->hallFurnitureModel;
  auto guest = data->GuestsInfo.at(1001001);
  home.hoom_guest_info[201] = guest;
  home.hoom_mail_info[201] = guest;
  home.hoom_guest_info[202] = guest;
  home.hoom_mail_info[202] = guest;
  home.hoom_guest_info[203] = nullptr;
  home.hoom_mail_info[203] = nullptr;
  for (int index : {2, 3}) {
    HoomMapCtl& room = EnterRoom(index);
    const bool kept = index == 2;
    EXPECT_EQ(room.mail_obj->active_self(), kept) << index;
    ASSERT_EQ(static_cast<bool>(room.guest_obj), kept) << index;
    if (kept) {
      EXPECT_EQ(room.guest_obj->parent(), room.guest_pos.TryGet());
      EXPECT_EQ(room.guest_obj->GetInChildren<PuppetRenderer>()->sorting_order, HoomMapCtl::kResidentOrder);
      EXPECT_EQ(room.guest_obj->Get<HoomGuest>()->m_data, guest);
    }
    Scene::Destroy(&room.node());
    UIMgr::Instance().RemoveUIView("HoomMainUI");
    Step();
  }
}

TEST_F(HomeTest, ASaveForNoRoomCommitsNothingAndSaysNothing) {
  HoomMapCtl& room = EnterRoom(1);
  room.hoom_index = 4;
  size_t toasts = UIMgr::Instance().canvas->child_count();
  {
    ExpectError expect("传入的hoom_index有误");
    EventMgr::Instance().Emit("save_hoom_edit");
  }
  // No "saved" toast joined the canvas.
  EXPECT_EQ(UIMgr::Instance().canvas->child_count(), toasts);
}

// The home's piece cells: the suit page's writes the piece it takes, the single list's nothing.
TEST_F(HomeTest, OnlyTheSuitPagesPieceCellWritesItsTap) {
  EnterRoom(1);
  OpenFirstSuitPage();
  auto tap_first = [](Node& content) -> std::string {
    for (const auto& child : content.children()) {
      auto* item = child->active_self() ? child->Get<FurnitureCell>() : nullptr;
      if (!item || item->unused <= 0) continue;
      std::string name = item->itemData->name;
      item->OnSingleClick();
      return name;
    }
    return {};
  };
  LogCapture suit_log;
  std::string taken = tap_first(Screen("HoomSuitSecondLevelUI")->View("btmcon/svlist/Content"));
  ASSERT_FALSE(taken.empty()) << "the home's first suit has a piece in the bag";
  std::string text = suit_log.Text();
  EXPECT_NE(text.find(taken + " 在包里"), std::string::npos);
  EXPECT_EQ(text.find("删除了,家具长度"), std::string::npos);
}

// A suit's bar counter set up in the home names its object after its record and sets the restaurant's
// sign, as one set up in the hall does.
TEST_F(HomeTest, ASuitsBarCounterInTheHomeIsNamedAfterItsRecordAndSetsTheSign) {
  EnterRoom(1);
  const int bar_kind = 1001006;
  auto record = ConfigRow<FurnitureDataEntity>(bar_kind);
  ASSERT_EQ(record->type, static_cast<int>(FurnitureBaseType::bar));
  data->AddFurnituresInfoMessage(bar_kind);
  data->hallFurnitureModel->AddFurnitureToCached(data->FurnituresInfo.at(bar_kind).back());
  UtilScene::last_bar_data = nullptr;
  OneKeyData entry;
  entry.Fid = bar_kind;
  entry.grid_pos = "10|10";
  Node* bar = UtilScene::OneKeyHoomFurnitureByData(entry);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->name(), record->name);
  EXPECT_EQ(UtilScene::last_bar_data, record);
  // Back in the pool it goes by its template's name again, so the next piece of that template reuses it.
  const std::string pool_name = bar->Get<scene_item_parent>()->pool_name;
  ASSERT_FALSE(pool_name.empty());
  const size_t pooled = poolManager::Instance().pooled(pool_name);
  bar->Get<scene_item_parent>()->RemoveFromHoom();
  EXPECT_EQ(bar->name(), pool_name);
  EXPECT_EQ(poolManager::Instance().pooled(pool_name), pooled + 1);
}

}  // namespace
}  // namespace ss::test

namespace ss::test {
namespace {

TEST_F(HomeTest, OneKeyFurnishesTheRoomAndItsPiecesCanBePicked) {
  HoomMapCtl& room = EnterRoom(1);
  TapNode(UIMgr::Instance().Find("HoomMainUI")->View("btnbuild"));
  Seconds(0.6);
  TapNode(UIMgr::Instance().Find("HoomBuilderOverViewUI")->View("btmcon/bg/itemcon/item1"));
  Seconds(0.3);
  UICtl* list = UIMgr::Instance().Find("HoomSuitFirstLevelUI");
  ASSERT_NE(list, nullptr);
  TapNode(list->View("btmcon/svlist/Content").children().front()->At("btn"));
  Seconds(0.3);
  UICtl* page = UIMgr::Instance().Find("HoomSuitSecondLevelUI");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(UIMgr::Instance().Find("HoomSuitFirstLevelUI"), nullptr);
  TapNode(page->View("btmcon/btnSet"));
  Seconds(0.5);
  Node* piece = nullptr;
  for (const Ref<Node>& item : Constant::HoomAllItems) {
    auto* p = item ? item->Get<scene_item_parent>() : nullptr;
    if (p && p->type == Constant::GSceneItemType::item) piece = item.TryGet();
  }
  ASSERT_NE(piece, nullptr) << "the home's suit stands in the room";
  Shot("home_one_key");
  TapAt(ScreenOf(piece->WorldPosition()));
  EXPECT_EQ(room.hoomEditMode(), EditMode::Edit_Move);
  // The suit page answers one-key with a toast while a piece is picked, and the room stays as it is.
  size_t placed = Constant::HoomAllItems.size();
  TapNode(page->View("btmcon/btnSet"));
  EXPECT_EQ(Constant::HoomAllItems.size(), placed);
  EXPECT_TRUE(room.selItemNode);
}

// A suit laid in one key hangs its wall pieces on bare wall: none covers the room's own door, windows or
// clock.
TEST_F(HomeTest, OneKeyHangsItsWallPiecesClearOfTheRoomsDoorWindowsAndClock) {
  HoomMapCtl& room = EnterRoom(1);
  OpenFirstSuitPage();
  TapNode(Screen("HoomSuitSecondLevelUI")->View("btmcon/btnSet"));
  Seconds(0.5);
  int hung = 0;
  for (const Ref<Node>& item : Constant::HoomAllItems) {
    auto* piece = item ? item->Get<scene_item_parent>() : nullptr;
    if (!piece || piece->type != Constant::GSceneItemType::pendant) continue;
    ++hung;
    for (SpriteRenderer* picture : item->GetAllInChildren<SpriteRenderer>()) {
      for (const char* own : {"bg/door", "bg/clock", "bg/window_left", "bg/window_right"}) {
        EXPECT_FALSE(
            Overlap(picture->WorldBounds(), room.node().At(own).Get<SpriteRenderer>()->WorldBounds()))
            << item->name() << " over " << own;
      }
    }
  }
  EXPECT_GT(hung, 0);
}

}  // namespace
}  // namespace ss::test

namespace ss::test {
namespace {

// The home editor's faults, by taps in room 1: pieces taken from the single-piece list, picked, dragged,
// confirmed, bagged, deleted and undone.
class HomeEditorFaults : public HomeTest {
 protected:
  HoomMapCtl& OpenBuilder() {
    HoomMapCtl& room = EnterRoom(1);
    TapNode(Screen("HoomMainUI")->View("btnbuild"));
    Seconds(0.6);
    TapNode(Screen("HoomBuilderOverViewUI")->View("btmcon/bg/itemcon/item2"));
    Seconds(0.3);
    return room;
  }
  // A standing piece from the list: it waits on the drop cell, unconfirmed.
  Node& TakePiece() {
    Node& content = Screen("HoomSingleFurnitureUI")->View("btmcon/svlist/Content");
    for (const auto& cell : content.children()) {
      auto* item = cell->active_self() ? cell->Get<FurnitureCell>() : nullptr;
      if (item && item->itemData && item->unused > 0 &&
          Constant::OldTypeToNew(item->itemData->type) == Constant::GSceneItemType::item) {
        size_t before = Constant::HoomAllItems.size();
        TapNode(*cell->Find("btn"));
        Seconds(0.6);
        EXPECT_EQ(Constant::HoomAllItems.size(), before + 1);
        return *Constant::HoomAllItems.back();
      }
    }
    ADD_FAILURE() << "the first run's backpack holds a standing piece for the home";
    throw std::runtime_error("no piece");
  }
  glm::vec3 FloorAt(glm::vec2 cell) const {
    return UtilScene::getHoomBottomGridPos(cell.x, cell.y) + glm::vec3(Constant::hoomGridParentOriPos, 0);
  }
  void Pick(Node& piece) { TapAt(ScreenOf(piece.WorldPosition())); }
  void DragTo(Node& piece, glm::vec2 cell) {
    Input::Get().MouseDown(ScreenOf(piece.WorldPosition()));
    Step();
    Drag(ScreenOf(piece.WorldPosition()), ScreenOf(FloorAt(cell)));
  }
  static bool Free(glm::vec2 cell) { return UtilScene::HoomPosIsNotFilled({1, 1}, cell); }
  // A new piece taken, dragged onto the cell and confirmed there.
  Node& PlaceConfirmed(HoomMapCtl& room, glm::vec2 cell) {
    Node& piece = TakePiece();
    Pick(piece);
    DragTo(piece, cell);
    room.Panel()->sureHandler();
    Seconds(0.4);
    return piece;
  }
  int EditPieces() {
    HallFurnitureModel& model = *data->hallFurnitureModel;
    int n = static_cast<int>(model.cachedFurnitureDic.size());
    for (const auto& [kind, list] : model.cachedFurnituresInfo) {
      for (const auto& piece : list) n += piece->is_zero ? 0 : 1;
    }
    return n;
  }
  void TopBar(std::string_view button) { TapNode(Screen("HoomBuilderTopBtnUI")->View(button)); }
};

TEST_F(HomeEditorFaults, DeleteAllWithAPickedNewPieceEndsThePickAndKeepsEveryPiece) {
  HoomMapCtl& room = OpenBuilder();
  int pieces = EditPieces();
  Node& fresh = TakePiece();
  Pick(fresh);
  ASSERT_EQ(room.hoomEditMode(), EditMode::Edit_Move);
  TopBar("bg/btndelete");
  EXPECT_FALSE(room.selItemNode);
  EXPECT_FALSE(room.curFurnitureObj);
  EXPECT_EQ(room.Panel()->Picked(), nullptr) << "the panel let go of the piece that went to the pool";
  EXPECT_FALSE(room.Panel()->node().active_self());
  EXPECT_EQ(EditPieces(), pieces);
  EXPECT_TRUE(Constant::HoomAllItems.empty());
  // Adding and saving work again at once, and nothing is bagged twice.
  Node& next = TakePiece();
  EXPECT_EQ(room.curFurnitureObj.TryGet(), &next);
  Pick(next);
  room.Panel()->sureHandler();
  Seconds(0.4);
  TopBar("btnsave");
  EXPECT_EQ(EditPieces(), pieces);
}

// A piece frees only the cells it marked itself: neither another piece's nor the never-placeable ones
// beyond the floor, which a new piece waiting on the corner drop cell overlaps.
TEST_F(HomeEditorFaults, APieceTakenOffFreesOnlyTheCellsItMarked) {
  HoomMapCtl& room = OpenBuilder();
  const glm::vec2 placed{10, 10}, beyond{UtilScene::kHoomFloorLast + 1, UtilScene::kHoomFloorLast + 1};
  ASSERT_FALSE(Free(beyond));
  Node& first = PlaceConfirmed(room, placed);
  ASSERT_FALSE(Free(placed));
  Node& second = TakePiece();
  auto* waiting = second.Get<scene_item_parent>();
  ASSERT_EQ(waiting->curGridPoint, UtilScene::kHoomDropCell);
  ASSERT_GT(waiting->itemSize.x, 1) << "the piece reaches past the floor's last cell";
  Pick(second);
  ASSERT_EQ(room.Panel()->Picked(), waiting);
  EXPECT_FALSE(Free(beyond));
  DragTo(second, placed);
  ASSERT_EQ(waiting->curGridPoint, placed);
  room.Panel()->sureHandler();  // refused: taken
  EXPECT_EQ(room.hoomEditMode(), EditMode::Edit_Move);
  room.Panel()->toBagHandler();
  EXPECT_FALSE(Free(placed));
  EXPECT_FALSE(Free(beyond));
  // Taken off itself, the first piece frees its own cells.
  Pick(first);
  room.Panel()->toBagHandler();
  EXPECT_TRUE(Free(placed));
}

// The home's panel answers to its own names for opening on a piece and refreshing after a move.
TEST_F(HomeEditorFaults, TheHomePanelOpensAndRefreshesByItsOwnNames) {
  HoomMapCtl& room = OpenBuilder();
  const glm::vec2 placed{10, 10}, moved{12, 11};
  Node& node = PlaceConfirmed(room, placed);
  ASSERT_FALSE(Free(placed));
  auto* panel = dynamic_cast<HoomOptionUI_UICtl*>(room.Panel());
  ASSERT_NE(panel, nullptr);
  auto* piece = node.Get<scene_item_parent>();
  panel->initHoomParam(*piece, 100, node);
  EXPECT_EQ(panel->Picked(), piece);
  EXPECT_TRUE(Free(placed)) << "a picked piece's cells are free";
  EXPECT_TRUE(panel->shadowGridsData.contains(UtilScene::Key(10, 10)));
  piece->curGridPoint = moved;
  panel->updHoomShadowOrGrid(*piece);
  EXPECT_TRUE(panel->shadowGridsData.contains(UtilScene::Key(12, 11)));
  EXPECT_FALSE(panel->shadowGridsData.contains(UtilScene::Key(10, 10)));
}

// The room's own edit-mode handler, and a piece's skin switched: the skin kept, its face and pictures put
// on again.
TEST_F(HomeEditorFaults, TheRoomsEditModeHandlerAndAPiecesSkinSwitch) {
  HoomMapCtl& room = OpenBuilder();
  Node& node = TakePiece();
  auto* piece = node.Get<scene_item_parent>();
  Node* shown = piece->getCurIconNode();
  ASSERT_NE(shown, nullptr);
  auto* picture = shown->Get<SpriteRenderer>();
  ASSERT_TRUE(picture && picture->sprite);
  shown->SetActive(false);
  picture->sprite = nullptr;
  piece->switchIcon(2);
  EXPECT_EQ(piece->skin, 2);
  EXPECT_TRUE(shown->active_self());
  EXPECT_TRUE(picture->sprite);

  room.OnHoomEditMode("hoom_edit_mode", EditMode::View);
  EXPECT_EQ(room.hoomEditMode(), EditMode::View);
  EXPECT_FALSE(Constant::HoomGridParent->active_self());
  room.OnHoomEditMode("hoom_edit_mode", EditMode::Edit);
  EXPECT_EQ(room.hoomEditMode(), EditMode::Edit);
  EXPECT_TRUE(Constant::HoomGridParent->active_self());
}

TEST_F(HomeEditorFaults, UndoBringsBackTheSavedCellAndFaceOfAMovedAndTurnedPiece) {
  HoomMapCtl& room = OpenBuilder();
  Node& piece_node = TakePiece();
  auto* piece = piece_node.Get<scene_item_parent>();
  int id = piece->id;
  Pick(piece_node);
  DragTo(piece_node, {10, 10});
  ASSERT_EQ(piece->curGridPoint, glm::vec2(10, 10));
  room.Panel()->sureHandler();
  Seconds(0.4);
  Constant::GCurFace saved_face = piece->curFace;
  TopBar("btnsave");
  Pick(piece_node);
  room.Panel()->rotateHandler();
  DragTo(piece_node, {14, 6});
  ASSERT_EQ(piece->curGridPoint, glm::vec2(14, 6));
  room.Panel()->sureHandler();
  Seconds(0.4);
  Pick(piece_node);  // undo ends a pick of a placed piece too
  ASSERT_TRUE(room.Panel()->Picked());
  TopBar("bg/btnreverse");
  EXPECT_EQ(room.Panel()->Picked(), nullptr) << "the panel let go of the piece that went to the pool";
  const scene_item_parent* back = nullptr;
  for (const Ref<Node>& item : Constant::HoomAllItems) {
    auto* p = item ? item->Get<scene_item_parent>() : nullptr;
    if (p && p->id == id) back = p;
  }
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->curGridPoint, glm::vec2(10, 10));
  EXPECT_EQ(back->curFace, saved_face);
  EXPECT_FALSE(Free({10, 10}));
  EXPECT_TRUE(Free({14, 6}));
  EXPECT_FALSE(room.selItemNode);
}

// A piece picked again within the 0.3 s after a confirmation stays picked: it can be dragged, and the
// builder closes only once it is confirmed.
TEST_F(HomeEditorFaults, APickRightAfterAConfirmationKeepsItsMoveMode) {
  HoomMapCtl& room = OpenBuilder();
  Node& piece_node = TakePiece();
  Pick(piece_node);
  DragTo(piece_node, {10, 10});
  room.Panel()->sureHandler();
  ASSERT_FALSE(room.selItemNode);
  Pick(piece_node);  // within the delay
  ASSERT_EQ(room.hoomEditMode(), EditMode::Edit_Move);
  Seconds(0.5);
  EXPECT_EQ(room.hoomEditMode(), EditMode::Edit_Move);
  DragTo(piece_node, {12, 8});
  EXPECT_EQ(piece_node.Get<scene_item_parent>()->curGridPoint, glm::vec2(12, 8));
  TopBar("btnclose");  // refused: still picked
  Seconds(0.2);
  EXPECT_NE(Screen("HoomBuilderTopBtnUI"), nullptr);
  room.Panel()->sureHandler();
  Seconds(0.4);
  TopBar("btnsave");
  TopBar("btnclose");
  Seconds(1.2);
  EXPECT_EQ(Screen("HoomBuilderTopBtnUI"), nullptr);
  EXPECT_EQ(room.hoomEditMode(), EditMode::View);
}

// The home's panel does its work without the hall's diagnostic lines.
TEST_F(HomeEditorFaults, ThePanelWritesNoLinesOfItsOwn) {
  HoomMapCtl& room = OpenBuilder();
  Node& piece = TakePiece();
  LogCapture log;
  Pick(piece);
  DragTo(piece, {10, 10});
  room.Panel()->rotateHandler();
  room.Panel()->cancelHandler();
  std::string text = log.Text();
  ASSERT_EQ(room.Panel()->Picked(), nullptr) << "the unconfirmed piece went to the bag";
  for (const char* line : {"picked ", "rotate fits ", "turned to face ", "to the bag "}) {
    EXPECT_EQ(text.find(line), std::string::npos) << line;
  }
}

// The home builder closes as its twin does, but its overview leaves by its own animation, backwards, and
// it leaves the guide's finger alone.
TEST_F(HomeEditorFaults, TheOverviewLeavesByItsOwnAnimationOnClose) {
  EnterRoom(1);
  TapNode(Screen("HoomMainUI")->View("btnbuild"));
  Seconds(1);
  ASSERT_NE(Screen("HoomBuilderOverViewUI"), nullptr);
  Node& bottom = Screen("HoomBuilderOverViewUI")->View("btmcon");
  float shown = bottom.AnchoredPosition().y;
  int fingers_closed = 0;
  auto close_finger = std::exchange(FlowCalls().close_finger, [&fingers_closed] { ++fingers_closed; });
  TopBar("btnclose");
  FlowCalls().close_finger = close_finger;
  EXPECT_EQ(fingers_closed, 0);
  Seconds(0.45);
  auto* animator = Screen("HoomBuilderOverViewUI")->node().Get<Animator>();
  EXPECT_TRUE(animator->IsInState("BuilderOverViewUI"));
  EXPECT_LT(animator->GetFloat("speed"), 0);
  EXPECT_LT(bottom.AnchoredPosition().y, shown - 300) << "down past where a slide would stop";
  Seconds(0.8);
  EXPECT_EQ(Screen("HoomBuilderOverViewUI"), nullptr);
}

}  // namespace
}  // namespace ss::test
