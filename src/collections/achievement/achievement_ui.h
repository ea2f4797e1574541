// "Achievement/AchievementUI": the achievement lines in four tabs, one row a line showing its current tier;
// a row whose progress reached its target pays when tapped and slides on to the next tier.
#pragma once

#include <string_view>
#include <vector>

#include "framework/screens/popup.h"
#include "state/models/achieve_model.h"

namespace ss {

namespace Recycle {
class RecycleView;
}

class AchievementUI_UICtl final : public Component::Copyable<AchievementUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "AchievementUI_UICtl";
  static constexpr std::string_view kPath = "Achievement/AchievementUI";

  int curIndex = 1;
  std::vector<AchieveModel::Tier> jingyingList, shoujiList, yangchengList, jihuaList;

  void UpdateData();
  void FlashState();
  // Counts the chosen tab's lines that can be claimed now into DataMgr.finish_achieve_num, which the flash
  // follows.
  void CountClaimable();
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void NormalCallback(Node& cell, int index);
  void ChooseTab(int tab, bool on);
  void OnJingying(bool on);
  void OnShouji(bool on);
  void OnYangCheng(bool on);
  void OnJiHua(bool on);
  void OnClose();
  std::vector<AchieveModel::Tier>& ListOf(int tab);

  Ref<Recycle::RecycleView> recycleView;
};

// One row of the list. While it slides out and back it ignores taps, so a tier pays once.
class AchievementItemRender final : public Component::Copyable<AchievementItemRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "AchievementItemRender";
  static constexpr float kSlide = 520;
  static constexpr double kSlideSeconds = 0.3;

  AchieveModel::Tier mdata;
  int mindex = 0;

  void SetData(AchieveModel::Tier tier, int index);
  void CheckAction();
  void OnBtnClick();
  void OnCreate() override;

 private:
  bool sliding_ = false;
};

}  // namespace ss
