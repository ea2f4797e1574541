// The restaurant map: the street, the shop house with its hall and wall, the furniture, the buildings round
// the hall and the visiting special guests. The game manager instantiates the planet's map template and
// adds this controller to its root; when the player goes elsewhere the map is hidden, not destroyed, and
// shown again on return. Travel to another planet destroys it.
//
// The controller's work is split by concern over several files: set-up and the house (this file's .cpp),
// the once-a-second bubbles, the visitors and the offline earnings, the guide, the taps on the map, and the
// hall's edit mode (shared with the home, builder/editable_map).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

#include "scenes/builder/editable_map.h"
#include "scenes/kit/map_surfaces.h"

namespace ss {

class Camera;
class MainUI_UICtl;
class SpriteRenderer;

// What every restaurant map controller does when its map first runs, after the house stands: the scene
// nodes and waypoints into Constant, the tip sign, the layers at the grid origins, the hall's grids, the
// saved layout laid out (through "edit_mode" View) and the street guests once the cooking lesson is done.
void StandRestaurantScene(Node& root, const EditPlace& hall);

class GameMapSceneCtl final : public Component::Copyable<GameMapSceneCtl, EditableMap>,
                              public HallMapSurfaces {
 public:
  static constexpr std::string_view kTypeName = "GameMapSceneCtl";
  static constexpr std::string_view kHousePrefix = "UI/UIPrefab/_House/";
  static constexpr std::string_view kMainUI = "Main/MainUI";
  static constexpr std::string_view kOfflinePopup = "Icecream/LeadOutlineIconUI";
  static constexpr float kVisitorEverySeconds = 900;
  static constexpr double kVisitHours = 3;
  static constexpr double kRushMinutes = 2;
  static constexpr double kExpeditionSeconds = 10800;
  static constexpr double kResearchSeconds = 86400;
  static constexpr float kClickLockSeconds = 0.5f;
  static constexpr float kElfScale = 0.7f;
  static constexpr int kElfOrder = 500;
  static constexpr float kHallViewX = -2.5f;  // where the camera first looks: the hall

  // The live controller, or null while no restaurant map exists.
  static inline GameMapSceneCtl* Instance = nullptr;

  bool is_play_ani = false;
  Ref<Node> Map_obj;  // the house
  Ref<SpriteRenderer> firstFloorGround, secondFloorGround, secondFloorWall, wall_hang;
  Ref<Node> make_ice, add_food, cake, mail01, mail02, mail03, ex_bg, ex_time, rest, new_cloth_bubble;
  Ref<Node> ex_house;
  Ref<Node> charatcer_pos, specialGuest_pos, sprite_pos;
  Ref<Camera> m_MainCamera;
  Ref<Node> main_ui;  // "Canvas/MainUI"
  std::string work_sprite_name;
  float guest_time = 0;
  bool have_copy_recipe = false;

  const EditPlace& place() const override { return EditPlace::Hall(); }

  // HallMapSurfaces: the scene kit repaints these.
  SpriteRenderer* FirstFloorGround() override { return firstFloorGround.TryGet(); }
  SpriteRenderer* SecondFloorGround() override { return secondFloorGround.TryGet(); }
  SpriteRenderer* SecondFloorWall() override { return secondFloorWall.TryGet(); }
  SpriteRenderer* WallHang() override { return wall_hang.TryGet(); }

  void InitGameMap();
  void OnUpdateHouse(const std::string& name, const std::any& payload);
  void ShowMainUIAndCam();
  void ContinueGuideForBeginning();
  void UpdateCharacterCloth(const std::string& name, const std::any& payload);
  void ShowOutlineCoinUI();
  void InitAni();
  void ExTimeSpan();
  void InstantiateSpecialGuest();
  void PlayAniAndOpenUI(Node& tapped, std::string_view first, std::string_view second);
  void SetClickState() { is_play_ani = false; }
  MainUI_UICtl* Hud() const;
  // HUD exit: the HUD slides out backwards before a full screen opens.
  void HudExit(std::string_view state = "MainUIAni", std::string_view parameter = "speed") const;

  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void EnterEdit() override;
  void EnterView() override;
  void UpdateTrriger() override;
  bool MayPick(GISceneItemParent& piece) override;
  Node* PlaceNew(const FurnitureRef& piece) override;
  bool Commit() override;

 private:
  void CheckOfflineCoins();
  void VisitorSchedule(float dt);
  void MermaidRush();
  void Dispatch(Node& tapped);
  void Refuse(std::string_view text) const;
  void ShowGrids(bool shown) const;
  void RefreshWorkingElves();
  void RefreshNewsBubble();
  void RefreshMail();
};

}  // namespace ss
