// The silver shop (the store's fourth tab): a cell for each clothing or furniture sold for silver, and the
// dialog that buys one. Silver goods never sell out.
#pragma once

#include <string>

#include "framework/screens/popup.h"

namespace ss {

class IconItem final : public Component::Copyable<IconItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "IconItem";
  static constexpr std::string_view kPrefab = "UI/UIPrefab/Shop/IconExchange/IconItem";

  int key = 0;
  std::string type;  // "c" clothing, "f" furniture
  Ref<Node> price_txt;
  Ref<Node> imghave;

  void OnCreate() override;
  void Updated(int id, const std::string& _type);
};

class BuyIconItemUI_UICtl final : public Component::Copyable<BuyIconItemUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "BuyIconItemUI_UICtl";
  static constexpr std::string_view kPath = "Shop/IconExchange/BuyIconItemUI";

  int key = 0;
  std::string type;
  Ref<IconItem> item;

  void OnCreate() override;
  void Updated(int _key, const std::string& _type, IconItem* _item);
  void OnBuy();
  void OnClose(bool isbuy);

 private:
  // Stacks the suit row (when there is one) and the description under the tile and fits the frame.
  void LayOut(bool suit);
};

enum class SilverBuy { kBought, kShortOfSilver };
// Buys one of silver-shop item `id` ("c" or "f"): silver, the piece, its achievement event; saved.
SilverBuy BuyWithSilver(int id, const std::string& type);

}  // namespace ss
