// The prototype map's furniture pieces, their tools and the catcher screen, the older indoor screens and HUD,
// and the two walkers, each on a small fixture of its own.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "framework/screens/ui_mgr.h"
#include "legacy/furniture/builder_tools.h"
#include "legacy/furniture/furniture_item.h"
#include "legacy/prototype/indoor.h"
#include "legacy/prototype/walkers.h"
#include "legacy/screens/indoor_screens.h"
#include "legacy/screens/old_main_ui.h"
#include "legacy/support/older_screens.h"
#include "legacy/support/proto_map.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/physics/box_collider_3d.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/slider.h"
#include "state/records/guests_data.h"
#include "state/records/map_data.h"

namespace ss::test {
namespace {

// Builds each older part from bare nodes or a small template, calls its methods directly, and
// reads the result from node positions, colours, sorting orders and grid occupancy. Piece() makes
// a furniture item with its detector and tools, and Screen() puts a controller on a template under
// the canvas. Tests that need floor cells or a guest place call StandMap() first, since cells and
// the GridManager are looked up through the map. Overlaps are reported by calling the detector's
// trigger methods, so their order is fixed by the test and not by physics. Tweens and walks do run
// in scene time, and are waited for with Seconds().
class OlderPartsTest : public ProtoMapFixture {
 protected:
  // A piece: its picture, its body (the second child), its marker, its collider with the overlap detector,
  // its tool group and, beside the group's own object, the four tools it answers for.
  FurnitureItem& Piece(int size_x, int size_y, int type = 3) {
    Node& root = scene.CreateNode("piece");
    scene.CreateNode("picture", &root).Add<SpriteRenderer>();
    // The order of creation matters: Body() finds the second child, so nothing may be added
    // between the picture and this node.
    scene.CreateNode("body", &root);
    scene.CreateNode("tips", &root).SetActive(false);
    Node& box = scene.CreateNode("collider", &root);
    box.SetLocalScale(glm::vec3(0.3f));
    box.Add<Collider2D>()->is_trigger = true;
    Node& tools = scene.CreateNode("tools", &root);
    Node& toolset = scene.CreateNode("toolset", &root);
    for (const char* tool : {"ensure", "withdraw", "reverse", "exit"}) {
      Node& t = scene.CreateNode(tool, &toolset);
      t.Add<BoxCollider3D>();
    }
    // The item is put on the root before the detector and the tool group are put below it, and
    // InitPosition() comes last, when the picture, the collider and the tools it works with all
    // exist.
    FurnitureItem* piece = root.Add<FurnitureItem>();
    box.Add<ColliderFurniture>();
    tools.Add<BuilderToolsGroup>();
    auto row = std::make_shared<FurnitureDataEntity>();
    row->size_x = size_x;
    row->size_y = size_y;
    row->type = type;
    // Offsets are written as x|y: the collider goes to (0.1, 0.2, 0), and furniture_1 puts the
    // picture at (0.3, 0.4, 0) when the piece takes facing 1.
    row->collider = "0.1|0.2";
    row->furniture_1 = "0.3|0.4";
    piece->InitPosition(row);
    return *piece;
  }
  // A collider told apart only by its tag, which is what the detector goes by when it sorts
  // furniture from obstacles.
  Collider2D& Other(const char* tag) {
    Node& node = scene.CreateNode(tag);
    node.SetTag(tag);
    return *node.Add<Collider2D>();
  }
  // A screen from its template, under the canvas by its own name, with a controller added by hand.
  template <class Ctl>
  Ctl& Screen(const std::string& name, const std::string& xml) {
    // The template must be stored before it is looked up by the same path.
    Put("Test/" + name + ".prefab", xml);
    auto prototype = AssetLookup::Get<TemplateAsset>("Test/" + name + ".prefab");
    Node& screen = scene.Instantiate(prototype->prototype(), scene.Find("Canvas"), name);
    return *screen.Add<Ctl>();
  }
  static float BodyY(FurnitureItem& piece) { return piece.Body()->LocalPosition().y; }
};

TEST_F(OlderPartsTest, DepthOrdersByFloor) {
  FurnitureItem& piece = Piece(1, 1);
  auto order = [&] { return piece.spriteRenderer->sorting_order; };
  piece.SetFisrtLayer(0, 0);
  EXPECT_EQ(order(), 536);
  // On one floor the order falls as the cell numbers rise, from 536 at (0, 0) to 255 at (11, 27),
  // so the far cell is drawn behind the near one. The second floor and the indoor room start from
  // bases of their own.
  piece.SetFisrtLayer(11, 27);
  EXPECT_EQ(order(), 255);
  piece.SetSecondLayer(0, 0);
  EXPECT_EQ(order(), 473);
  piece.SetIndoorLayer(0, 0);
  EXPECT_EQ(order(), 489);
  piece.SetCarpetLayer(5, 5);
  EXPECT_EQ(order(), 100);
  // Setting a layer also records the cell in the piece, which other steps such as a turn rely on.
  EXPECT_EQ(piece._x, 5);
}

TEST_F(OlderPartsTest, TheColliderTakesTheFootprintAndEachFacingItsOffsets) {
  struct Case {
    int x, y;
    glm::vec3 scale;
  };
  // A single cell ends at the 0.3 scale that Piece() gave its collider. Larger footprints take 0.5
  // a cell: three cells by one give 1.5 by 0.5, one by two gives 0.5 by 1.
  for (Case c : {Case{1, 1, glm::vec3(0.3f)}, {3, 1, {1.5f, 0.5f, 0.5f}}, {1, 2, {0.5f, 1, 0.5f}}}) {
    FurnitureItem& piece = Piece(c.x, c.y);
    EXPECT_EQ(piece._collider->LocalScale(), c.scale) << c.x << "x" << c.y;
    EXPECT_EQ(piece._collider->LocalPosition(), glm::vec3(0.1f, 0.2f, 0));
  }
  FurnitureItem& piece = Piece(1, 1);
  piece.ChangePosition(1);
  EXPECT_EQ(piece.spriteRenderer->node().LocalPosition(), glm::vec3(0.3f, 0.4f, 0));
  // The turn is checked by where the x axis ends up, because two different quaternions can stand
  // for the same rotation.
  glm::vec3 facing = piece.spriteRenderer->node().LocalRotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(facing.x, -1, 1e-4);  // turned half about y
}

TEST_F(OlderPartsTest, SelectingRaisesTheBodyAndAResetRestsUnselected) {
  FurnitureItem& piece = Piece(1, 1);
  piece.IsSelect();
  EXPECT_TRUE(piece.tips->active_self());
  EXPECT_NEAR(BodyY(piece), 0.1f, 1e-6);
  // ResetState() returns the piece to oldPos, so the field is filled in by hand here, as is the
  // overlap tint that the reset must clear.
  piece.oldPos = {2, 3, 0};
  piece.spriteRenderer->color = ColliderFurniture::kOverlap;
  piece.ResetState(false);
  EXPECT_EQ(piece.node().LocalPosition(), glm::vec3(2, 3, 0));
  EXPECT_FALSE(piece.tips->active_self());
  // The reset takes back the 0.1 that selecting added, so the body rests at 0 again.
  EXPECT_NEAR(BodyY(piece), 0, 1e-6);
  EXPECT_EQ(piece.spriteRenderer->color, ColliderFurniture::kClear);
  // A piece at rest has its detector switched off, so it no longer reacts to what others do around
  // it.
  EXPECT_FALSE(piece._collider->Get<ColliderFurniture>()->enabled());
}

// The map keeps one picked piece: picking another puts the first one's marker away and its body down (a
// pendant's body never rose); picking the picked one again changes nothing.
TEST_F(OlderPartsTest, TheMapPicksOnePieceAtATime) {
  GameMapCtl& map = StandMap();
  FurnitureItem& first = Piece(1, 1);
  FurnitureItem& pendant = Piece(1, 1, FurnitureItem::kPendantType);
  // The map only records the pick; the marker and the raised body come from IsSelect(), called
  // separately.
  map.SelectFurnitureFun(&first);
  first.IsSelect();
  map.SelectFurnitureFun(&first);
  EXPECT_TRUE(first.tips->active_self());
  map.SelectFurnitureFun(&pendant);
  EXPECT_EQ(map.furnitureItem.TryGet(), &pendant);
  EXPECT_FALSE(first.tips->active_self());
  EXPECT_NEAR(BodyY(first), 0, 1e-6);
  pendant.IsSelect();
  map.SelectFurnitureFun(&first);
  EXPECT_FALSE(pendant.tips->active_self());
  // The body must stay at 0: lowering it by the usual 0.1 would sink a piece that had not been
  // raised.
  EXPECT_NEAR(BodyY(pendant), 0, 1e-6);
}

TEST_F(OlderPartsTest, OverlapsTintAndBlockPlacingUntilTheLastOneLeaves) {
  FurnitureItem& piece = Piece(1, 1);
  auto& detector = *piece._collider->Get<ColliderFurniture>();
  Collider2D& a = Other("Furniture");
  Collider2D& b = Other("Furniture");
  Collider2D& wall = Other("Obstacle");
  detector.OnTriggerEnter2D(a);
  detector.OnTriggerEnter2D(b);
  detector.OnTriggerExit2D(a);
  // Two pieces overlapped and one has left, so one remains and placing stays blocked. Only the
  // exit of b sets isSet back to true.
  EXPECT_FALSE(piece.isSet);
  EXPECT_EQ(piece.spriteRenderer->color, ColliderFurniture::kClear);
  detector.OnTriggerExit2D(b);
  EXPECT_TRUE(piece.isSet);
  detector.OnTriggerEnter2D(wall);
  // Obstacles have a flag of their own: isNullObstacle is true while no obstacle overlaps,
  // whatever isSet says about furniture.
  EXPECT_FALSE(piece.isNullObstacle);
  EXPECT_EQ(piece.spriteRenderer->color, ColliderFurniture::kOverlap);
  detector.OnTriggerExit2D(wall);
  EXPECT_TRUE(piece.isNullObstacle);
}

TEST_F(OlderPartsTest, APendingTurnMovesTheFootprintOnTheFloorAndACarpetTurnsAlone) {
  GameMapCtl& map = StandMap();
  FurnitureItem& piece = Piece(2, 3);
  piece.layerMask = FurnitureItem::kFirstFloorLayer;
  piece.SetFisrtLayer(4, 10);
  // The floor is marked by hand to match the piece: two wide and three deep from (4, 10) covers x
  // 4 to 5 and y 8 to 10, with the depth running towards lower y.
  map.SetOneFloorObstacle(4, 10, 2, 3, true);
  auto& detector = *piece._collider->Get<ColliderFurniture>();
  // With a turn pending, the next overlap is what carries it out on the floor.
  detector.isRotate = true;
  detector.OnTriggerEnter2D(Other("Furniture"));
  // Turned, the footprint is three wide and two deep from the same anchor: x 4 to 6, y 9 to 10.
  // The old cells (4, 8) and (5, 8) must be freed, or they would stay blocked with nothing on
  // them.
  for (int x = 4; x <= 6; ++x) {
    for (int y = 9; y <= 10; ++y)
      EXPECT_TRUE(GridManager::Instance->IsBlocked(map.downstairDic.at({x, y}).TryGet()));
  }
  for (int x = 4; x <= 5; ++x)
    EXPECT_FALSE(GridManager::Instance->IsBlocked(map.downstairDic.at({x, 8}).TryGet()));
  // Both the detector and the pending flag are cleared, so a further overlap cannot turn the piece
  // a second time.
  EXPECT_FALSE(detector.enabled());
  EXPECT_FALSE(detector.isRotate);
  EXPECT_NEAR((piece.node().LocalRotation() * glm::vec3(1, 0, 0)).x, -1, 1e-4);  // half a turn about y

  // Carpets take no cells, so the number of occupied ones is compared before and after the turn.
  size_t blocked = GridManager::Instance->OccupyGridList.size();
  FurnitureItem& carpet = Piece(2, 3, FurnitureItem::kCarpetType);
  auto& carpet_detector = *carpet._collider->Get<ColliderFurniture>();
  carpet_detector.isRotate = true;
  carpet_detector.OnTriggerEnter2D(Other("Obstacle"));
  EXPECT_EQ(GridManager::Instance->OccupyGridList.size(), blocked);
  EXPECT_TRUE(TweenEngine::IsTweening(&carpet.node()));  // the shake
}

TEST_F(OlderPartsTest, PreviewsTintByValidityAndTheRemovePreviewIsOneRedCell) {
  Node& root = scene.CreateNode("preview");
  Node& indicator = scene.CreateNode("cellIndicator", &root);
  indicator.Add<SpriteRenderer>();
  PreSystem* preview = root.Add<PreSystem>();
  // The indicator is hidden once the component has had its first frame, so the step has to come
  // before the check.
  Step();
  EXPECT_FALSE(indicator.active_self());
  preview->StartShowingRemovePreview();
  EXPECT_TRUE(indicator.active_self());
  EXPECT_EQ(indicator.LocalScale(), glm::vec3(1));
  EXPECT_EQ(indicator.Get<SpriteRenderer>()->color, PreSystem::kInvalid);
  Node& templ = scene.CreateNode("chair");
  templ.Add<SpriteRenderer>();
  // The remove preview has no preview object: its indicator follows the pointer and its validity alone.
  preview->UpdatePosition({4, 5, 0}, true);
  EXPECT_EQ(indicator.WorldPosition(), glm::vec3(4, 5, 0));
  EXPECT_EQ(indicator.Get<SpriteRenderer>()->color, PreSystem::kValid);
  preview->StartShowingPlacementPreview(templ, {2, 3});
  // The size (2, 3) is spread over x and z, with y left at 1, while the picture is tiled by 2 and
  // 3 so that it repeats instead of stretching.
  EXPECT_EQ(indicator.LocalScale(), glm::vec3(2, 1, 3));
  EXPECT_EQ(indicator.Get<SpriteRenderer>()->tiling, glm::vec2(2, 3));  // a cell's picture a cell
  preview->UpdatePosition({1, 1, 0}, true);
  // The previewed object floats 0.06 above the pointer's position; the indicator has no such lift.
  EXPECT_EQ(preview->previewObject->WorldPosition(), glm::vec3(1, 1.06f, 0));
  EXPECT_EQ(preview->previewObject->Get<SpriteRenderer>()->color, PreSystem::kValid);
  preview->StopShowingPreview();
  EXPECT_FALSE(indicator.active_self());
  // Stopping also destroys the previewed object, so its reference is empty and the next preview
  // starts afresh.
  EXPECT_FALSE(preview->previewObject);
}

TEST_F(OlderPartsTest, EnsureConfirmsAndATapBesideTheToolsFlipsThem) {
  FurnitureItem& piece = Piece(1, 1);
  auto& tools = *piece.node().At("tools").Get<BuilderToolsGroup>();
  auto& screen = Screen<BuilderToolsGroupUI_UICtl>(
      "BuilderToolsGroupUI",
      R"(<template kind="ui"><node name="BuilderToolsGroupUI" anchor="stretch"><node name="emptyBtn" anchor="stretch"><image color="#00000000"/><button transition="none"/></node></node></template>)");
  screen.OnOpen(&tools);
  // The ensure tool stands under the middle of the screen; the others elsewhere.
  glm::vec3 middle = camera->ScreenToWorld({375, 667}, 0);
  // The four tools stand under toolset, apart from the node that holds the group, so they can
  // still be hit while the group itself is hidden.
  Node& toolset = piece.node().At("toolset");
  toolset.At("ensure").SetWorldPosition(middle);
  // Five units of distance keep the tools from overlapping under a tap, so each tap meets one tool
  // or none.
  toolset.At("withdraw").SetWorldPosition(middle + glm::vec3(5, 0, 0));
  toolset.At("reverse").SetWorldPosition(middle + glm::vec3(-5, 0, 0));
  toolset.At("exit").SetWorldPosition(middle + glm::vec3(0, -5, 0));
  screen.TapAt({375, 667});
  // The second tap shows that ensure hides the group and does not flip it: a flip would have made
  // it visible again.
  screen.TapAt({375, 667});
  EXPECT_FALSE(tools.node().active_self());
  EXPECT_NEAR(BodyY(piece), -0.2f, 1e-6);
  screen.TapAt(glm::vec2(ScreenOf(middle + glm::vec3(5, 0, 0))));  // withdraw: nothing yet
  EXPECT_FALSE(tools.node().active_self());
  screen.TapAt(glm::vec2(ScreenOf(middle + glm::vec3(0, 5, 0))));  // beside them
  EXPECT_TRUE(tools.node().active_self());
}

TEST_F(OlderPartsTest, ADialogueStepsThroughItsLinesAndClosesAfterTheLast) {
  // The box on the talk screen's art: the guest's figure stands over it.
  const char* xml = R"(<template kind="ui"><node name="DialogueUI" anchor="stretch">
    <image sprite="UI/UIRes/Common/dim" color="#2a1a1240"/>
    <node name="npcPos" anchor="bottomright" pos="-170,322" size="200,230" scale="1.3"/>
    <node name="box" anchor="bottom" pivot="0.5,0" pos="0,40" size="710,290">
      <image sprite="UI/UIRes/Talk/Talk_Panel/talkbg" slice="48"/></node>
    <node name="contentTxt" anchor="bottom" pivot="0.5,0" pos="0,80" size="610,190">
      <label size="32" color="#5b3a29" align="left top" wrap="true" text=""/></node>
    <node name="endImage" anchor="bottom" pos="307,105" size="52,52" active="false">
      <image sprite="UI/UIRes/Talk/Talk_Panel/over"/></node>
    <node name="nextImage" anchor="bottom" pos="307,105" size="52,52">
      <image sprite="UI/UIRes/Talk/Talk_Panel/next"/></node>
    <node name="nextBtn" anchor="stretch"><image color="#00000000"/><button/></node>
  </node></template>)";
  struct Case {
    const char* text;
    std::vector<std::string> shown;  // after Init, then after each press while open
  };
  for (const Case& c :
       {Case{"1:早上好|2:今天想吃点什么？|1:一份草莓蛋糕", {"早上好", "今天想吃点什么？", "一份草莓蛋糕"}},
        Case{"1:你好", {"你好"}}, Case{"1:你好|2:再见", {"你好", "再见"}},
        // A line shows the field after its speaker's number, up to a further colon.
        Case{"1:菜单:今日推荐|2:好", {"菜单", "好"}}}) {
    auto& box = Screen<DialogueUI_UICtl>("DialogueUI", xml);
    // The dialogue destroys its own screen after the last line, so the test follows it through a
    // Ref and checks that before each read.
    Ref<Node> screen = box.node().ref();
    box.Init(c.text, nullptr);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      ASSERT_TRUE(screen) << c.text << " line " << i;
      EXPECT_EQ(box.ShownText(), c.shown[i]);
      bool last = i + 1 == c.shown.size();
      // The end mark belongs to the last line of a dialogue with several lines. "1:你好" has a
      // single line and shows no mark; "1:你好|2:再见" shows it on the second line.
      EXPECT_EQ(box.View("endImage").active_self(), last && c.shown.size() > 1) << c.text << " " << i;
      box.NextDialogueFun();
    }
    // A destroyed node goes at the end of the frame, so one step is needed before the reference is
    // empty.
    Step();
    EXPECT_FALSE(screen) << c.text;
  }
  // With a guest's row its figure is put at the figure's place; the street stands behind for the picture.
  StandMap();
  Backdrop();
  auto row = std::make_shared<GuestDataEntity>();
  row->pre_path = "Puppet/PuppetPrefab/_Guest/Guest_B3_UI";  // a figure drawn on screens
  auto& box = Screen<DialogueUI_UICtl>("DialogueUI", xml);
  box.Init("2:今天的草莓蛋糕真好吃！|1:谢谢，欢迎再来", row);
  ASSERT_TRUE(box.npc);
  EXPECT_EQ(box.npc->parent(), &box.View("npcPos"));
  Step();
  Shot("legacy_dialogue");
}

TEST_F(OlderPartsTest, ClosingTheIndoorRoomFreesItsObstaclesAndReturnsToTheShop) {
  GameMapCtl& map = StandMap();
  // The live HUD is removed from the scene and from the manager's table, in that order because the
  // table is what finds it. The check after closing then proves that OnClose() opened a new one.
  Scene::Destroy(UIMgr::Instance().Find("MainUI") ? &UIMgr::Instance().Find("MainUI")->node() : nullptr);
  UIMgr::Instance().ctls.erase("MainUI");
  Node& room = scene.CreateNode("indoor");
  Node& cells = scene.CreateNode("cells", &room);
  auto* grid = scene.CreateNode("grid", &room).Add<InGridManager>();
  grid->SetSize(2, 2);
  Indoor& indoor = Indoor::Instance();
  // Indoor is one shared instance, so cells left from an earlier test would otherwise still be in
  // its list.
  indoor.bottomObstacleList.clear();
  for (int i = 0; i < 3; ++i) {
    Node& cell = scene.CreateNode("c", &cells);
    cell.Add<SpriteRenderer>();
    // i / 2 and i % 2 give the cells (0, 0), (0, 1) and (1, 0). Each is entered both in the grid's
    // occupied list and in the room's obstacle list, and closing must empty both.
    cell.Add<InGrid>()->Init(i / 2, i % 2);
    grid->AddOccupyGridList(cell);
    indoor.bottomObstacleList.push_back(cell.ref());
  }
  Node& guests = scene.CreateNode("guests", &room);
  Node& guest = scene.CreateNode("guest", &guests);
  // The move lasts ten seconds so that it is still running when the room closes, and SetTarget()
  // ties it to the guest so that it can be found and stopped by that node.
  Tweens::LocalMoveX(guest, 5, 10).SetTarget(&guest);
  indoor.guestPos = guests.ref();
  // The map is put into the state it has while the player is indoors, inactive and with inOrout at
  // 1; closing must undo both.
  map.inOrout = 1;
  map.node().SetActive(false);
  Backdrop(-kStreetPoint);  // the street at the origin, where the camera looks
  auto& hud = Screen<IndoorUI>("IndoorUI", std::string(kIndoorHudTemplate));
  hud.indoor = &indoor;
  Ref<Node> screen = hud.node().ref();
  Seconds(0.6);
  Shot("legacy_indoor_hud");
  hud.OnClose();
  EXPECT_TRUE(indoor.bottomObstacleList.empty());
  EXPECT_TRUE(grid->OccupyGridList.empty());
  EXPECT_TRUE(map.node().active_self());
  EXPECT_EQ(map.inOrout, 0);
  EXPECT_TRUE(UIMgr::Instance().Find("MainUI"));
  EXPECT_FALSE(guest.active_self());
  EXPECT_FALSE(TweenEngine::IsTweening(&guest));
  EXPECT_FALSE(screen);
  // The layer's bit must be gone from the camera's mask, so the room's grid is no longer drawn
  // over the street.
  EXPECT_EQ(camera->culling_mask & (1u << IndoorUI::kFirstGridLayer), 0u);
}

TEST_F(OlderPartsTest, TheLetterClosesOnATapAnywhere) {
  // Registration lasts for the whole process, so a static initialiser does it once even when the
  // test is repeated.
  static bool registered = [] {
    UIMgr::RegisterController<LetterUI_UICtl>("LetterUI_UICtl");
    return true;
  }();
  (void)registered;
  StandMap();
  Backdrop();
  Put("UI/UIPrefab/Builder/LetterUI.prefab", std::string(kLetterTemplate));
  Ref<Node> letter = UIMgr::Instance().ShowUIView(LetterUI_UICtl::kPath).node().ref();
  Seconds(0.6);
  Shot("legacy_letter");
  TapAt({60, 1200});  // the dim's corner, off the paper
  Step();
  EXPECT_FALSE(letter);
  // The manager must forget the screen as well, since a table entry left behind would point to a
  // destroyed controller.
  EXPECT_EQ(UIMgr::Instance().Find("LetterUI"), nullptr);
}

// Adds the older HUD to the fixture. Hud() is called after StandMap(), because it hides the live
// HUD, which has to be open by then.
class OlderHudTest : public OlderPartsTest {
 protected:
  // The older HUD on its own screen (support/older_screens.h), in place of the live one that the map opens.
  MainUI& Hud() {
    if (UICtl* live = UIMgr::Instance().Find("MainUI")) live->node().SetActive(false);
    Put("Test/OldMainUI.prefab", std::string(kOldHudTemplate));
    auto prototype = AssetLookup::Get<TemplateAsset>("Test/OldMainUI.prefab");
    Node& screen = scene.Instantiate(prototype->prototype(), scene.Find("Canvas"), "OldMainUI");
    return *screen.Add<MainUI>();
  }
};

TEST_F(OlderHudTest, CountersCountUpAndTheBarShowsTheMapsExperience) {
  StandMap();
  Backdrop();
  MainUI& hud = Hud();
  // The count starts from the number already on the label, here 120, and not from 0. The text
  // carries a leading colon, which substr(1) cuts off before the number is read.
  hud.ViewGet<Label>("imgresbg/res1bg/txtres1").SetText(":120");
  data->gold_coin = 200;
  MapData& map = *data->MapInfo.at(1001);
  map.experience = 37.8f;
  hud.UpdateMoneyAndExperence();
  Seconds(0.5);
  int halfway = std::stoi(hud.ViewGet<Label>("imgresbg/res1bg/txtres1").text().substr(1));
  EXPECT_GT(halfway, 120);
  EXPECT_LT(halfway, 200);
  // After 1.1 seconds in all the count has ended, and the label must show the exact total.
  Seconds(0.6);
  Shot("legacy_old_hud");
  EXPECT_EQ(hud.ViewGet<Label>("imgresbg/res1bg/txtres1").text(), ":200");
  EXPECT_EQ(hud.ViewGet<Label>("imgresbg/expbar/txtexp").text(), "37");
  EXPECT_EQ(hud.ViewGet<Label>("imgresbg/expbar/txtexp1").text(), "/100");
  // The bar keeps the fraction that the text drops: 37.8 of 100 fills 0.378 while the label says
  // 37.
  EXPECT_NEAR(hud.ViewGet<Slider>("imgresbg/expbar").value(), 0.378f, 1e-4);
  map.belongMap = "1001";  // a sub-map counts to 50
  hud.UpdateMoneyAndExperence();
  Seconds(0.6);
  EXPECT_EQ(hud.ViewGet<Label>("imgresbg/expbar/txtexp1").text(), "/50");
  // The same experience against a sub-map's 50 fills 37.8 / 50 = 0.756.
  EXPECT_NEAR(hud.ViewGet<Slider>("imgresbg/expbar").value(), 0.756f, 1e-4);
}

TEST_F(OlderHudTest, TheShopWheelOnlyClosesAndTheBuilderButtonWakesTheFurniture) {
  GameMapCtl& map = StandMap();
  Node& piece = scene.CreateNode("piece", map.firstFloorGrid.TryGet());
  scene.CreateNode("picture", &piece);
  BoxCollider3D* box = scene.CreateNode("box", &piece).Add<BoxCollider3D>();
  // The boxes start disabled, so an enabled one afterwards can only be the button's work. This
  // piece has a picture as its first child and the box as its second.
  box->SetEnabled(false);
  Node& lone = scene.CreateNode("lone", map.firstFloorGrid.TryGet());
  scene.CreateNode("box", &lone).Add<BoxCollider3D>()->SetEnabled(false);
  MainUI& hud = Hud();
  Step();
  hud.ClickBuilderBtn();
  EXPECT_TRUE(box->enabled());
  EXPECT_FALSE(lone.child(0)->Get<BoxCollider3D>()->enabled());  // one child: skipped

  glm::vec3 at = hud.View("blcon").LocalPosition();
  hud.CloseShopRotate();
  Seconds(1.1);
  // The second close comes after the first has played out. The final offset is still (100, 100)
  // and not double that, so closing a closed wheel does not push it further.
  hud.CloseShopRotate();
  Seconds(1.1);
  EXPECT_EQ(hud.View("blcon").LocalPosition(), at - glm::vec3(100, 100, 0));
  EXPECT_FALSE(hud.View("btncloseshop").active_self());
  EXPECT_EQ(hud.shopAniState, 0);
}

TEST_F(OlderPartsTest, WalkersSeatAGuestAndIdleAFigure) {
  GameMapCtl& map = StandMap();
  auto prototype = AssetLookup::Get<TemplateAsset>("Test/ProtoGuest.prefab");
  Node& figure = scene.Instantiate(prototype->prototype(), map.GuestPos.TryGet());
  GuestPathFinder* walker = figure.Add<GuestPathFinder>();
  walker->guestsData = std::make_shared<GuestsData>();
  walker->guestsData->isFirst = 1;  // a story guest not yet talked to
  Step();
  auto row = std::make_shared<GuestDataEntity>();
  walker->StartPathFinder({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, row, nullptr, nullptr);
  // The constant covers the whole path, not one leg, so the guest stands on the last point, (1, 1,
  // 0), just after it.
  Seconds(GuestPathFinder::kWalkSeconds + 0.1);
  EXPECT_EQ(figure.WorldPosition(), glm::vec3(1, 1, 0));
  EXPECT_TRUE(figure.child(2)->active_self());  // new: something to say
  // On arrival the figure changes to its seated animation on track 0.
  EXPECT_EQ(figure.Get<PuppetRenderer>()->puppet().CurrentAnimation(0), "chifan");

  Node& npc = scene.Instantiate(prototype->prototype(), map.GuestPos.TryGet());
  NpcGuestFinder* finder = npc.Add<NpcGuestFinder>();
  Step();
  Node& cell = *map.downstairDic.at({0, 0});
  // The walker gets the same route twice, as positions to move through and as the cells they
  // belong to, so the two lists must match in length and order.
  finder->NpcPathFinder({cell.WorldPosition(), map.downstairDic.at({0, 1})->WorldPosition()},
                        {cell.ref(), map.downstairDic.at({0, 1})}, &cell);
  Seconds(2.1);
  // The depth is taken from the cell reached, (0, 1): its y gives 1 * 18, its x takes off 0, and
  // with 118 added the order is 136.
  EXPECT_EQ(npc.Get<PuppetRenderer>()->sorting_order, 1 * 18 - 0 + 118);
  EXPECT_TRUE(finder->isWait);
  Seconds(2.1);
  EXPECT_FALSE(finder->isWait);
  // The pause drawn for the stop lies between 2 and 4, both ends allowed.
  EXPECT_GE(finder->waitTime, 2);
  EXPECT_LE(finder->waitTime, 4);
}

}  // namespace
}  // namespace ss::test
