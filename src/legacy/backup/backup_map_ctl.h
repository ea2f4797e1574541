// The two backup controllers of the restaurant map, earlier forms of the live GameMapSceneCtl: a map
// template may carry one in the live controller's place. They build the same scene and share the live
// edit protocol, hit test, drag and selection (EditableMap), and differ from it as their time did: a touch
// selects a piece as it begins (the older copy on a long press), a tap is up to 0.4 seconds long, a
// building tap locks input for 2 seconds, a tap picks up one coin, and there are no doors home, no stamina
// sign, no cake, letter, news or copy-recipe bubbles and no offline-earnings offer while the map runs.
//
// GameMapSceneCtlBK2 is the later of the two; GameMapSceneCtlBK the older, whose differences are asked of
// Older() where they fall.
#pragma once

#include <string>

#include "scenes/builder/editable_map.h"
#include "scenes/kit/map_surfaces.h"

namespace ss {

class Camera;
class SpriteRenderer;

class BackupRestaurantMap : public EditableMap, public HallMapSurfaces {
 public:
  static constexpr std::string_view kHousePrefix = "UI/UIPrefab/_House/";
  static constexpr float kTapSeconds = 0.4f;
  static constexpr float kClickLockSeconds = 2;
  static constexpr float kVisitorEverySeconds = 900, kOlderVisitorEverySeconds = 15;
  static constexpr double kVisitHours = 3, kRushMinutes = 2;
  static constexpr float kElfScale = 0.7f;
  static constexpr int kElfOrder = 500;

  float timespan = 0;
  bool can_click_3d = false;
  bool isclick = false;
  Ref<Node> Map_obj;
  Ref<SpriteRenderer> firstFloorGround, secondFloorGround, secondFloorWall, wall_hang;
  Ref<Node> make_ice, add_food, ex_bg, ex_time, rest;
  Ref<Node> charatcer_pos, specialGuest_pos, sprite_pos;
  Ref<Camera> m_MainCamera;
  Ref<Node> main_ui;
  Ref<Node> SelBuildingParent;
  float guest_time = 0;

  const EditPlace& place() const override { return EditPlace::Hall(); }
  SpriteRenderer* FirstFloorGround() override { return firstFloorGround.TryGet(); }
  SpriteRenderer* SecondFloorGround() override { return secondFloorGround.TryGet(); }
  SpriteRenderer* SecondFloorWall() override { return secondFloorWall.TryGet(); }
  SpriteRenderer* WallHang() override { return wall_hang.TryGet(); }

  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;

  void ShowMainUIAndCam();
  void InitGameMap();
  void OnUpdateHouse(const std::string& name, const std::any& payload);
  void ContinueGuideForBeginning();
  void InitAni();
  void ExTimeSpan();
  void InstantiateSpecialGuest();
  void ShowOutlineCoinUI();
  void PlayAniAndOpenUI(Node& tapped, std::string_view first, std::string_view second);

  void OnAddFurniture(const std::string& name, const std::any& payload) override;
  void OnOpsOK(const std::string& name, const std::any& payload) override;
  void OnOpsBag(const std::string& name, const std::any& payload) override;
  void UndoToSaved() override;

  // One frame of input: the touch states, the click lock, the one-finger touch, the button sound.
  void InputFrame(float dt);
  void TouchStartUpdate();
  void TouchMoveUpdate();

 protected:
  BackupRestaurantMap() = default;
  BackupRestaurantMap(const BackupRestaurantMap& other) : EditableMap(other) {}

  // The older copy's differences.
  virtual bool Older() const = 0;
  virtual void SetInstance(BackupRestaurantMap* map) = 0;

  void EnterEdit() override;
  void EnterView() override;
  void UpdateTrriger() override;
  Node* PlaceNew(const FurnitureRef& piece) override;
  bool Commit() override;

 private:
  void Visitors(float dt);
  void MermaidBoost();
  void WorkingElf();
  void Dispatch(Node& tapped);
  void Refuse(std::string_view text) const;
  void HudExit(std::string_view state = "MainUIAni", std::string_view parameter = "speed") const;
  void ButtonSound() const;
};

class GameMapSceneCtlBK2 final : public Component::Copyable<GameMapSceneCtlBK2, BackupRestaurantMap> {
 public:
  static constexpr std::string_view kTypeName = "GameMapSceneCtlBK2";
  static inline GameMapSceneCtlBK2* Instance = nullptr;

 protected:
  bool Older() const override { return false; }
  void SetInstance(BackupRestaurantMap* map) override { Instance = static_cast<GameMapSceneCtlBK2*>(map); }
};

class GameMapSceneCtlBK final : public Component::Copyable<GameMapSceneCtlBK, BackupRestaurantMap> {
 public:
  static constexpr std::string_view kTypeName = "GameMapSceneCtlBK";
  static inline GameMapSceneCtlBK* Instance = nullptr;

  // Opens the panel over a piece when nothing is being moved; the older copy kept it, unused.
  void popOpsWindow(Node& piece);

 protected:
  bool Older() const override { return true; }
  void SetInstance(BackupRestaurantMap* map) override { Instance = static_cast<GameMapSceneCtlBK*>(map); }
};

}  // namespace ss
