// The space station's map: its start-up, taps on its buildings and fields, the buildings' locks, the one-time
// unlock popups, the handbook's red dot, the farewell gate's animation and the farm fields' drawing and
// clock.
#pragma once

#include <string>

#include "platform/scene/node.h"

namespace ss {

class SpaceStationMainUI_UICtl;
class FarmUI_UICtl;
struct StationFieldView;

class SpaceStationMapCtl final : public Component::Copyable<SpaceStationMapCtl> {
 public:
  static constexpr std::string_view kTypeName = "SpaceStationMapCtl";
  static constexpr std::string_view kCropTick = "CropTimeSpan";
  static constexpr int kFields = 8;

  float input_time = 0;
  float timespan = 0;
  bool can_click_3d = false;
  bool isclick = false;
  // The live station, none once it is gone (timers that outlive it then do nothing).
  static Ref<SpaceStationMapCtl> Instance;
  // The live station's HUD; none off the station.
  static SpaceStationMainUI_UICtl* Hud();
  Ref<SpaceStationMainUI_UICtl> main_ui;
  Ref<FarmUI_UICtl> farm_ui;
  Ref<Node> player;
  Ref<Node> yg;
  Ref<Node> farm_player;
  Ref<Node> redpt;
  std::string map_id;
  Ref<Node> farm_group;
  int free_ani_state = 0;

  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateHandbookRedpt();
  void InitRaffleTickteAndBaitNum();
  void InitAniState();
  void ContinueGuideForBeginning();
  void PlayUnLockAni();
  void UpdateTrriger(glm::vec2 screen);
  void PlayAniAndOpenUI(Node& obj, std::string ui_str01, std::string ui_str02);
  // The farm lesson's finger on the panel's first seed, 0.7 s from now; `open_talk` opens the talk window's
  // finger layer when no talk is open.
  void PointAtFirstSeed(bool open_talk);

  // The farm (station_farm.cpp).
  void InitFarmField();
  void CropTimeSpan();
  void ClosePrograss(Ref<Node> prograss);
  void TapField(Node& field);
  Node& Field(int index) const;

  // The fishing spot (fishing_start.cpp).
  void StartFishing(Node& spot);
  void InitFishBubble();
  // The catch is shown: a second later the angler reels in and leaves the pier.
  void ReelIn();

  // The topmost map object under a screen point within the tap radius, or none.
  static Node* HitAt(glm::vec2 screen);

 private:
  void Refuse(std::string_view text);
  void HideHud();
  void TickFreeAnimals();
  int elf_kinds_ = 0;
  bool reeling_in_ = false;
};

}  // namespace ss
