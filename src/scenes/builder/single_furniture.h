// The single-piece picker of the builder: one cell per kind in the edit backpack, filtered by furniture
// type; a tap on a cell asks the room to take one unplaced piece of that kind. The hall's is
// "Builder/SingleFurnitureUI" with its cells `SingleItem`; the home's "Hoom/HoomSingleFurnitureUI" with
// `HoomSingleItem`.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "framework/screens/ui_ctl.h"
#include "scenes/builder/edit_place.h"
#include "state/records/furniture_data.h"

namespace ss {

class Texture;

namespace Recycle {
class RecycleView;
}

// A catalogue cell of one kind: its picture, "unplaced/total" and the mark of a kind standing in the room.
class FurnitureCell : public UICtl {
 public:
  FurnitureRef itemData;
  int allnum = 0;
  int unused = 0;

  virtual const EditPlace& place() const = 0;
  // Shows the kind's first entry and counts it, its picture fitted to what the picture shows (FitPicture)
  // unless `fit` is false, for a caller that fits it later.
  void Bind(const FurnitureRef& first, bool fit = true);
  void FitPicture();
  // What FitPicture reads the pixels of (the picture's page, or itself), or nullptr when it reads none: what
  // the picture shows is known without them (the bake gave it).
  const Texture* PictureToRead();
  void Recount();
  // The cell's tap: one unplaced piece into the room.
  void OnSingleClick();

  void OnCreate() override;

 protected:
  FurnitureCell() = default;
  FurnitureCell(const FurnitureCell& other) : UICtl(other) {}
  // The hall's catalogue waits for the guide's furnishing lesson.
  virtual bool GuideRefuses();
  // What a tap writes before it takes a piece: nothing, the piece's name, or its name with the kind's bag.
  enum class TapLine { None, Name, NameAndBag };
  virtual TapLine FirstLine() const { return place().home ? TapLine::None : TapLine::Name; }
};

class SingleItem final : public Component::Copyable<SingleItem, FurnitureCell> {
 public:
  static constexpr std::string_view kTypeName = "SingleItem";
  const EditPlace& place() const override { return EditPlace::Hall(); }
};
class HoomSingleItem final : public Component::Copyable<HoomSingleItem, FurnitureCell> {
 public:
  static constexpr std::string_view kTypeName = "HoomSingleItem";
  const EditPlace& place() const override { return EditPlace::Hoom(); }

 protected:
  bool GuideRefuses() override { return false; }
};

class SingleFurniturePicker : public UICtl {
 public:
  std::vector<FurnitureRef> list;
  std::vector<FurnitureRef> singleList;
  int cur_type = 0;

  virtual const EditPlace& place() const = 0;
  // The kinds of this place in the edit backpack's order, then those of type t (0: all).
  void UpdateData(int t);
  void ChangeData();
  void OnRefresh(const std::string& name, const std::any& payload);
  void CloseUI();

  void OnCreate() override;
  void OnDestroy() override;

 protected:
  SingleFurniturePicker() = default;
  SingleFurniturePicker(const SingleFurniturePicker& other) : UICtl(other) {}
  virtual void FillCell(Node& cell, int index) = 0;
  // A cell just bound (nullptr: none), its picture not fitted while the list lays out: it is kept to be
  // fitted with the others.
  void Filled(FurnitureCell* cell);
  virtual std::string_view Path() const = 0;
  // Opens the filters of each group tab while the tab or one of them is chosen, and closes the others.
  void ShowGroups();
  void BringTabIntoView(Node& tab);
  virtual std::string_view OverviewPath() const = 0;

  Ref<Recycle::RecycleView> recycle_;
  // While the list lays out its cells, those bound so far, whose pictures are then decoded side by side.
  bool laying_out_ = false;
  std::vector<FurnitureCell*> unfitted_;
};

class SingleFurnitureUI_UICtl final
    : public Component::Copyable<SingleFurnitureUI_UICtl, SingleFurniturePicker> {
 public:
  static constexpr std::string_view kTypeName = "SingleFurnitureUI_UICtl";
  const EditPlace& place() const override { return EditPlace::Hall(); }

 protected:
  void FillCell(Node& cell, int index) override;
  std::string_view Path() const override { return "Builder/SingleFurnitureUI"; }
  std::string_view OverviewPath() const override { return "Builder/BuilderOverViewUI"; }
};

class HoomSingleFurnitureUI_UICtl final
    : public Component::Copyable<HoomSingleFurnitureUI_UICtl, SingleFurniturePicker> {
 public:
  static constexpr std::string_view kTypeName = "HoomSingleFurnitureUI_UICtl";
  const EditPlace& place() const override { return EditPlace::Hoom(); }

 protected:
  void FillCell(Node& cell, int index) override;
  std::string_view Path() const override { return "Hoom/HoomSingleFurnitureUI"; }
  std::string_view OverviewPath() const override { return "Hoom/HoomBuilderOverViewUI"; }
};

}  // namespace ss
