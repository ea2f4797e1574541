// A coin a guest paid with. It lies under the restaurant map's coin root until the player taps it (or one
// near it); then it hops up and back and credits its value, raised by the elves' and the house's bonuses.
#pragma once

#include <string_view>

#include "platform/scene/node.h"

namespace ss {

class Gold final : public Component::Copyable<Gold> {
 public:
  static constexpr std::string_view kTypeName = "Gold";
  static constexpr std::string_view kPrefab = "UI/UIPrefab/Builder/Gold";
  static constexpr std::string_view kTag = "gold";
  static constexpr float kHopHeight = 3;
  static constexpr float kHopSeconds = 0.5f;

  bool mDel = false;
  int gold_num = 0;

  void Init(int value) { gold_num = value; }
  // Hops up and back (each way `duration`), then with `isDel` credits the gold and goes. Once only.
  void DropoutFun(float duration, bool isDel);
  static float SumMoney();
};

// Drops the coin a dish's price pays, near `where`, under the coin root; nothing for another kind of price.
void DropCoin(std::string_view price, glm::vec3 where);

}  // namespace ss
