// The work sheet ("WorkSheet/WorkSheetUI"): five posts, 3 the hall elf, 4 the head chef, 5 to 7 kitchen
// hands. A tap on a post slides in a chooser of idle elves; a tap on one puts it on the post and takes the
// one there off, paying what it spent. Nothing is saved until the sheet closes.
#pragma once

#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

class Image;
class Label;

// The view of one post, on its button.
class WorkSheetBtnView final : public Component::Copyable<WorkSheetBtnView, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "WorkSheetBtnView";

  Label& SpriteName() const;
  Label& BonusTxt() const;
  Label& PhysicalTxt() const;
  Image& SliderImg() const;
  Node& SpritTrans() const { return View("sprit_trans"); }
  Node& Slider() const { return View("sliderbg"); }
  Node& AddImg() const { return View("add"); }

  // The picture the bar shows now, so that it is set only when it changes.
  std::string_view bar_picture;
};

class WorkSheetUI_UICtl final : public Component::Copyable<WorkSheetUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "WorkSheetUI_UICtl";
  static constexpr std::string_view kPath = "WorkSheet/WorkSheetUI";
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/WorkSheet/WorkSpriteItem";
  static constexpr double kSliderEverySeconds = 60;
  static constexpr float kGuideFingerDelay = 0.4f;

  Ref<Node> btnadd03, btnadd04, btnadd05, btnadd06, btnadd07, btnclose, btn_c_choose, svlist;

  int ChooseSpriteIndex() const { return choose_sprite_index; }
  void SetChooseSpriteIndex(int index) { choose_sprite_index = index; }

  void InitWorkSheetUI();
  void OpenChooseSpritePanel(int index);
  void CloseChooseSpritePanel(bool is_click_panel);
  void UpdateSpriteSlider();
  void OnClose();
  // Whether a post's figure holder holds a figure.
  bool PostFilled(int post) const;
  Node& Post(int post) const;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 protected:
  float OpenScale() const override { return 0; }  // the sheet grows from nothing

 private:
  void ClickPost(int post);
  Node& Content() const;

  int choose_sprite_index = -1;
  bool closed_ = false;
};

// One elf in the chooser.
class WorkSpriteItem final : public Component::Copyable<WorkSpriteItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "WorkSpriteItem";

  int key = 0, index = 0, add_index = 0;
  Ref<Node> frame;

  void Updated(int _key, int _index, int _add_index);
  void OnClick();

  void OnCreate() override;
};

}  // namespace ss
