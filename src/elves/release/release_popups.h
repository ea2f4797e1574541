// The release's popups: confirming the start and the call-off, the presents a release may bring, and its
// end with or without a present.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/screens/popup.h"
#include "state/util/dicts.h"

namespace ss {

class FreeAnimalsEnsureUI_UICtl final : public Component::Copyable<FreeAnimalsEnsureUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "FreeAnimalsEnsureUI_UICtl";
  static constexpr std::string_view kPath = "FreeAnimals/FreeAnimalsEnsureUI";
  void OnEnsure();
  void OnCreate() override;

 private:
  bool done_ = false;
};

class WithdrawFreeAnimalsUI_UICtl final : public Component::Copyable<WithdrawFreeAnimalsUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "WithdrawFreeAnimalsUI_UICtl";
  static constexpr std::string_view kPath = "FreeAnimals/WithdrawFreeAnimalsUI";
  void OnEnsure();
  void OnCreate() override;
};

class FreeAnimalsRuleUI_UICtl final : public Component::Copyable<FreeAnimalsRuleUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "FreeAnimalsRuleUI_UICtl";
  static constexpr std::string_view kPath = "FreeAnimals/FreeAnimalsRuleUI";
  static constexpr std::string_view kRowPrefab = "UI/UIPrefab/Raffle/RaffleRulerItem";

  tsl::ordered_map<std::string, std::vector<int>> cloth_data, furniture_data;

  void GetMessage();
  void InitUI();
  void OnCreate() override;
  void OnStart() override;
};

// The end of a release with its present, which opening draws and grants.
class FreeAnimalFinishUI_UICtl final : public Component::Copyable<FreeAnimalFinishUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "FreeAnimalFinishUI_UICtl";
  static constexpr std::string_view kPath = "FreeAnimals/FreeAnimalFinishUI";

  std::string img_path;

  void ResolveMessage();
  void InitUI(const std::string& _img_path);
  void OnCreate() override;
};

class FreeAnimalUnFinishUI_UICtl final : public Component::Copyable<FreeAnimalUnFinishUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "FreeAnimalUnFinishUI_UICtl";
  static constexpr std::string_view kPath = "FreeAnimals/FreeAnimalUnFinishUI";
  void OnCreate() override;
};

// The station's HUD comes back when a release screen goes.
void ShowStationHud();

}  // namespace ss
