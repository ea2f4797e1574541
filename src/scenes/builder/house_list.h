// The house list of the hall's builder ("Builder/HouseUI"): every house the restaurant can stand in. A
// locked house of the current map is bought with gold; an unlocked one is switched to, and the restaurant
// map rebuilds its house. A cell that switched cools down for a few seconds.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/screens/ui_ctl.h"

namespace ss {

struct HouseData;

namespace Recycle {
class RecycleView;
}

namespace houses {
enum class TapResult { InUse, Cooling, OtherMap, NoGold, Bought, Switched };
// A tap on a house: buys it or switches to it in the player's state (saved), or refuses.
TapResult Tap(const HouseData& house, bool cooling);
// The toast the player reads for each outcome; empty for a switch.
std::string_view Toast(TapResult result);
// What the cell shows of a house's state.
struct CellLook {
  bool price = false, bonus = false, in_use = false;
  // The map label: shown, hidden, or left as it was (an unlocked house of another map).
  enum class MapLabel { Shown, Hidden, Kept } map_label = MapLabel::Hidden;
};
CellLook LookOf(const HouseData& house);
}  // namespace houses

class HouseUIItem final : public Component::Copyable<HouseUIItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "HouseUIItem";
  static constexpr float kCoolSeconds = 5;

  std::shared_ptr<HouseData> cur_data;
  bool is_cooling = false;
  float cool_time = kCoolSeconds;

  void Bind(const std::shared_ptr<HouseData>& house);
  void OnBtnClick();

  void OnCreate() override;
};

class HouseUI_UICtl final : public Component::Copyable<HouseUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "HouseUI_UICtl";

  std::vector<std::shared_ptr<HouseData>> houseInfoList;

  void Redraw();
  void OnRedraw(const std::string& name, const std::any& payload);
  void OnClose();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void StopListening();

  Ref<Recycle::RecycleView> recycle_;
};

}  // namespace ss
