// The dialog that buys a locked farm field with gold; a bought field opens on every planet.
#pragma once

#include <string>

#include "framework/screens/popup.h"

namespace ss {

class BuyFarmFieldUI_UICtl final : public Component::Copyable<BuyFarmFieldUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "BuyFarmFieldUI_UICtl";
  static constexpr std::string_view kPath = "Farm/BuyFarmFieldUI";

  std::string map_id;
  int index = 0;
  int charge = 0;

  void OnCreate() override;
  void Updated(const std::string& map, int field);
  void OnEnsure();
};

// Opens field `index` on every main map and charges its price; false (and nothing changed) when the gold is
// short.
bool BuyFarmField(int index);

}  // namespace ss
