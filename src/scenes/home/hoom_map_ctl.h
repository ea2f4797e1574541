// A room of the player's home. The game manager instantiates the home map on the home's stage, adds this
// controller and tells it which of the three rooms it shows; the controller opens the home HUD, builds the
// home's grids and the room's furniture, answers the home's furniture editor and places the room's resident
// and its waiting letter. Editing works as in the hall (builder/editable_map).
#pragma once

#include "scenes/builder/editable_map.h"
#include "scenes/kit/map_surfaces.h"

namespace ss {

class HoomMainUI_UICtl;
class SpriteRenderer;

class HoomMapCtl final : public Component::Copyable<HoomMapCtl, EditableMap>, public HoomMapSurfaces {
 public:
  static constexpr std::string_view kTypeName = "HoomMapCtl";
  static constexpr int kSlotBase = 200;  // the resident and letter of room n are kept under 200 + n
  static constexpr int kResidentOrder = 999;

  static inline HoomMapCtl* Instance = nullptr;

  Ref<HoomMainUI_UICtl> main_ui;
  Ref<SpriteRenderer> floorGround, wall;
  Ref<Node> guest_obj, mail_obj, guest_pos;
  int hoom_index = 0;

  const EditPlace& place() const override { return EditPlace::Hoom(); }
  EditMode hoomEditMode() const { return editMode; }
  // The room's name for the edit-mode handler it shares with the hall.
  void OnHoomEditMode(const std::string& name, const std::any& payload) { OnEditMode(name, payload); }

  SpriteRenderer* FloorGround() override { return floorGround.TryGet(); }
  SpriteRenderer* Wall() override { return wall.TryGet(); }
  int HoomIndex() const override { return hoom_index; }

  void ShowMainUI();
  void InitRoomMap();
  int EditedRoom() const override { return hoom_index - 1; }

  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void EnterEdit() override;
  void EnterView() override;
  void UpdateTrriger() override;
  Node* PlaceNew(const FurnitureRef& piece) override;
  bool Commit() override;
  std::vector<const SpriteRenderer*> RoomPictures() override { return {floorGround.TryGet(), wall.TryGet()}; }
};

}  // namespace ss
