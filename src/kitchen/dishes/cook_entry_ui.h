// The kitchen's entry frame ("CookingUI/CookEntryUI"): the decorations, the work sheet and the way out, laid
// over the kitchen. Its first close ends the cook lesson and sends the guests along the street.
#pragma once

#include <string_view>

#include "framework/screens/ui_ctl.h"

namespace ss {

class CookEntryUI_UICtl final : public Component::Copyable<CookEntryUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CookEntryUI_UICtl";
  static constexpr std::string_view kPath = "CookingUI/CookEntryUI";
  static constexpr std::string_view kFourElves = "需要四只精灵才能做菜";
  static constexpr double kCloseSeconds = 0.5;

  Ref<Node> btnclose;

  void OnCreate() override;
  bool closing() const { return closing_; }

 private:
  void OpenOver(std::string_view path);
  void OnClose();

  bool closing_ = false;
};

}  // namespace ss
