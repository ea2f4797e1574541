// The handbook's front page and the piece popup that the clothes and furniture books open.
#pragma once

#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

// "Handbook/HandbookUI": a button for each of the five books, with a dot on those that have a reward
// waiting, counted each time the page is made.
class HandbookUI_UICtl final : public Component::Copyable<HandbookUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "HandbookUI_UICtl";
  static constexpr std::string_view kPath = "Handbook/HandbookUI";

  void UpdateRedPt();
  void InitRedPt();
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnClickSprite();
  void OnClickCloth();
  void OnClickFurniture();
  void OnClickGuest();
  void OnClickRecipe();
  void Open(std::string_view path);
  void OnClickBack();
};

// "Handbook/ShowHandBookItemUI": one piece of clothing (type 0) or furniture (type 1) in detail.
class ShowHandBookItemUI_UICtl final : public Component::Copyable<ShowHandBookItemUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ShowHandBookItemUI_UICtl";
  static constexpr std::string_view kPath = "Handbook/ShowHandBookItemUI";

  void Updated(int key, int type);
  void OnCreate() override;
};

}  // namespace ss
