// The big map: the overworld whose buildings lead to the restaurant and the side features (wardrobe,
// special fruit, photo wall, recipe research, planner journal), with the seven-day plan's decorations.
// The game manager instantiates it on its stage and adds this controller, which opens the menu HUD,
// takes up the guide's menu steps, sets the buildings' looks and turns taps into screens.
#pragma once

#include <string_view>

#include "platform/scene/node.h"

namespace ss {

class Image;
class MenuMapMainUI_UICtl;
class PuppetRenderer;

class MenuMapCtl final : public Component::Copyable<MenuMapCtl> {
 public:
  static constexpr std::string_view kTypeName = "MenuMapCtl";
  static constexpr float kTapSeconds = 0.2f;
  static constexpr float kLockSeconds = 2;
  static constexpr double kFruitSeconds = 10800;
  static constexpr double kDaySeconds = 86400;

  static inline MenuMapCtl* Instance = nullptr;

  float input_time = 0;
  float timespan = 0;
  bool can_click_3d = false;
  bool isclick = false;
  Ref<PuppetRenderer> specialfruit_skeleton, copymenu_skeleton, planetable_skeleton, cloth_skeleton;
  Ref<Image> guest_picture;
  Ref<MenuMapMainUI_UICtl> main_ui;
  Ref<Node> seven_redpt;

  void UpdateScene();
  void ChangeSpecialFruiteAniState(int state);
  void ChangeCopyMenuAniState(int state);
  void ChangePlaneTableAniState(int state);
  void ChangeClothAniState(int state);
  void StartGuideForBeginning();
  void UpdateTrriger();
  void PlayAniAndOpenUI(Node& obj, std::string_view first, std::string_view second);
  bool IsPointerOverUIObject() const;

  // Whether the second planet, which opens the recipe research and the planner, is still locked.
  static bool CopyMapLocked();
  // The buildings' states from the player's state (the first frame's looks).
  static int SpecialFruitState();
  static int CopyMenuState();
  static int PlaneTableState();

  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Dispatch(Node& tapped);
  void Toast(std::string_view text) const;
};

}  // namespace ss
