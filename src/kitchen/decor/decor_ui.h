// The kitchen decorations: the overview ("CookingUI/CookOverviewUI") leads to the item list
// ("CookingUI/CookSingleItemUI") and the theme list ("CookingUI/CookThemeUI"), whose cells open a theme's
// page ("CookingUI/CookThemeItemUI"); a locked item opens the buy dialog ("CookingUI/CookBuyItemUI").
// Choosing an owned item shows it in the kitchen at once; only the save buttons and purchases keep it, and
// closing any of these screens goes back to the saved look.
#pragma once

#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

// What the four decoration screens share: saving, closing back to the kitchen, and going back a screen.
class DecorScreen : public UICtl {
 public:
  void OnCreate() override;

 protected:
  DecorScreen() = default;
  DecorScreen(const DecorScreen& other) : UICtl(other) {}
  // Opens `path` in place of this screen.
  void Replace(std::string_view path);
  void OnSave();
  virtual void OnClose();
  virtual std::string_view BackPath() const { return {}; }

  bool leaving_ = false;
};

class CookOverviewUI_UICtl final : public Component::Copyable<CookOverviewUI_UICtl, DecorScreen> {
 public:
  static constexpr std::string_view kTypeName = "CookOverviewUI_UICtl";
  void OnCreate() override;
  void OnStart() override;

 protected:
  void OnClose() override;
};

class CookSingleItemUI_UICtl final : public Component::Copyable<CookSingleItemUI_UICtl, DecorScreen> {
 public:
  static constexpr std::string_view kTypeName = "CookSingleItemUI_UICtl";
  std::string map_id;
  void ClickToggle(int index, bool istrue);
  void OnCreate() override;
  void OnStart() override;

 protected:
  std::string_view BackPath() const override { return "CookingUI/CookOverviewUI"; }
};

class CookThemeUI_UICtl final : public Component::Copyable<CookThemeUI_UICtl, DecorScreen> {
 public:
  static constexpr std::string_view kTypeName = "CookThemeUI_UICtl";
  std::string map_id;
  void InitThemeUI();
  void OnCreate() override;
  void OnStart() override;

 protected:
  std::string_view BackPath() const override { return "CookingUI/CookOverviewUI"; }
};

class CookThemeItemUI_UICtl final : public Component::Copyable<CookThemeItemUI_UICtl, DecorScreen> {
 public:
  static constexpr std::string_view kTypeName = "CookThemeItemUI_UICtl";
  int key = 0;
  void InitCookThemeItemUI(int theme_key, int have_num, bool istrue);
  void OnSet();
  void OnLead();
  void OnCreate() override;

 protected:
  std::string_view BackPath() const override { return "CookingUI/CookThemeUI"; }
};

class CookBuyItemUI_UICtl final : public Component::Copyable<CookBuyItemUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "CookBuyItemUI_UICtl";
  int key = 0;
  void Updated(int item_key);
  void OnBuy();
  void OnCreate() override;
};

class CookSingleItemRender final : public Component::Copyable<CookSingleItemRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CookSingleItemRender";
  int key = 0;
  void Updated(int item_key);
  void OnClick();
  void ChangeSkin();
  void OnCreate() override;
};

class CookThemeRender final : public Component::Copyable<CookThemeRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CookThemeRender";
  int key = 0;
  int have_num = 0;
  void Updated(int theme_key);
  void OnClick();
  void OnCreate() override;
};

}  // namespace ss
