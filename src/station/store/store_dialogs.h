// The store's three small dialogs: a clothing or furniture slot bought with gold, one more slot bought with
// planet coins, and an early redraw of a store's slots for planet coins. Each pops in, and from its closing
// tween on ignores its buttons, so a quick second tap never pays twice.
#pragma once

#include "framework/screens/popup.h"

namespace ss {

class StoreItemInfoUI_UICtl final : public Component::Copyable<StoreItemInfoUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "StoreItemInfoUI_UICtl";
  static constexpr std::string_view kPath = "Shop/StoreItemInfoUI";

  int key = 0;
  int kind_index = 1;
  int list_index = 0;

  void OnCreate() override;
  void Updated(int _key, int _kind_index, int _index);
  void OnBuy();

 protected:
  // The item dialog and the early refresh grow from nothing; the slot purchase pops as every popup does.
  float OpenScale() const override { return 0; }
};

class StoreBuyConfirmUI_UICtl final : public Component::Copyable<StoreBuyConfirmUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "StoreBuyConfirmUI_UICtl";
  static constexpr std::string_view kPath = "Shop/StoreBuyConfirmUI";

  int es_icon_num = 0;
  int shop_index = 1;

  void OnCreate() override;
  void Updated(int _es_icon_num, int _shop_index);
  void OnBuy();
};

class StoreRefreshConfirmUI_UICtl final : public Component::Copyable<StoreRefreshConfirmUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "StoreRefreshConfirmUI_UICtl";
  static constexpr std::string_view kPath = "Shop/StoreRefreshConfirmUI";

  int shop_index = 1;

  void OnCreate() override;
  void Updated(int _shop_index) { shop_index = _shop_index; }
  void OnFresh();

 protected:
  float OpenScale() const override { return 0; }
};

}  // namespace ss
