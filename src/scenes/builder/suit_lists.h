// The builder's suits: the suit list (one cell per owned suit) and the suit page (the suit's kinds as piece
// cells, and the one-key button that furnishes the room with the whole suit). The hall's are
// "Builder/SuitFirstLevelUI" and "Builder/SuitSecondLevelUI" and carry the beginner guide's furnishing
// lesson; the home's "Hoom/HoomSuitFirstLevelUI" and "Hoom/HoomSuitSecondLevelUI" are the same without it.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "framework/screens/ui_ctl.h"
#include "scenes/builder/edit_place.h"
#include "scenes/builder/single_furniture.h"
#include "state/data_mgr.h"
#include "state/records/furniture_data.h"

namespace ss {

namespace Recycle {
class RecycleView;
}

// The rules of the suit screens, read from the edit backpack and the furniture table.
namespace suits {
// One entry per suit of a place: the first entry of the suit's first kind in the backpack's order.
std::vector<FurnitureRef> Representatives(const Dict<int, std::vector<FurnitureRef>>& pack, int outorin);
// The backpack's kinds (of both places) whose first entry belongs to the suit: kinds, not pieces.
int OwnedKinds(const Dict<int, std::vector<FurnitureRef>>& pack, const std::string& suit_id);
// The furniture table's rows of the suit.
int TableKinds(const std::string& suit_id);
// "owned/all" as the counters show it.
std::string Counter(const Dict<int, std::vector<FurnitureRef>>& pack, const std::string& suit_id);
// Clears the room of a place and places the suit by its one-key layout (edit copy only). False, with the
// toast, while a piece is being moved.
bool FurnishOneKey(const EditPlace& place, const std::string& suit_id);
}  // namespace suits

// A suit list cell: the suit's picture, name and "owned kinds/kinds".
class SuitCell : public UICtl {
 public:
  FurnitureRef itemData;

  virtual const EditPlace& place() const = 0;
  void Bind(const FurnitureRef& representative);
  void ShowNext();

  void OnCreate() override;

 protected:
  SuitCell() = default;
  SuitCell(const SuitCell& other) : UICtl(other) {}
};

class SuitFirstLevelItem final : public Component::Copyable<SuitFirstLevelItem, SuitCell> {
 public:
  static constexpr std::string_view kTypeName = "SuitFirstLevelItem";
  const EditPlace& place() const override { return EditPlace::Hall(); }
};
class HoomSuitFirstLevelItem final : public Component::Copyable<HoomSuitFirstLevelItem, SuitCell> {
 public:
  static constexpr std::string_view kTypeName = "HoomSuitFirstLevelItem";
  const EditPlace& place() const override { return EditPlace::Hoom(); }
};

class SuitListScreen : public UICtl {
 public:
  static constexpr float kGuideDelay = 0.1f;

  Dict<std::string, FurnitureRef> dic;
  std::vector<FurnitureRef> suitList;
  Ref<Node> rect;

  virtual const EditPlace& place() const = 0;
  void Rebuild();
  void ShowExit();

  void OnCreate() override;

 protected:
  SuitListScreen() = default;
  SuitListScreen(const SuitListScreen& other) : UICtl(other) {}
  virtual void FillCell(Node& cell, int index) = 0;

  Ref<Recycle::RecycleView> recycle_;
};

class SuitFirstLevelUI_UICtl final : public Component::Copyable<SuitFirstLevelUI_UICtl, SuitListScreen> {
 public:
  static constexpr std::string_view kTypeName = "SuitFirstLevelUI_UICtl";
  const EditPlace& place() const override { return EditPlace::Hall(); }

 protected:
  void FillCell(Node& cell, int index) override;
};

class HoomSuitFirstLevelUI_UICtl final
    : public Component::Copyable<HoomSuitFirstLevelUI_UICtl, SuitListScreen> {
 public:
  static constexpr std::string_view kTypeName = "HoomSuitFirstLevelUI_UICtl";
  const EditPlace& place() const override { return EditPlace::Hoom(); }

 protected:
  void FillCell(Node& cell, int index) override;
};

// A piece cell of the suit page: the picker's cell.
class SuitItem final : public Component::Copyable<SuitItem, FurnitureCell> {
 public:
  static constexpr std::string_view kTypeName = "SuitItem";
  const EditPlace& place() const override { return EditPlace::Hall(); }

 protected:
  // The lesson's refusal stands under the guide's talk.
  bool GuideRefuses() override;
  TapLine FirstLine() const override { return TapLine::NameAndBag; }
};
class HoomSuitItem final : public Component::Copyable<HoomSuitItem, FurnitureCell> {
 public:
  static constexpr std::string_view kTypeName = "HoomSuitItem";
  const EditPlace& place() const override { return EditPlace::Hoom(); }

 protected:
  bool GuideRefuses() override { return false; }
  TapLine FirstLine() const override { return TapLine::Name; }
};

class SuitPageScreen : public UICtl {
 public:
  static constexpr float kGuideDelay = 0.2f;

  FurnitureRef mdata;
  int cur_num = 0;
  int all_num = 0;
  std::vector<FurnitureRef> list;
  std::vector<FurnitureRef> suitList;

  virtual const EditPlace& place() const = 0;
  void UpdateData(const FurnitureRef& suit);
  void OnRefresh(const std::string& name, const std::any& payload);
  void OnExit();
  void OnekeyFun();

  void OnCreate() override;
  void OnDestroy() override;

 protected:
  SuitPageScreen() = default;
  SuitPageScreen(const SuitPageScreen& other) : UICtl(other) {}
  virtual void FillCell(Node& cell, int index) = 0;

  Ref<Recycle::RecycleView> recycle_;
};

class SuitSecondLevelUI_UICtl final : public Component::Copyable<SuitSecondLevelUI_UICtl, SuitPageScreen> {
 public:
  static constexpr std::string_view kTypeName = "SuitSecondLevelUI_UICtl";
  const EditPlace& place() const override { return EditPlace::Hall(); }

 protected:
  void FillCell(Node& cell, int index) override;
};

class HoomSuitSecondLevelUI_UICtl final
    : public Component::Copyable<HoomSuitSecondLevelUI_UICtl, SuitPageScreen> {
 public:
  static constexpr std::string_view kTypeName = "HoomSuitSecondLevelUI_UICtl";
  const EditPlace& place() const override { return EditPlace::Hoom(); }

 protected:
  void FillCell(Node& cell, int index) override;
};

}  // namespace ss
