// The restaurant's HUD ("Main/MainUI"): gold and planet coins that count up, the map's experience bar, and
// the buttons to the other features, each waiting for its step of the beginner guide. Other screens reach
// it through the restaurant map's `main_ui` to refresh the counters and badges.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "framework/screens/ui_ctl.h"
#include "state/models/achieve_model.h"

namespace ss {

// The money counters (":n"), counting up from what they show, and the current map's experience bar of a HUD
// laid out on this one's view paths. Nothing while the HUD is hidden.
void RefreshHudCounters(const UICtl& hud);

class MainUI_UICtl final : public Component::Copyable<MainUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "MainUI_UICtl";
  static constexpr double kOpenDelay = 0.5;
  static constexpr double kCountSeconds = 1;
  static constexpr double kBarSeconds = 0.5;
  static constexpr float kFingerDelay = 0.9f;
  static constexpr glm::vec2 kBadgeAt{20, 21};

  Ref<Node> achieve_redpt, task_redpt;
  Ref<Node> btnbuild, btnworksheet, btnmenu, spaceStation_obj;
  bool have_redpt = false;

  void UpdateMoneyAndExperence();
  void OnUpdateGold(const std::string& name, const std::any& payload);
  void UpdateRedpt();
  void UpdateAchievementRedpt();
  void JudgmentNeedRedpt(AchieveModel::Tier tier);
  void ClickWorkSheet();

  // A counter's text, ":" and the whole number, and the number read back from it (where the next count
  // starts).
  static std::string CounterText(int number);
  static int ShownNumber(std::string_view text);
  // The experience bar of a map: the whole experience and the bar's maximum (100 a main map, 50 a copy).
  static int ExperienceMax(bool copy_map) { return copy_map ? 50 : 100; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool GuideLocked(bool whole = true) const;
  void Locked(std::string_view text, bool sound = false);
  void MainExit();
  void TopExit();
  // Whether a button's screen is on its way (its 0.5 s wait) or open.
  bool Opening(std::string_view path) const;
  // Plays the HUD's exit and opens the screen 0.5 s later; false when the tap is ignored.
  bool OpenDelayed(std::string_view path, void (MainUI_UICtl::*exit)());
  void CountUp(std::string_view path, int to);
  void PlaceBadge(Ref<Node>& badge, std::string_view button, bool shown);

  void ClickHeadMenuBtn();
  void ClickRaffleBtn();
  void ClickBuilderBtn();
  void OnSet();
  void OpenExRule();
  void OnBackpack();
  void OnAchievement();
  void OnDailyTask();
  void ClickSpacestation();
};

}  // namespace ss
