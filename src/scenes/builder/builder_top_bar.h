// The builder's top bar: save, delete all, undo to the last save, and close. Its life is the room's edit
// mode: made, it puts the room into edit mode; gone, it drops unsaved changes and puts the room back into
// view mode. The hall's is "Builder/BuilderTopBtnUI", the home's "Hoom/HoomBuilderTopBtnUI"; only the
// hall's waits for the beginner guide's furnishing lesson.
#pragma once

#include "framework/screens/ui_ctl.h"
#include "scenes/builder/edit_place.h"

namespace ss {

class BuilderTopBar : public UICtl {
 public:
  static constexpr float kHudBackSeconds = 0.5f;
  static constexpr float kScreensGoSeconds = 1;
  static constexpr float kSlideSeconds = 0.4f;
  static constexpr float kSlideTo = -191;

  Ref<Node> saveBtn, btnclose;

  virtual const EditPlace& place() const = 0;
  void OnSave();
  void OnDeleteAll();
  void OnUndo();
  void OnClose();

  void OnCreate() override;
  void OnDestroy() override;

 protected:
  BuilderTopBar() = default;
  BuilderTopBar(const BuilderTopBar& other) : UICtl(other) {}

  // Whether the guide's furnishing lesson still holds the buttons (the hall's, before it is done).
  virtual bool GuideHolds() const { return false; }
  // The catalogue screens that go with the bar, and the HUD that comes back.
  virtual std::vector<std::string_view> Screens() const = 0;
  virtual std::string_view HudName() const = 0;
  virtual std::string_view HudState() const = 0;
  // The catalogue overview that closes by its own animation rather than by sliding down, if any.
  virtual std::string_view OwnAnimatedOverview() const { return {}; }

 private:
  bool closing_ = false;
};

class BuilderTopBtnUI_UICtl final : public Component::Copyable<BuilderTopBtnUI_UICtl, BuilderTopBar> {
 public:
  static constexpr std::string_view kTypeName = "BuilderTopBtnUI_UICtl";
  const EditPlace& place() const override { return EditPlace::Hall(); }

 protected:
  bool GuideHolds() const override;
  std::vector<std::string_view> Screens() const override {
    return {"Builder/HouseUI", "Builder/SingleFurnitureUI", "Builder/SuitFirstLevelUI",
            "Builder/SuitSecondLevelUI", "Builder/BuilderOverViewUI"};
  }
  std::string_view HudName() const override { return "MainUI"; }
  std::string_view HudState() const override { return "MainUIAni"; }
};

class HoomBuilderTopBtnUI_UICtl final : public Component::Copyable<HoomBuilderTopBtnUI_UICtl, BuilderTopBar> {
 public:
  static constexpr std::string_view kTypeName = "HoomBuilderTopBtnUI_UICtl";
  const EditPlace& place() const override { return EditPlace::Hoom(); }

 protected:
  std::vector<std::string_view> Screens() const override {
    return {"Hoom/HoomSingleFurnitureUI", "Hoom/HoomSuitFirstLevelUI", "Hoom/HoomSuitSecondLevelUI",
            "Hoom/HoomBuilderOverViewUI"};
  }
  std::string_view HudName() const override { return "HoomMainUI"; }
  std::string_view HudState() const override { return "HoomMainUIAni"; }
  std::string_view OwnAnimatedOverview() const override { return "HoomBuilderOverViewUI"; }
};

}  // namespace ss
