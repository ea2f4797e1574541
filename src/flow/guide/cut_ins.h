// The guide's cut-ins: the opening story (fifteen illustrated panels played in groups, with a three-way
// choice), the first and second maps' arrivals, and the cooking help page. Each story loads its own bundle
// when it opens and hands over to a guide stage when it closes.
#pragma once

#include <string_view>
#include <vector>

#include "framework/screens/ui_ctl.h"
#include "platform/scene/routine.h"

namespace ss {

class Puppet;

class StartGameGuideAniUI_UICtl final : public Component::Copyable<StartGameGuideAniUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "StartGameGuideAniUI_UICtl";
  static constexpr std::string_view kPath = "GuideForBeginner/StartGameGuideAniUI";
  static constexpr std::string_view kBundle = "guideani/startani.assetbundle";
  static constexpr std::string_view kPanelFolder = "GuideAni/startani/prefabs/";
  static constexpr int kPanels = 15;
  static constexpr int kChoicePanel = 13;
  static constexpr float kChoiceToFade = 11.667f;
  static constexpr float kFadeSeconds = 4;
  static constexpr float kFadeRest = 0.5f;
  static constexpr float kFadeOutSeconds = 1;
  static constexpr int kHandOverStage = 0;
  static constexpr int kHandOverStep = 6;

  std::vector<Ref<Node>> ani_list;  // the panels' figures, 0..14
  Ref<Node> anigroup;

  void OnCreate() override;
  Routine LoadBundle();
  void PlayAni(int index);
  void PlayChooseAni();
  // The three answers: each plays its own ending, and all lead on to the same talk.
  void OnClickBtn01() { OnClickBtn(1); }
  void OnClickBtn02() { OnClickBtn(2); }
  void OnClickBtn03() { OnClickBtn(3); }
  void ColorAni();
  void OnClose();
  bool loaded() const { return ani_list.size() == kPanels; }

 private:
  void OnClickBtn(int choice);
  Puppet* Panel(int index) const;
  void ShowPanel(int index, bool shown);
  void SetButtons(bool interactable);
};

// The first and second maps' arrivals: one figure plays once, then the guide's stage begins.
class ArrivalGuideAni : public UICtl {
 public:
  Ref<Node> ani01;

  void OnCreate() override;
  Routine LoadBundle();
  void PlayAni();
  void OnClose();

 protected:
  ArrivalGuideAni() = default;
  ArrivalGuideAni(const ArrivalGuideAni& other) : UICtl(other) {}
  virtual std::string_view bundle() const = 0;
  virtual std::string_view figure() const = 0;
  virtual std::string_view path() const = 0;
  virtual int stage() const = 0;
  virtual float delay() const = 0;
};

class YDXGGuideAniUI_UICtl final : public Component::Copyable<YDXGGuideAniUI_UICtl, ArrivalGuideAni> {
 public:
  static constexpr std::string_view kTypeName = "YDXGGuideAniUI_UICtl";
  static constexpr std::string_view kBundle = "guideani/ydxgani.assetbundle";
  static constexpr std::string_view kPath = "GuideForBeginner/YDXGGuideAniUI";

 protected:
  std::string_view bundle() const override { return kBundle; }
  std::string_view figure() const override { return "GuideAni/YDXGani/prefabs/ani01"; }
  std::string_view path() const override { return kPath; }
  int stage() const override { return 1; }
  float delay() const override { return 0; }
};

class SHJGuideAniUI_UICtl final : public Component::Copyable<SHJGuideAniUI_UICtl, ArrivalGuideAni> {
 public:
  static constexpr std::string_view kTypeName = "SHJGuideAniUI_UICtl";
  static constexpr std::string_view kBundle = "guideani/shjani.assetbundle";
  static constexpr std::string_view kPath = "GuideForBeginner/SHJGuideAniUI";

 protected:
  std::string_view bundle() const override { return kBundle; }
  std::string_view figure() const override { return "GuideAni/SHJani/prefabs/ani01"; }
  std::string_view path() const override { return kPath; }
  int stage() const override { return 25; }
  float delay() const override { return 0.2f; }
};

// The cooking help page, opened by the cooking stage's second step.
class CookGuideUI_UICtl final : public Component::Copyable<CookGuideUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CookGuideUI_UICtl";
  static constexpr std::string_view kPath = "GuideForBeginner/CookGuideUI";

  void OnCreate() override;
  void OnEnable() override;
  void OnClose();

 private:
  bool closing_ = false;
};

}  // namespace ss
