// Applies a reward text ("coin:300", "es_coin:5", "present:1") to the player's state, and pays plain gold.
#pragma once

#include <string_view>

#include "framework/singleton/scene_singleton.h"

namespace ss {

class RewardMgr final : public SceneSingleton<RewardMgr> {
 public:
  static constexpr std::string_view kTypeName = "RewardMgr";
  // A present reward gives this many items, whatever its amount says.
  static constexpr int kPresentDraws = 5;
  static constexpr int kPresentKinds = 6;

  // "coin", "pieces", "raffle", "es_coin" and "present"; any other kind changes nothing.
  void UpdateRewardbyStr(std::string_view reward);
  // Pays n gold when n > 0.
  void UpdateCoinbyNum(int n);

  // The favour item a present draw gives on the map: the map's planet prefix, "100", the digit (1..6).
  static int PresentItemId(std::string_view map_id, int digit);
};

}  // namespace ss
