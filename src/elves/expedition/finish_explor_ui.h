// The expedition's results ("SpritesExploring/FinishExplorUI"): the seeds, eggs, favour items and pieces
// the log holds, settled on confirming; during the guide, the lesson's fixed haul, which grants nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "framework/screens/ui_ctl.h"

namespace ss {

class PuppetGraphic;

class FinishExplorUI_UICtl final : public Component::Copyable<FinishExplorUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "FinishExplorUI_UICtl";
  static constexpr std::string_view kPath = "SpritesExploring/FinishExplorUI";
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/SpritesExploring/Getitem";

  Ref<PuppetGraphic> ani;
  // What this opening shows, and what confirming grants, summed anew at each opening. Item id -> count,
  // in the order first found: seeds, eggs, favour items.
  tsl::ordered_map<std::string, int> crop_dic, egg_dic, fav_dic;
  int pieces = 0;
  // Stamina cost factors in the order added (the events, then the "phy" elves): below 1 cuts that share
  // off, 1 or more adds its whole part.
  std::vector<float> physical_add;

  void InitFinishExplorUI();
  void OnEnsure();
  void SaveExData();
  void OnClose();

  // The items of the events looked at, drawn at each opening: a seed of this map whose level is not 3
  // (`isnormal`) or is 3; an egg or a favour item whose map is of this planet. Empty when no row fits.
  std::string GetCropID(bool isnormal) const;
  std::string GetEggId() const;
  std::string GetFavId() const;

  void OnCreate() override;
  void OnStart() override;

 private:
  void Lesson();
  void AddCell(Node& parent, const std::string& picture, const std::string& name, int count);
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
