// The kiwi shop's buy dialog: the piece (or the surprise pack) with its description and price; buying pays
// the kiwi fruit, grants the goods, marks the entry sold and closes. A second tap does nothing.
#pragma once

#include "framework/screens/popup.h"

namespace ss {

struct ClothData;
struct FurnitureDataEntity;
struct KiwiGoods;

class QiYiGuoBuyUI_UICtl final : public Component::Copyable<QiYiGuoBuyUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "QiYiGuoBuyUI_UICtl";
  static constexpr std::string_view kPath = "SpecialGuest/qiyiguo/QiYiGuoBuyUI";
  static constexpr std::string_view kPackIcon = "UI/UIRes/SpecialGuest/1qiyiguo/QYGFruitPresent";
  static constexpr std::string_view kCelebration = "Congratulations/CongratulationsUI";
  static constexpr float kIconSide = 120;

  int index = 0;  // the entry being bought

  void OnCreate() override;
  // A piece of the shop: the discounted one when `discount` is not 0, else the plain one of cell `index`.
  void InitUIClothItem(const ClothData& item, int index, int discount);
  void InitUIFurnitureItem(const FurnitureDataEntity& item, int index, int discount);
  void InitPresentItem();
  void OnBuy();

 private:
  void Show(const KiwiGoods& goods, int cell_index, int discount);
};

}  // namespace ss
