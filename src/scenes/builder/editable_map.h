// What the restaurant map and a home room share as furnished places: the edit protocol with the builder
// screens, picking a piece by a tap, dragging it cell by cell with the grid snapping and clamping, and the
// small touch state machine that follows each press on the picked piece. The two map controllers derive
// from it and add what is theirs (the restaurant's guests and buildings, the home's resident and mail).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <any>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "scenes/builder/edit_place.h"
#include "state/records/furniture_data.h"

namespace ss {

class GISceneItemParent;
class PlacementPanel;
class SpriteRenderer;

// The world rectangle of a place's cells that take furniture, floor and walls, by their corners: the grids'
// own rectangles reach far past the room.
struct RoomBox {
  glm::vec2 low{0}, high{0};
};
RoomBox RoomBounds(const EditPlace& place);
// Which sides of a view (its centre and half extents) the room goes on past, and whether any of it is in
// sight: the hall and the home rooms are wider than their widest views, so the builder signs each side
// that the room goes on past, and the map in play each side that cuts it. A sliver past the edge does not
// count.
struct RoomEnds {
  bool left = false, right = false, in_sight = false;
};
inline constexpr float kRoomEndSliver = 0.2f;  // world units
RoomEnds RoomPastView(const RoomBox& room, glm::vec2 centre, glm::vec2 half_extent);
// Where the camera looks, at a view size, when a builder opens: the room's middle in the middle of the
// screen that the builder's top bar and catalogue panel leave uncovered, which lies above the screen's.
inline constexpr float kBuilderTopBarHeight = 170, kBuilderPanelHeight = 400;  // canvas points
glm::vec3 BuilderView(const RoomBox& room, float size);

class EditableMap : public Component {
 public:
  enum class GTouchState {
    noYet = 0,
    touchEmptyArea = 1,
    touchBuildingReady = 2,
    touchBuildingArrow = 3,
    touchBuildingAlready = 4,
    touchOpsArea = 5,
  };
  struct TmpCusRes {
    bool res = false;
    Ref<Node> item;
  };

  static constexpr float kTapSeconds = 0.15f;
  static constexpr float kArrowSeconds = 0.2f;
  static constexpr float kHoldSeconds = 0.7f;
  static constexpr float kBackToEditSeconds = 0.3f;
  static constexpr float kCameraBackSeconds = 1;
  static constexpr float kSnapReach =
      0.6f;  // a cell this far right of or above the finger is not a candidate
  static constexpr uint32_t kIgnoreLayers = 0xf0040;  // layers 6 and 16..19: furniture and markers
  static constexpr float kPanelHeight = 100;

  float input_time = 0;
  GTouchState touchState = GTouchState::noYet;
  bool isActiveTouchMove = false;
  EditMode editMode = EditMode::View;
  Ref<Node> curFurnitureObj;  // a piece just taken from the catalogue, not yet confirmed
  Ref<Node> selItemNode;      // the picked piece
  float calTime = 0;
  glm::vec2 touchPos{0};
  glm::vec3 touchWorldPos{0};
  bool canMoveBuilding = false;
  uint32_t ignoreLayer = kIgnoreLayers;

  virtual const EditPlace& place() const = 0;
  // The live map of a place (the hall's or the home room's), or nullptr.
  static EditableMap* Of(const EditPlace& place);
  // The placement panel held, or nullptr while none lives.
  PlacementPanel* Panel() const;
  Node* OpsNode() const;

  // ---- The edit protocol
  void OnEditMode(const std::string& name, const std::any& payload);
  virtual void OnAddFurniture(const std::string& name, const std::any& payload);
  virtual void OnOpsOK(const std::string& name, const std::any& payload);
  virtual void OnOpsBag(const std::string& name, const std::any& payload);
  void OnUpdateOps(const std::string& name, const std::any& payload);
  void OnSaveFurniture(const std::string& name, const std::any& payload);
  void popSelectLayer(Node& piece);
  void ResetCamMove();
  // Ends a pick as the builder's undo and delete-all do: the panel's piece goes back, nothing is picked.
  void EndPick();
  // The builder's undo: the room as it was last saved, from the save store (the edit shared its records).
  virtual void UndoToSaved();
  // The layout being edited: -1 the hall, 0..2 a home room.
  virtual int EditedRoom() const { return -1; }
  // Whether the room is at rest in edit mode: nothing picked, no new piece waiting.
  bool SettledInEdit() const { return editMode == EditMode::Edit; }

  // ---- Touches
  void UpdateSceneState(float dt);
  void RouteTouches(float dt);
  bool IsPointerOverUIObject() const;
  TmpCusRes isTouchBuilding();
  void TouchPreStartUpdate();
  void TouchStartUpdate();
  void TouchMoveUpdate();

 protected:
  EditableMap() = default;
  EditableMap(const EditableMap& other) : Component(other) {}

  void ListenEditEvents();
  void StopEditEvents();
  // What the map does on entering edit mode and on going back to view (grids, guests, rebuilding).
  virtual void EnterEdit() = 0;
  virtual void EnterView() = 0;
  // A tap in view mode.
  virtual void UpdateTrriger() = 0;
  // Whether the release on a piece may pick it (the hall refuses its bar counter).
  virtual bool MayPick(GISceneItemParent& piece);
  // Places a new piece from the catalogue; the node to keep unconfirmed, or null.
  virtual Node* PlaceNew(const FurnitureRef& piece) = 0;
  // Makes the edit the room's layout and writes it; false when refused.
  virtual bool Commit() = 0;
  // The pictures of the room's own floors and walls, which reach a little past its cells: what the player
  // sees cut at a side of the screen.
  virtual std::vector<const SpriteRenderer*> RoomPictures() { return {}; }
  // The panel, opened when none lives.
  PlacementPanel& EnsurePanel();
  void Toast(std::string_view text) const;
  // Moves the picked piece to the cell under the finger; the panel follows it on the wall, and on the
  // floor when asked.
  void DragPicked(GISceneItemParent& piece, Node& picked, bool panel_follows_on_floor);
  void SetCamera(bool enabled);
  // Shows the signs ("moreleft", "moreright") at the sides of the view that the room goes on past: on the
  // builder's top bar while editing, pointing back to the room wherever the view is; on the map's HUD in
  // view mode, while the room is in sight. Called every frame.
  void ShowRoomEnds();
  // Zooms fully out and brings the room, as much of it as the limits allow, to the middle of what the
  // builder's bars leave, wherever the map was panned and zoomed to.
  void FrameRoomForBuilder();
  const RoomBox& Room() const { return room_; }

  Ref<PlacementPanel> ops;

 private:
  static inline EditableMap* live_[2] = {nullptr, nullptr};
  RoomBox room_{};  // taken at each change of mode, once the grids stand

  // The room's cells and pictures.
  RoomBox SeenRoom();

  void Press(bool release);
  bool DragOn(const UtilScene::Lookup& lookup, glm::vec2& cell) const;
};

}  // namespace ss
