// The farm panel: the seeds the player can plant on this planet, dragged from their cells onto empty fields.
// It is made when the station opens and stays until the station is left; it slides in after a tap on an
// empty field (or in the farm guide) and out by its close button.
#pragma once

#include <string>

#include "framework/screens/ui_ctl.h"

namespace ss {

class FarmUI_UICtl final : public Component::Copyable<FarmUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "FarmUI_UICtl";
  static constexpr std::string_view kPath = "Farm/FarmUI";
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/Farm/FarmSeedRender";
  static constexpr std::string_view kState = "FarmUI";

  Ref<Node> svlist;
  Ref<Node> seed;
  Ref<Node> btnclose;
  std::string map_id;

  void OnCreate() override;
  void Updated(const std::string& map);
  void InitFarmUI();
  void OnClose();

  // Held where the template rests (off screen) until the first slide.
  void RestOffScreen();
  void SlideIn(const std::string& map);
  bool shown() const { return shown_; }
  // The list's first seed cell, the guide finger's target; none when no seed is listed.
  Node* FirstCell() const;

 private:
  bool shown_ = false;
};

}  // namespace ss
