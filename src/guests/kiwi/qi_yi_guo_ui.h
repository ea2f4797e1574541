// The kiwi merchant's shop: a discounted piece, a surprise pack and eight plain pieces of clothing or
// furniture, paid in kiwi fruit, with the time the merchant still stays. A tap on an entry opens the buy
// dialog; a sold entry shows its mark and takes no tap.
#pragma once

#include <string>

#include "framework/screens/popup.h"

namespace ss {

class Label;
struct ClothData;
struct FurnitureDataEntity;

// What the shop shows of a piece of clothing or furniture.
struct KiwiGoods {
  int id = 0;
  bool cloth = true;
  std::string name, desc, suit_name, icon;
  int level = 0;
  int price = 0;
  int owned = 0;  // pieces owned (clothes) or copies owned (furniture)
};
// The goods of a shop entry of type "cloth" or "furniture".
KiwiGoods GoodsOf(const std::string& type, int key);
std::string KiwiLevelFrame(int level);

class QiYiGuoUI_UICtl final : public Component::Copyable<QiYiGuoUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "QiYiGuoUI_UICtl";
  static constexpr std::string_view kPath = "SpecialGuest/qiyiguo/QiYiGuoUI";
  static constexpr std::string_view kCountdown = "TimeSpane";
  static constexpr double kVisitSeconds = 10800;
  static constexpr float kCountSeconds = 0.5f;
  static constexpr int kPlainEntries = 8;
  static constexpr float kDiscountIconSide = 200;

  int result = 0;

  void OnCreate() override;
  void OnStart() override;
  void InitUI();
  void InitQYGNum();
  void InitDiscountItem();
  void InitPresentItem();
  void InitContent();
  // Fills the recycled cell of plain entry `index` + 2.
  void ContentCallBack(Node& cell, int index);
  void TimeSpane();
  void OnClickDiscountItem();
  void OnClickPresentItem();
  void OnClose();

 private:
  bool closed_ = false;
};

}  // namespace ss
