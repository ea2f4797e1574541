// Around the pancake stall's board: its frame ("Copy_congbaohui/CongbaohuiEntryUI") with the way out and
// the rules, which also holds the baking countdown; the seven-page rules book
// ("Copy_congbaohui/GamerulesUI"); and the popup of a game's score or of the stall's stamina
// ("Copy_congbaohui/ScoreandphysicalUI").
#pragma once

#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

class CongbaohuiEntryUI_UICtl final : public Component::Copyable<CongbaohuiEntryUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CongbaohuiEntryUI_UICtl";
  static constexpr double kCloseSeconds = 0.917;

  Ref<Node> btnrule, btnclose;

  void OnClose();
  void OnClickGameRules();
  void DelayInvoke();
  void CloseBtnObj();
  void OpenBtnObj();
  void MakeCircle();
  void DestroyCircle();
  bool HasCircle() const { return static_cast<bool>(circle_); }
  bool closing() const { return closing_; }

  void OnCreate() override;

 private:
  Ref<Node> circle_;
  bool closing_ = false;
};

class GamerulesUI_UICtl final : public Component::Copyable<GamerulesUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "GamerulesUI_UICtl";
  static constexpr int kPages = 7;
  int introduceIndex = 0;

  void OnLast();
  void OnNext();
  void OnClose();

  void OnCreate() override;
  void LateUpdate() override;

 private:
  void MarkPage();
};

class IntroduceRender final : public Component::Copyable<IntroduceRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "IntroduceRender";
  void Show(int page);
};

class ScoreandphysicalUI_UICtl final : public Component::Copyable<ScoreandphysicalUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ScoreandphysicalUI_UICtl";

  void SetScroe(int score, int recipe_id);
  void SetPhysical();
  void OnEnsure();
  void TimeDelete();

  void OnCreate() override;

 private:
  void ShowFull();
};

}  // namespace ss
