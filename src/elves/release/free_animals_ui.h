// Releasing elves ("FreeAnimals/FreeAnimalsUI"), opened by the station's release building: choose up to four
// grown elves, send them off for n + 1 hours, watch the countdown or call it off. The elves' release clock
// ends it; the building then opens the present or the no-present screen.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "framework/screens/ui_ctl.h"
#include "state/util/dicts.h"

namespace ss {

class Label;
struct ElfData;
namespace Recycle {
class RecycleView;
}

class FreeAnimalsUI_UICtl final : public Component::Copyable<FreeAnimalsUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "FreeAnimalsUI_UICtl";
  static constexpr std::string_view kPath = "FreeAnimals/FreeAnimalsUI";
  static constexpr std::string_view kWithdrawEvent = "withdraw_free_animals";
  static constexpr int kReleaseGuideStage = 18;

  Ref<Label> numtxt, totaltimetxt, magtxt, timetxt;
  Ref<Node> svlist, un_start_g, start_g;
  Ref<Recycle::RecycleView> itemview;
  tsl::ordered_map<std::string, std::shared_ptr<ElfData>> sprite_dic;

  void InitUI();
  void InitContent();
  void ContentCallback(Node& cell, int index);
  void InitUIText();
  void TimeSpan();
  void EventEmit(const std::string& event_name, const std::any& o);
  void OnEnsure();
  void OnWithdraw();
  void OpenRuleUI();
  void OnClose();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool closing_ = false;
};

// One elf of the chooser.
class FreeAnimalItem final : public Component::Copyable<FreeAnimalItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "FreeAnimalItem";

  std::shared_ptr<ElfData> data;
  std::string key;

  void SetData(std::shared_ptr<ElfData> e_data, std::string _key);
  void OnClick();

  void OnCreate() override;
};

}  // namespace ss
