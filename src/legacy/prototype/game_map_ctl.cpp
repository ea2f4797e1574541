/*
 * Builds the prototype map, makes walks to its seats and turns taps into screens. OnCreate finds
 * the map's parts by name and ties the grid managers to the obstacle lists; OnStart then builds
 * the cells, blocks the bar among them and places the house. The path methods share the managers'
 * blocked lists and two-call search, mostly through RouteTo, and free a taken seat only while they
 * search for it. Touches go from Update to ResolveTap, which opens a screen directly or through
 * PlayDoor.
 */
#include "legacy/prototype/game_map_ctl.h"

#include "framework/screens/ui_mgr.h"
#include "guests/coins/gold.h"
#include "legacy/furniture/furniture_item.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/assets/asset.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/ui/event_system.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/kit/open_screen.h"
#include "scenes/restaurant/game_map_scene_ctl.h"

namespace ss {
namespace {

constexpr float kDoorMix = 0.5f;
// Seconds before the screens open when the door has no animation to wait for.
constexpr float kDoorWait = 0.5f;
constexpr float kFirstGuestCall = 3;

// A missing part gives an empty ref instead of an error, so the map can be created without it.
// Code that cannot do without the part asks through Need, which throws with its name.
Ref<Node> PrototypePart(Node& root, std::string_view path) {
  Node* found = root.Find(path);
  return found ? found->ref() : Ref<Node>();
}

template <class T>
Ref<T> PartOf(Node& root, std::string_view path) {
  Node* found = root.Find(path);
  T* component = found ? found->Get<T>() : nullptr;
  return component ? Ref<T>(component) : Ref<T>();
}

Node& Need(const Ref<Node>& ref, std::string_view what) {
  if (Node* live = ref.TryGet()) return *live;
  throw MissingError("prototype map part", what);
}

}  // namespace

// The mirrored lists must be tied before InitGameMap toggles the bar's cells, or those cells would
// be missing from oneObstacleList.
void GameMapCtl::OnCreate() {
  Instance = this;
  Node& root = node();
  charatcer_pos = PrototypePart(root, "CharacterPos");
  grid1 = PrototypePart(root, "templates/grid1");
  grid2 = PrototypePart(root, "templates/grid2");
  grid3 = PrototypePart(root, "templates/grid3");
  grid4 = PrototypePart(root, "templates/grid4");
  grid1Parent = PrototypePart(root, "grid1Parent");
  grid2Parent = PrototypePart(root, "grid2Parent");
  grid3Parent = PrototypePart(root, "grid3Parent");
  grid4Parent = PrototypePart(root, "grid4Parent");
  firstFloorGrid = PrototypePart(root, "firstFloorGrid");
  secondFloorGrid = PrototypePart(root, "secondFloorGrid");
  secondFloorLeft = PrototypePart(root, "secondFloorLeft");
  secondFloorRight = PrototypePart(root, "secondFloorRight");
  Ref<Node>* points[] = {&pos1, &pos2, &pos3, &pos4, &pos5, &pos6, &pos7};
  for (int i = 0; i < 7; ++i) *points[i] = PrototypePart(root, "pos" + std::to_string(i + 1));
  tipPos = PrototypePart(root, "tipPos");
  tlPos = PrototypePart(root, "tlPos");
  auto label_at = [](const Ref<Node>& anchor) {
    TextMesh* label = anchor ? anchor->GetInChildren<TextMesh>(true) : nullptr;
    return label ? Ref<TextMesh>(label) : Ref<TextMesh>();
  };
  tipTextMesh = label_at(tipPos);
  tlTextMesh = label_at(tlPos);
  GuestPos = PrototypePart(root, "GuestPos");
  // The grids' managers: floor 1 mirrors its toggled cells here, floor 2 there.
  if (auto* one = root.GetInChildren<GridManager>(true)) one->mirrored = &oneObstacleList;
  if (auto* two = root.GetInChildren<GridManager1>(true)) two->mirrored = &twoObstacleList;
}

// The managers hold plain pointers to vectors inside this object, so they are cleared here; a
// later toggle would otherwise write to freed memory.
void GameMapCtl::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (auto* one = node().GetInChildren<GridManager>(true)) one->mirrored = nullptr;
  if (auto* two = node().GetInChildren<GridManager1>(true)) two->mirrored = nullptr;
}

void GameMapCtl::OnEnable() {
  // Enabled again when the indoor screen closes: one set of farm fields stands, not one more each time.
  if (Node* old = farmFields.TryGet()) Scene::Destroy(old);
  auto fields = AssetLookup::Get<TemplateAsset>(kFarmFields);
  if (!fields) throw MissingError("template", kFarmFields);
  farmFields = node().scene().Instantiate(fields->prototype(), &node()).ref();
  // Cancelled first so that enabling again replaces the timer instead of adding a second one. The
  // interval is drawn once per enabling, not per call.
  CancelInvoke("InstanceGuest");
  InvokeRepeating("InstanceGuest", kFirstGuestCall, Random::Range(1.0f, 2.5f), [] {});
}

// CreateGrid has to come before InitGameMap, which looks its cells up with at() and would throw on
// an empty table. MainUI is opened before it is looked up; if it is not found, main_ui keeps its
// old value and PlayDoor skips the HUD animation when that is empty.
void GameMapCtl::OnStart() {
  OpenScreen("Main/MainUI");
  OpenScreen("Farm/FarmUI");
  if (UIMgr::HasInstance()) {
    if (UICtl* hud = UIMgr::Instance().Find("MainUI")) main_ui = hud->node().ref();
  }
  if (Camera* camera = Camera::Main()) m_MainCamera = Ref<Camera>(camera);
  if (TextMesh* tip = tipTextMesh.TryGet()) tip->sorting_order = kTipOrder;
  if (TextMesh* stamina = tlTextMesh.TryGet()) stamina->sorting_order = kStaminaOrder;
  SpriteRenderer* stamina_icon = tlPos ? tlPos->Get<SpriteRenderer>() : nullptr;
  tlMaterial = stamina_icon ? Ref<SpriteRenderer>(stamina_icon) : Ref<SpriteRenderer>();
  CreateGrid();
  InitGameMap();
  BuildHouse();
}

// The copy is switched on explicitly, so the template itself may stay inactive. The position is
// local to the parent.
Node& GameMapCtl::BuildCell(Node& templ, Node& parent, int row, int column, glm::vec3 at) {
  Node& cell = node().scene().Instantiate(templ, &parent);
  cell.SetActive(true);
  cell.SetName("x:" + std::to_string(row) + "y:" + std::to_string(column));
  cell.SetLocalPosition(at);
  return cell;
}

// Both managers must already be at least as large as the floors built here, because Init throws
// for a cell outside their size.
void GameMapCtl::CreateGrid() {
  GridManager* one = node().GetInChildren<GridManager>(true);
  GridManager1* two = node().GetInChildren<GridManager1>(true);
  if (!one || !two) throw MissingError("prototype map part", "grid managers");
  Node& t1 = Need(grid1, "grid1");
  Node& p1 = Need(grid1Parent, "grid1Parent");
  for (int r = 0; r < kFloor1Rows; ++r) {
    for (int c = 0; c < kFloor1Columns; ++c) {
      // A row step goes right and up, a column step right and down, which lays the cells out as
      // diamonds. Cell (1,2) lies at x = -0.22 + 0.135 * 3 = 0.185 and y = 0.015 + 0.08 - 0.15 =
      // -0.055.
      glm::vec3 at(-0.22f + 0.135f * (r + c), 0.015f + 0.08f * r - 0.075f * c, 0);
      Node& cell = BuildCell(t1, p1, r, c, at);
      // Init puts the cell in the manager's array for the search, while downstairDic serves this
      // class's own lookups; a walkable cell needs both.
      cell.Get<Grid>()->Init(r, c);
      downstairDic[{r, c}] = cell.ref();
      // Outside the walls: no picture, never walked.
      if (r == kFloor1Rows - 1 || c == kFloor1Columns - 1 || (r >= 3 && c <= 3)) {
        if (auto* sprite = cell.Get<SpriteRenderer>()) sprite->SetEnabled(false);
        // Added directly and not through the toggle, so these cells are blocked without appearing
        // in oneObstacleList. Calling the toggle on one of them later would free it.
        one->OccupyGridList.push_back(cell.ref());
      }
    }
  }
  Node& t2 = Need(grid2, "grid2");
  Node& p2 = Need(grid2Parent, "grid2Parent");
  for (int r = 0; r < kFloor2Rows; ++r) {
    for (int c = 0; c < kFloor2Columns; ++c) {
      glm::vec3 at(-0.25f + 0.135f * (r + c), 0.04f + 0.078f * r - 0.075f * c, 0);
      Node& cell = BuildCell(t2, p2, r, c, at);
      cell.Get<Grid1>()->Init(r, c);
      upstairDic[{r, c}] = cell.ref();
    }
  }
  // The third and fourth grids get neither Init nor a table entry, so no search or obstacle call
  // reaches their cells. Columns of the third step down by 0.085, those of the fourth step up by
  // as much.
  Node& t3 = Need(grid3, "grid3");
  Node& p3 = Need(grid3Parent, "grid3Parent");
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 10; ++c)
      BuildCell(t3, p3, r, c, {2.815f + 0.15f * c, 1.45f + 0.13f * r - 0.085f * c, 0});
  }
  Node& t4 = Need(grid4, "grid4");
  Node& p4 = Need(grid4Parent, "grid4Parent");
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 14; ++c)
      BuildCell(t4, p4, r, c, {-2.99f + 0.15f * c, -0.45f + 0.13f * r + 0.085f * c, 0});
  }
}

void GameMapCtl::InitGameMap() {
  // These calls toggle, so the method must run once per built grid and its ranges must not meet
  // cells CreateGrid has already blocked: a second toggle would free them. In all it covers 6
  // cells of row 7 and 3 * 8 = 24 behind them.
  GridManager& one = *node().GetInChildren<GridManager>(true);
  // The bar and its counter stand here.
  for (int c = 17; c <= 22; ++c) one.AddOccupyGridList(*downstairDic.at({7, c}));
  for (int r = 8; r <= 10; ++r) {
    for (int c = 16; c <= 23; ++c) one.AddOccupyGridList(*downstairDic.at({r, c}));
  }
  ClearData();
}

// All three seats lie in the part of row 7 that InitGameMap blocks, which is why
// CreateBarCounterPath has its seat toggled for the search.
void GameMapCtl::ClearData() {
  hallSeatList = {downstairDic.at({7, 17}), downstairDic.at({7, 19}), downstairDic.at({7, 21})};
}

void GameMapCtl::BuildHouse() {
  auto house = AssetLookup::Get<TemplateAsset>(kHouse);
  if (!house) throw MissingError("template", kHouse);
  Node& map_pos = node().At("MapPos");
  Node& made = node().scene().Instantiate(house->prototype(), &map_pos);
  Map_obj = made.ref();
  // The parts are looked up by name inside the house just made; one that is absent leaves its ref
  // empty.
  firstFloorGround = PartOf<SpriteRenderer>(made, "firstfloorground");
  secondFloorGround = PartOf<SpriteRenderer>(made, "secondfloorground");
  secondFloorWall = PartOf<SpriteRenderer>(made, "secondfloorwall");
  make_ice = PrototypePart(made, "bubble_group/make_ice");
  new_cloth = PrototypePart(made, "bubble_group/new_cloth");
  ex_bg = PrototypePart(made, "bubble_group/ex_bg");
  add_food = PrototypePart(made, "bubble_group/add_food");
  rest = PrototypePart(made, "bubble_group/rest");
  // Dressing needs both a first child under charatcer_pos and a dress_player callback; without
  // either the step is skipped.
  Node* owner = charatcer_pos.TryGet();
  if (owner && owner->child_count() > 0 && FlowCalls().dress_player)
    FlowCalls().dress_player(*owner->child(0));
}

// ---- Paths

GameMapCtl::Path GameMapCtl::RouteTo(GridManager& grid, Node& from, Node* seat, bool toggle_seat,
                                     const std::vector<Node*>& lead) {
  // The lead points come first, at their own positions, and the found cells follow, raised by
  // kPathLift. If the seat is null or cannot be reached, the manager's path is empty and only the
  // lead points are returned.
  Path path;
  for (Node* point : lead) {
    path.first.push_back(point->WorldPosition());
    path.second.push_back(point->ref());
  }
  // A start left selected by an earlier request would make the first click below count as the
  // second.
  grid.selectGrid = Ref<Node>();
  start = from.ref();
  if (!seat) {
    // Without this the path of the previous request would be appended again.
    grid.astarPaths.clear();
    grid.astarPathsObj.clear();
  } else {
    // The search never enters a blocked goal, so the seat is freed for it and blocked again
    // afterwards. The seat must be blocked on entry: toggling a free one would block it just when
    // it has to be reached.
    if (toggle_seat) grid.AddOccupyGridList(*seat);
    end = seat->ref();
    grid.OnClickGrid(from);
    grid.OnClickGrid(*seat);
    if (toggle_seat) grid.AddOccupyGridList(*seat);
  }
  AppendLiftedPath(grid, kPathLift, path.first, path.second);
  return path;
}

// Only the first entry of seatList is used; the list itself is not changed. With no seat the
// result is just pos1 and pos3.
GameMapCtl::Path GameMapCtl::CreateOneFloorPath() {
  GridManager& grid = *node().GetInChildren<GridManager>(true);
  Node* seat = seatList.empty() ? nullptr : seatList.front().TryGet();
  return RouteTo(grid, *downstairDic.at(kStairFoot), seat, true, {&Need(pos1, "pos1"), &Need(pos3, "pos3")});
}

GameMapCtl::Path GameMapCtl::CreateBarCounterPath() {
  GridManager& grid = *node().GetInChildren<GridManager>(true);
  Node* seat = hallSeatList.empty() ? nullptr : hallSeatList.front().TryGet();
  return RouteTo(grid, *downstairDic.at(kStairFoot), seat, true, {&Need(pos1, "pos1"), &Need(pos3, "pos3")});
}

// Joins pos1 and pos3, the ground-floor cells from kStairFoot to kStair, then pos6 and pos7, and
// last the upper cells from kUpstairStart to the seat. Unlike the one-floor methods it gives
// nullopt when a leg fails, not a partial walk.
std::optional<GameMapCtl::Path> GameMapCtl::CreateTwoFloorPath() {
  GridManager& one = *node().GetInChildren<GridManager>(true);
  GridManager1& two = *node().GetInChildren<GridManager1>(true);
  Node* seat = seatList.empty() ? nullptr : seatList.front().TryGet();
  // The stair cell is searched without toggling, so it must be free. A null seat is passed on as a
  // null goal, which empties the path and ends the method at the next test.
  Path path = RouteTo(one, *downstairDic.at(kStairFoot), seat ? downstairDic.at(kStair).TryGet() : nullptr,
                      false, {&Need(pos1, "pos1"), &Need(pos3, "pos3")});
  if (one.astarPaths.empty()) return std::nullopt;
  for (Node* point : {&Need(pos6, "pos6"), &Need(pos7, "pos7")}) {
    path.first.push_back(point->WorldPosition());
    path.second.push_back(point->ref());
  }
  two.selectGrid = Ref<Node>();
  Node& upstairs = *upstairDic.at(kUpstairStart);
  start = upstairs.ref();
  if (!seat) return std::nullopt;
  two.AddOccupyGridList(*seat);
  end = seat->ref();
  two.OnClickGrid(upstairs);
  two.OnClickGrid(*seat);
  // Blocked again before the result is tested, so a failed search also leaves the seat as it was.
  two.AddOccupyGridList(*seat);
  if (two.astarPaths.empty()) return std::nullopt;
  AppendLiftedPath(two, kPathLift, path.first, path.second);
  return path;
}

// ---- Obstacles, furniture, coins, guests

void GameMapCtl::SetOneFloorObstacle(int x, int y, int size_x, int size_y, bool) {
  // The footprint runs up in rows and down in columns: x 5, y 9, size 2 by 3 covers rows 5 to 6
  // and columns 7 to 9. The call toggles and ignores its last argument, so repeating it undoes it.
  ToggleFootprint(downstairDic, node().GetInChildren<GridManager>(true), x, y, size_x, size_y);
}

void GameMapCtl::SetTwoFloorObstacle(int x, int y, int size_x, int size_y, bool) {
  ToggleFootprint(upstairDic, node().GetInChildren<GridManager1>(true), x, y, size_x, size_y);
}

// Choosing the piece already selected does nothing. Otherwise the old one is deselected before the
// ref changes, and null only deselects. The new piece is remembered here but not marked.
void GameMapCtl::SelectFurnitureFun(FurnitureItem* furniture) {
  FurnitureItem* selected = furnitureItem.TryGet();
  if (selected == furniture) return;
  if (selected) selected->Deselect();
  furnitureItem = furniture ? Ref<FurnitureItem>(furniture) : Ref<FurnitureItem>();
}

void GameMapCtl::PickupGold(glm::vec3 pos) {
  float duration = 0.5f;
  for (size_t i = dropGoldsList.size(); i-- > 0;) {
    glm::vec3 d = dropGoldsList[i].dropPos - pos;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) continue;
    if (Node* coin = dropGoldsList[i].goldObj.TryGet()) {
      if (auto* gold = coin->Get<Gold>()) gold->DropoutFun(duration, true);
    }
    duration += 0.1f;
    dropGoldsList.erase(dropGoldsList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void GameMapCtl::ClearGuest() {
  // The loop relies on Destroy taking the child out of its parent at once; with a delayed removal
  // the count would never fall.
  if (Node* guests = GuestPos.TryGet()) {
    while (guests->child_count() > 0) Scene::Destroy(guests->child(0));
  }
  isCreateGuest = true;
}

// ---- Taps

void GameMapCtl::Update() {
  // Only the first touch is followed, and nothing is handled in a frame where it is over the UI.
  const Input& input = Input::Get();
  if (input.touch_count() == 0) return;
  const Touch& touch = input.touch(0);
  bool over_ui = EventSystem::Get().IsOverUi(node().scene(), touch.position);
  if (over_ui) return;
  switch (touch.phase) {
    case TouchPhase::kBegan:
      input_time = 0;
      can_click_3d = true;
      break;
    case TouchPhase::kMoved:
      // Time is added only in frames where the touch moves: five such frames of 0.02 s give 0.1,
      // while holding still adds nothing. The total must stay under kTapSeconds for the release to
      // count as a tap.
      if (can_click_3d) input_time += static_cast<float>(FrameTime::Get().delta);
      break;
    case TouchPhase::kEnded:
      if (can_click_3d && input_time < kTapSeconds) ResolveTap();
      break;
    default:
      break;
  }
}

void GameMapCtl::ResolveTap() {
  if (EventSystem::Get().IsOverUi(node().scene(), Input::Get().pointer_position())) {
    LogDebug("点到了ui上");
    return;
  }
  // The camera kept by OnStart may be gone, so the current main camera stands in for it.
  Camera* camera = m_MainCamera.TryGet() ? m_MainCamera.TryGet() : Camera::Main();
  Node* tapped = camera ? restaurant::TapHit(*camera, ignoreLayer) : nullptr;
  if (!tapped) return;
  Node& hit = *tapped;
  // The object's name chooses the action, so renaming one of these three in the scene disables its
  // tap. Any other name is ignored.
  const std::string& name = hit.name();
  if (name == "icecreamhouse") {
    LogInfo("进入冰激凌屋子");
    OpenScreen("Icecream/IcecreamUI");
  } else if (name == "kitchendoor") {
    PlayDoor(hit, "CookingUI/CookingUI", "CookingUI/CookEntryUI");
  } else if (name == "clothdoor") {
    PlayDoor(hit, "ChangeOfOutfit/ClothesUI", "ChangeOfOutfit/ClothOverViewUI");
  }
}

void GameMapCtl::PlayDoor(Node& door, std::string first, std::string second) {
  if (Node* hud = main_ui.TryGet()) {
    if (auto* animator = hud->Get<Animator>()) {
      // Speed -1 goes with the start position 1, the end of the animation, so that it has its
      // whole length to run backwards.
      animator->SetFloat("speed", -1);
      animator->Play("MainUIAni", 0, 1);
    }
  }
  auto* figure = door.Get<PuppetRenderer>();
  if (figure && figure->puppet().HasAnimation("dianji")) {
    // The callback runs later, so it holds a ref to the door and its own copies of the names. If
    // the door has gone by then, only the blend to empty is skipped and the screens still open.
    Ref<Node> target = door.ref();
    figure->puppet().Play(0, "dianji", false, [target, first, second] {
      if (Node* live = target.TryGet()) {
        if (auto* f = live->Get<PuppetRenderer>()) f->puppet().PlayEmpty(0, kDoorMix);
      }
      OpenScreen(first);
      if (!second.empty()) OpenScreen(second);
    });
    return;
  }
  // Both calls wait equally long; the second is queued under its own name, and an empty second
  // name opens one screen only.
  Invoke("OpenFirst", kDoorWait, [first] { OpenScreen(first); });
  if (!second.empty()) Invoke("OpenSecond", kDoorWait, [second] { OpenScreen(second); });
}

}  // namespace ss
