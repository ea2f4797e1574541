// The placement panel: the four buttons that follow a picked piece of furniture on screen (turn, confirm,
// to the bag, cancel) and the shadow of its footprint on the grid, green where it may stand and red where
// it may not. The hall's panel is "Builder/BuildOptionUI", the home's "Hoom/HoomOptionUI".
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "framework/screens/ui_ctl.h"
#include "scenes/builder/edit_place.h"
#include "state/constant.h"

namespace ss {

class GISceneItemParent;

class PlacementPanel : public UICtl {
 public:
  Ref<Node> _selItemNode;
  GISceneItemParent* _selItemAttr = nullptr;  // lives as long as _selItemNode
  glm::vec2 _oriCurPoint{0};
  Constant::GCurFace _oriFace = Constant::GCurFace::face1;
  Constant::GFace _face = Constant::GFace::face1;
  tsl::ordered_map<std::string, int> shadowGridsData;
  std::vector<Ref<Node>> shadowGrids;
  int last_sort_order = 1999;

  virtual const EditPlace& place() const = 0;

  virtual void initParam(GISceneItemParent& piece, float height, Node& obj);
  virtual void updShadowOrGrid(GISceneItemParent& piece);
  // Puts the ring on the piece; with no finger down, moved in just enough that every button is whole on
  // the canvas.
  void UpdateOpsPosition();
  // Where the ring stands at rest for a piece at `piece_point` (canvas points).
  static glm::vec2 RingPoint(glm::vec2 piece_point);
  void hideShadow();
  void showShadow();
  // The footprint's cell keys for a piece of this size from this cell.
  void getItemPointMap(glm::vec2 size, glm::vec2 cell);
  virtual void rotateHandler();
  void sureHandler();
  virtual void toBagHandler();
  virtual void cancelHandler();
  // The picked piece, while its object lives.
  GISceneItemParent* Picked() const;
  // Lets go of the piece and hides the panel.
  void Hide();

  void OnCreate() override;

 protected:
  PlacementPanel() = default;
  PlacementPanel(const PlacementPanel& other) : UICtl(other) {}

  // A piece was confirmed on its cells, before it saves its place.
  virtual void Confirmed(GISceneItemParent&) {}
  // Only the hall's panel writes what it does with its piece.
  bool Notes() const { return !place().home; }
  static std::string_view Name(const GISceneItemParent& piece);
  void MoveTo(glm::vec2 cell);
};

class BuildOptionUI_UICtl final : public Component::Copyable<BuildOptionUI_UICtl, PlacementPanel> {
 public:
  static constexpr std::string_view kTypeName = "BuildOptionUI_UICtl";
  const EditPlace& place() const override { return EditPlace::Hall(); }
};

class HoomOptionUI_UICtl final : public Component::Copyable<HoomOptionUI_UICtl, PlacementPanel> {
 public:
  static constexpr std::string_view kTypeName = "HoomOptionUI_UICtl";
  const EditPlace& place() const override { return EditPlace::Hoom(); }
  // The home's names for opening on a piece and for the refresh after it moved or turned.
  void initHoomParam(GISceneItemParent& piece, float height, Node& obj) { initParam(piece, height, obj); }
  void updHoomShadowOrGrid(GISceneItemParent& piece) { updShadowOrGrid(piece); }
};

}  // namespace ss
