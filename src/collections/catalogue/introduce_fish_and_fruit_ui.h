// "IntroduceFishAndFruit/IntroduceFishAndFruitUI": the fish and the fruit of this planet in three sections;
// what was never caught or grown shows masked, without its name.
#pragma once

#include <string_view>

#include "framework/screens/ui_ctl.h"

namespace ss {

namespace catalogue {
struct Item;
struct Tab;
}  // namespace catalogue

class IntroduceFishAndFruitUI_UICtl final : public Component::Copyable<IntroduceFishAndFruitUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "IntroduceFishAndFruitUI_UICtl";
  static constexpr std::string_view kPath = "IntroduceFishAndFruit/IntroduceFishAndFruitUI";
  static constexpr std::string_view kCell = "UI/UIPrefab/IntroduceFishAndFruit/FishOrFriutItem";

  void OnClickFish();
  void OnClickFruit();
  void OnCreate() override;

 private:
  void Fill(const catalogue::Tab& tab, bool fish);
  void OnClose();
};

class FishOrFriutItem final : public Component::Copyable<FishOrFriutItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "FishOrFriutItem";
  // A cell with its item and its number k in its section (from 1); fish and fruit fill alike, the known
  // test having been made by the rules.
  void UpdatedFishItem(const catalogue::Item& item, int index);
  void UpdatedFruitItem(const catalogue::Item& item, int index);

 private:
  void Show(const catalogue::Item& item, int index);
};

}  // namespace ss
