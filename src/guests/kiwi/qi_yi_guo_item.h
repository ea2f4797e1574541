// One plain entry of the kiwi shop's list: the piece, its level frame, its price in kiwi fruit, how many
// are owned, and the sold mark.
#pragma once

#include <memory>

#include "framework/screens/ui_ctl.h"

namespace ss {

struct ClothData;
struct FurnitureDataEntity;
struct KiwiGoods;

class QiYiGuoItem final : public Component::Copyable<QiYiGuoItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "QiYiGuoItem";
  static constexpr float kIconSide = 100;

  std::shared_ptr<const ClothData> c_data;
  std::shared_ptr<const FurnitureDataEntity> f_data;
  int index = 0;  // the cell's place; its entry is index + 2

  void OnCreate() override;
  void InitClothItem(int key, int cell_index);
  void InitFurnitureItem(int key, int cell_index);
  void OnClick();

 private:
  void Show(const KiwiGoods& goods);
};

}  // namespace ss
