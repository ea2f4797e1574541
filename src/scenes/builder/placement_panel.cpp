/*
 * Drives the ring of buttons around a picked piece and the coloured cells under it. initParam
 * starts a pick: it remembers where the piece stood and which way it faced, and for a piece that
 * takes cells it frees them and draws the shadow. Moves and turns then change the piece itself,
 * and updShadowOrGrid must follow them to bring ring and shadow up to date. The pick ends by
 * confirming, which fills the cells again, or by going to the bag; both hide the panel first and
 * then tell the map by an event named by the place.
 */
#include "scenes/builder/placement_panel.h"

#include <algorithm>
#include <cmath>

#include "framework/events/event_mgr.h"
#include "framework/pools/pool_manager.h"
#include "platform/assets/asset.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "scenes/kit/grid_cell.h"
#include "scenes/kit/scene_item_parent.h"
#include "state/data_mgr.h"
#include "state/models/hall_furniture_model.h"

namespace ss {

void PlacementPanel::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("ops/rot", [this] { rotateHandler(); });
  AddButtonListener("ops/ok", [this] { sureHandler(); });
  AddButtonListener("ops/ok2", [this] { toBagHandler(); });
  AddButtonListener("ops/cancel", [this] { cancelHandler(); });
}

std::string_view PlacementPanel::Name(const GISceneItemParent& piece) {
  return piece.row ? std::string_view(piece.row->name) : std::string_view();
}

// The attribute is a raw pointer, so it is handed out only while the node reference beside it
// still holds. Handlers ask here each time instead of reading the field.
GISceneItemParent* PlacementPanel::Picked() const { return _selItemNode ? _selItemAttr : nullptr; }

void PlacementPanel::initParam(GISceneItemParent& piece, float, Node& obj) {
  if (Node* ok = node().Find("ops/ok")) ok->SetActive(true);
  // Holds the highest face the piece has, not its present one; rotateHandler refuses a piece whose
  // highest is face1.
  _face = piece.faceMax;
  _selItemNode = obj.ref();
  _selItemAttr = &piece;
  _oriCurPoint = piece.curGridPoint;
  _oriFace = piece.curFace;
  bool surface =
      piece.type == Constant::GSceneItemType::wall || piece.type == Constant::GSceneItemType::floor;
  if (surface) {
    UpdateOpsPosition();
    return;
  }
  // The piece gives up its own cells before the shadow is drawn. Otherwise it would find itself in
  // the fill table, show red where it stands, and be refused on its own spot.
  place().Clear(piece);
  if (Notes()) LogDebug("picked {} at {},{}", Name(piece), piece.curGridPoint.x, piece.curGridPoint.y);
  getItemPointMap(piece.itemSize, piece.curGridPoint);
  updShadowOrGrid(piece);
  showShadow();
  if (SpriteRenderer* sprite = piece.VisibleSprite()) {
    // The order is kept so that sureHandler can put it back; until then the piece is drawn at the
    // order for picked pieces.
    last_sort_order = sprite->sorting_order;
    sprite->sorting_order = UtilScene::kPickedOrder;
  }
}

// Lists the cells covered by a piece whose first cell is the given one, each shifted by OriOffset.
// A 2 by 3 piece gives 6 keys. Sizes and cells are cut to whole numbers, and a size of zero leaves
// the table empty. Only the keys matter; showShadow reads the fill state from the place.
void PlacementPanel::getItemPointMap(glm::vec2 size, glm::vec2 cell) {
  shadowGridsData.clear();
  int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
  for (int i = 0; i < static_cast<int>(size.x); ++i) {
    for (int j = 0; j < static_cast<int>(size.y); ++j) {
      shadowGridsData[UtilScene::Key(x + i + static_cast<int>(Constant::OriOffset.x),
                                     y + j + static_cast<int>(Constant::OriOffset.y))] = 0;
    }
  }
}

void PlacementPanel::updShadowOrGrid(GISceneItemParent& piece) {
  Node* ops = node().Find("ops");
  switch (piece.type) {
    case Constant::GSceneItemType::pendant:
      // Off the wall area a pendant loses both shadow and ring, so it cannot be confirmed there.
      // Back inside, it falls through to the common case, which shows the ring again.
      if (!place().WallInArea(piece.curGridPoint)) {
        LogDebug("没有在网格区域内");
        hideShadow();
        if (ops) ops->SetActive(false);
        return;
      }
      [[fallthrough]];
    case Constant::GSceneItemType::item:
    case Constant::GSceneItemType::carpet:
      if (ops) ops->SetActive(true);
      getItemPointMap(piece.itemSize, piece.curGridPoint);
      break;
    default:
      break;
  }
  UpdateOpsPosition();
  showShadow();
}

// Rebuilds the shadow from nothing on each call: the old markers go back to the pool, then one is
// taken for every key in shadowGridsData. That table must therefore be current before the call.
void PlacementPanel::showShadow() {
  GISceneItemParent* piece = Picked();
  if (!piece) return;
  hideShadow();
  bool wall = piece->OnWall();
  bool floor =
      piece->type == Constant::GSceneItemType::item || piece->type == Constant::GSceneItemType::carpet;
  if (!wall && !floor) return;
  const EditPlace& p = place();
  auto asset = AssetLookup::Get<TemplateAsset>(Constant::TemplatePaths.at(wall ? "grid_wall" : "grid"));
  if (!asset) return;
  Node* parent = wall ? p.WallGridParent() : p.FloorGridParent();
  if (!parent) return;
  const UtilScene::CellTable& filled = wall ? p.WallFill() : p.FloorFill();
  for (const auto& [key, unused] : shadowGridsData) {
    // A key is two numbers joined by a comma, so "-3,2" gives a = -3 and b = 2.
    auto comma = key.find(',');
    float a = std::stof(key.substr(0, comma)), b = std::stof(key.substr(comma + 1));
    Node* cell = poolManager::Instance().getNode(asset->prototype(), parent, true);
    if (!cell) continue;
    cell->SetName(asset->prototype().name());
    GridCell* marker = cell->Get<GridCell>();
    // A node that comes back from the pool may already carry its marker; one is added only when it
    // has none.
    if (!marker) {
      if (wall) {
        marker = p.home ? static_cast<GridCell*>(cell->Add<hoom_grid_wall>()) : cell->Add<grid_wall>();
      } else {
        marker = p.home ? static_cast<GridCell*>(cell->Add<hoom_grid>()) : cell->Add<grid>();
      }
    }
    auto it = filled.find(key);
    // A cell missing from the table and a cell counted as 0 are both free and turn green; a count
    // above 0 turns red.
    bool taken = it != filled.end() && it->second > 0;
    marker->init(a, b, taken ? Constant::GGridType::red : Constant::GGridType::green);
    glm::vec2 origin = wall ? p.wall_origin : p.floor_origin;
    glm::vec3 local = wall ? p.WallPos({a, b}) : p.FloorPos({a, b});
    cell->SetWorldPosition(local + glm::vec3(origin, 0));
    // Wall cells with a negative first coordinate are mirrored. The scale is written for the
    // others too, since a pooled node may still be mirrored from its last use.
    if (wall) cell->SetLocalScale(glm::vec3(a < 0 ? -1 : 1, 1, 1));
    shadowGrids.push_back(cell->ref());
  }
  if (Notes()) LogDebug("shadow of {} cells", shadowGrids.size());
}

void PlacementPanel::hideShadow() {
  std::vector<Node*> cells;
  for (const auto& cell : shadowGrids) {
    // Markers that were destroyed in the meantime are skipped, so that the pool receives only live
    // nodes.
    if (Node* live = cell.TryGet()) cells.push_back(live);
  }
  poolManager::Instance().putNodeArr(cells);
  shadowGrids.clear();
}

namespace {
// How far the ring's buttons reach from its centre (to their outer edges), and the room kept at the
// canvas's edge.
constexpr float kRingLeft = 162, kRingRight = 162, kRingDown = 122, kRingUp = 82, kRingMargin = 8;

// A touch that ended or was cancelled can still be in the list, so its phase is checked, not just
// its presence.
bool FingerHeld() {
  for (const Touch& touch : Input::Get().touches()) {
    if (touch.phase != TouchPhase::kEnded && touch.phase != TouchPhase::kCanceled) return true;
  }
  return false;
}
}  // namespace

// Keeps the whole ring on the canvas by holding its centre at least 170 from the left and right
// edges, 130 from the bottom and 90 from the top. A piece at (50, 20) gets its ring at (170, 130).
glm::vec2 PlacementPanel::RingPoint(glm::vec2 p) {
  return {std::clamp(p.x, kRingLeft + kRingMargin, Viewport::kWidth - kRingRight - kRingMargin),
          std::clamp(p.y, kRingDown + kRingMargin, Viewport::kHeight - kRingUp - kRingMargin)};
}

void PlacementPanel::UpdateOpsPosition() {
  Node* obj = _selItemNode.TryGet();
  Node* ops = node().Find("ops");
  if (!obj || !ops) return;
  Camera* camera = Camera::Main();
  if (!camera) return;
  glm::vec3 at = obj->WorldPosition();
  glm::vec3 screen = camera->WorldToScreen({at.x, at.y, 0});
  glm::vec2 point(screen.x, screen.y);
  // While a finger is down the ring stays centred on the piece: moved in, a button would come under the
  // finger that drags the piece (or the camera) and take the touch from it.
  if (!FingerHeld()) point = RingPoint(point);
  ops->SetWorldPosition(glm::vec3(point, 0));
}

// Moves the data and the node together, but leaves ring and shadow where they were; callers
// refresh them afterwards.
void PlacementPanel::MoveTo(glm::vec2 cell) {
  Node* obj = _selItemNode.TryGet();
  GISceneItemParent* piece = Picked();
  if (!obj || !piece) return;
  piece->curGridPoint = cell;
  obj->SetLocalPosition(piece->OnWall() ? place().WallPos(cell) : place().FloorPos(cell));
}

void PlacementPanel::rotateHandler() {
  GISceneItemParent* piece = Picked();
  if (!piece || _face == Constant::GFace::face1) return;
  // The footprint after a quarter turn has its sides swapped, so 1 by 3 becomes 3 by 1. The fit is
  // tested with it before the piece itself is turned.
  glm::vec2 turned(piece->itemSize.y, piece->itemSize.x);
  int x = static_cast<int>(piece->curGridPoint.x), y = static_cast<int>(piece->curGridPoint.y);
  BottomGridOutBorder border = place().OutBorder(x, y, turned);
  if (Notes()) LogDebug("rotate fits {} overshoot {},{}", border.res, border.offset.x, border.offset.y);
  if (!border.res) {
    const EditPlace& p = place();
    // Pulls the piece back by as much as it would pass the upper limit. With max_x 10, a turned
    // width of 3 and x 9, the overshoot is 9 + 3 - 10 = 2 and x becomes 7.
    int nx = x > p.max_x - turned.x ? x - static_cast<int>(x + turned.x - p.max_x) : x;
    int ny = y > p.max_y - turned.y ? y - static_cast<int>(y + turned.y - p.max_y) : y;
    if (nx != x || ny != y) MoveTo({static_cast<float>(nx), static_cast<float>(ny)});
  }
  UpdateOpsPosition();
  piece->rotateItem();
  if (Notes()) LogDebug("turned to face {}", static_cast<int>(piece->curFace));
  // Runs after the turn, because the shadow is built from the piece's own size.
  updShadowOrGrid(*piece);
}

void PlacementPanel::sureHandler() {
  GISceneItemParent* piece = Picked();
  Node* obj = _selItemNode.TryGet();
  if (!piece || !obj) return;
  // A refusal changes nothing: the piece stays picked and the player can drag it on.
  if (!place().IsFree(*piece)) {
    if (piece->OnWall()) {
      LogDebug("墙壁已经被填充了");
    } else {
      LogDebug("地板已经被填充了");
    }
    return;
  }
  _oriCurPoint = piece->curGridPoint;
  place().Fill(*piece);
  Confirmed(*piece);
  if (SpriteRenderer* sprite = piece->VisibleSprite()) sprite->sorting_order = last_sort_order;
  if (Notes()) LogDebug("confirmed {} at {},{}", Name(*piece), piece->curGridPoint.x, piece->curGridPoint.y);
  piece->SavePos();
  // Taken before Hide drops the panel's own reference, since the event still has to name the
  // piece.
  Ref<Node> confirmed = obj->ref();
  Hide();
  EventMgr::Instance().Emit(std::string(place().ops_ok), confirmed);
}

void PlacementPanel::toBagHandler() {
  GISceneItemParent* piece = Picked();
  Node* obj = _selItemNode.TryGet();
  if (!piece || !obj) return;
  if (Notes()) LogDebug("to the bag {}", Name(*piece));
  place().Clear(*piece);
  piece->curGridPoint = _oriCurPoint;
  // The furniture record goes to the bag before Remove, while the piece that holds it is still
  // there to be read.
  if (piece->furnitureData)
    DataMgr::Instance().hallFurnitureModel->AddFurnitureToCached(piece->furnitureData);
  Ref<Node> gone = obj->ref();
  place().Remove(*piece, *obj);
  hideShadow();
  Hide();
  EventMgr::Instance().Emit(std::string(place().update_ficon));
  EventMgr::Instance().Emit(std::string(place().ops_bag), gone);
}

void PlacementPanel::cancelHandler() {
  GISceneItemParent* piece = Picked();
  if (!piece) return;
  // A piece that was never saved has no earlier place to return to, so cancelling sends it to the
  // bag.
  if (!piece->isSaved) {
    toBagHandler();
    return;
  }
  if (Notes()) LogDebug("cancel back to {},{}", _oriCurPoint.x, _oriCurPoint.y);
  piece->curGridPoint = _oriCurPoint;
  piece->setFace(_oriFace);
  piece->UpdateColliders();
  MoveTo(_oriCurPoint);
  // The pick does not end here: the piece is back at its old cell and face, with ring and shadow
  // redrawn there, and the panel stays open.
  updShadowOrGrid(*piece);
}

// Clears the reference and the raw pointer together, so that Picked returns null from here on.
// Anything still needed of the piece must be copied out before this call.
void PlacementPanel::Hide() {
  _selItemNode = Ref<Node>();
  _selItemAttr = nullptr;
  node().SetActive(false);
}

}  // namespace ss
