#include "legacy/furniture/build_option_ui_bk.h"

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/kit/scene_item_parent.h"
#include "scenes/kit/util_scene.h"
#include "state/data_mgr.h"
#include "state/models/hall_furniture_model.h"

namespace ss {

void BuildOptionUI_UICtlBK::initParam(GISceneItemParent& piece, float, Node& obj) {
  LogDebug("BuildOptionUI == initParam");
  if (Node* ok = node().Find("ops/ok")) ok->SetActive(true);
  _face = piece.faceMax;
  _selItemNode = obj.ref();
  _selItemAttr = &piece;
  _oriCurPoint = piece.curGridPoint;
  _oriFace = piece.curFace;
  // The depth stays: the confirmation puts back what is there now.
  if (SpriteRenderer* sprite = piece.VisibleSprite()) last_sort_order = sprite->sorting_order;
  if (piece.type == Constant::GSceneItemType::wall || piece.type == Constant::GSceneItemType::floor) {
    UpdateOpsPosition();
    return;
  }
  place().Clear(piece);
  getItemPointMap(piece.itemSize, piece.curGridPoint);
  showShadow();
}

void BuildOptionUI_UICtlBK::updShadowOrGrid(GISceneItemParent& piece) {
  bool floor = piece.type == Constant::GSceneItemType::item || piece.type == Constant::GSceneItemType::carpet;
  if (floor && !UtilScene::InEditArea(piece.curGridPoint)) {
    LogDebug("没有在网格区域内");
    hideShadow();
    if (Node* ops = node().Find("ops")) ops->SetActive(false);
    return;
  }
  PlacementPanel::updShadowOrGrid(piece);
}

void BuildOptionUI_UICtlBK::Confirmed(GISceneItemParent& piece) {
  DataMgr::Instance().hallFurnitureModel->hallActionStack.push_back(
      FurnitureAction{FurnitureActionType::Data, piece.furnitureData, {}, {}});
  LogDebug("BuildOptionUI == sureHandler");
}

void BuildOptionUI_UICtlBK::rotateHandler() {
  GISceneItemParent* piece = Picked();
  if (!piece || _face == Constant::GFace::face1) return;
  // This panel says how the turned footprint fits before it turns, and which face it turned to.
  glm::vec2 turned(piece->itemSize.y, piece->itemSize.x);
  BottomGridOutBorder border = UtilScene::isBottomGridOutBorder(
      static_cast<int>(piece->curGridPoint.x), static_cast<int>(piece->curGridPoint.y), turned);
  LogDebug("----试探是否能转过去-------{}", border.res ? "True" : "False");
  LogDebug("----试探是否能转过去-------x {} y {}", border.offset.x, border.offset.y);
  PlacementPanel::rotateHandler();
  LogDebug("====当前面face{}", static_cast<int>(piece->curFace));
}

void BuildOptionUI_UICtlBK::toBagHandler() {
  if (!Picked()) return;
  LogDebug("BuildOptionUI == clickDressItem");
  PlacementPanel::toBagHandler();
}

void BuildOptionUI_UICtlBK::cancelHandler() {
  GISceneItemParent* piece = Picked();
  if (!piece) return;
  if (!piece->isSaved) {
    toBagHandler();
    return;
  }
  LogDebug("BuildOptionUI == cancelHandler");
  // The piece's cells at its old place were freed when it was picked; they are its own again. The cells
  // under where it was dragged belong to nobody or to another piece, and stay as they are.
  piece->setFace(_oriFace);
  piece->UpdateColliders();
  MoveTo(_oriCurPoint);
  place().Fill(*piece);
  hideShadow();
  Hide();
}

}  // namespace ss
