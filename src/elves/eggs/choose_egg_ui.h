// The egg chooser ("SpritesRest/ChooseEggUI"), opened by an empty incubator of the rest house: this map's
// idle eggs, the first chosen; confirming puts the chosen one in to hatch.
#pragma once

#include <memory>
#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

struct ElfEggData;

class ChooseEggUI_UICtl final : public Component::Copyable<ChooseEggUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ChooseEggUI_UICtl";
  static constexpr std::string_view kPath = "SpritesRest/ChooseEggUI";
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/SpritesRest/Chooseeggitem";
  // More cells than this and the arrows show that the row scrolls.
  static constexpr int kCellsInSight = 5;

  Ref<Node> svegg, btnensure;

  void InstanceEggItem();
  void OnEnsure();
  void OnClose();

  void OnCreate() override;
  void OnStart() override;

 private:
  Node& Content() const;
  bool done_ = false;
};

// One egg of the chooser, a toggle of the row's group.
class ChooseEggItem final : public Component::Copyable<ChooseEggItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ChooseEggItem";

  std::shared_ptr<ElfEggData> data;
  int egg_index = -1;

  void Updated(std::shared_ptr<ElfEggData> _data, int _index, bool is_first_one);
  void OnToggleClick();

  void OnCreate() override;
};

}  // namespace ss
