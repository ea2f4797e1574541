// One slot of the store: the item's picture on its level's frame, the gold price, and the sold and owned
// marks. Goods are bought with a tap; clothes and furniture open the item dialog.
#pragma once

#include "framework/screens/ui_ctl.h"

namespace ss {

class StoreItemRender final : public Component::Copyable<StoreItemRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "StoreItemRender";
  static constexpr float kPictureSide = 100;
  static constexpr float kPiecePictureSide = 80;

  int key = 0;
  int kind_index = 0;
  int list_index = 0;

  void OnCreate() override;
  void Updated(int _key, int _kind_index, int bool_num, int _index);
  void MarkSold();
  void OnClick();
};

// The cell after the slots that buys one more slot for planet coins.
class StoreAddRender final : public Component::Copyable<StoreAddRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "StoreAddRender";
  int shop_index = 0;
  int unlocked_price = 0;

  void OnCreate() override;
  void Updated(int _shop_index);
};

}  // namespace ss
