// The expedition's results ("SpritesExploring/FinishExplorUI"): the seeds, eggs, favour items and pieces
// the log holds, settled on confirming; during the guide, the lesson's fixed haul, which grants nothing.
#pragma once

#include <string_view>

#include "elves/expedition/expedition_log.h"
#include "framework/screens/ui_ctl.h"

namespace ss {

class PuppetGraphic;

class FinishExplorUI_UICtl final : public Component::Copyable<FinishExplorUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "FinishExplorUI_UICtl";
  static constexpr std::string_view kPath = "SpritesExploring/FinishExplorUI";
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/SpritesExploring/Getitem";

  Ref<PuppetGraphic> ani;
  // What this opening shows, and what confirming grants.
  expedition::Haul haul;

  void InitFinishExplorUI();
  void OnEnsure();
  void SaveExData();
  void OnClose();

  void OnCreate() override;
  void OnStart() override;

 private:
  void Lesson();
  void AddCell(Node& parent, const std::string& picture, int count);
  void Leave();
  // Confirming acts once for each opening, whatever the button shows meanwhile.
  bool confirmed_ = false, closing_ = false;
};

// One item of the results: its picture and count.
class GetItem_View final : public Component::Copyable<GetItem_View, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "GetItem_View";
  void OnCreate() override;
};

}  // namespace ss
