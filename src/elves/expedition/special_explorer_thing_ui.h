// The expedition under way ("SpritesExploring/SpecialExplorerThingUI"): the party walking over a scrolling
// landscape, the three-hour countdown with the stamina spent so far, the log of what the party met in its
// two tabs, and the finish and withdraw buttons. During the guide a knock skips the three hours.
#pragma once

#include <glm/vec3.hpp>

#include <string_view>

#include "framework/screens/ui_ctl.h"
#include "platform/core/date_time.h"
#include "platform/tween/tween.h"

namespace ss {

class Label;

// The endless landscape behind the party: two strips that follow each other leftwards, 20 s a leg.
class SpriteExplorAniMove final : public Component::Copyable<SpriteExplorAniMove> {
 public:
  static constexpr std::string_view kTypeName = "SpriteExplorAniMove";
  static constexpr double kLegSeconds = 20;
  static constexpr float kLeftEnd = -2078.0f, kMiddle = -335.0f;

  Ref<Node> ani_01, ani_02;
  glm::vec3 ani_01_orgional_pos{-326, 160.46f, 0};
  glm::vec3 ani_02_orgional_pos{1420.2f, 160.46f, 0};
  Tween tween_01, tween_02;

  void PauseAni();

  void OnCreate() override;

 private:
  void InitAni();
  void Ani_01(Node& ani_obj);
  void Ani_02(Node& ani_obj);
};

class SpecialExplorerThingUI_UICtl final : public Component::Copyable<SpecialExplorerThingUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "SpecialExplorerThingUI_UICtl";
  static constexpr std::string_view kPath = "SpritesExploring/SpecialExplorerThingUI";
  static constexpr std::string_view kNormalCell = "UI/UIPrefab/SpritesExploring/NormalExplorerThingItem";
  static constexpr std::string_view kSpecialCell = "UI/UIPrefab/SpritesExploring/SpecialExplorerThingItem";
  // The knock that stands for three hours gone by during the guide.
  static constexpr double kKnockSeconds = 2.667;

  Ref<Label> timetxt, physicaltxt;
  Ref<Node> spritesgroup, svlist;
  Ref<SpriteExplorAniMove> sprite_move_ani;
  int ex_time = 0;
  DateTime start_time;
  bool add_new_es_thing = false;

  void InitThingData();
  void ClickNormal();
  void ClickEspecial();
  void InitThingItem(bool isnormal);
  void TimeSpan();
  void OnFinish();
  void OnWithdraw();
  void OnClose();
  void InitUI();
  // The slots the last refresh found ended.
  int slots() const { return slots_; }

  void OnCreate() override;
  void OnStart() override;

 private:
  void LoadBundle();
  void Tab(bool normal);
  int slots_ = 0;
  bool closing_ = false;
};

// One quarter hour of the normal log: who found what.
class NormalExplorerThingItem final : public Component::Copyable<NormalExplorerThingItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "NormalExplorerThingItem";
  void Updated(int index, DateTime start_time);
  void OnCreate() override;
};

// One special event: unopened it announces itself; looked at, it shows its result.
class SpecialExplorerThingItem final : public Component::Copyable<SpecialExplorerThingItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "SpecialExplorerThingItem";
  DateTime ex_time;
  void Updated(int index, DateTime start_time);
  void OpenUI();
  void OnCreate() override;
};

}  // namespace ss
