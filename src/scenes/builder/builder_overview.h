// The builder's first screen: what the player owns as counters, and the ways into the catalogue (suits,
// single pieces and, in the hall, houses). The hall's "Builder/BuilderOverViewUI" leads the beginner guide's
// furnishing lesson to its suits; the home's "Hoom/HoomBuilderOverViewUI" has no guide and no houses.
#pragma once

#include <string>

#include "framework/screens/ui_ctl.h"

namespace ss {

struct FurnitureData;

// The counters, "owned/total", from the saved backpack and the furniture table.
struct BuilderCounts {
  std::string suits, singles, houses;
  static BuilderCounts Hall();
  static BuilderCounts Hoom();
};

class BuilderOverViewUI_UICtl final : public Component::Copyable<BuilderOverViewUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "BuilderOverViewUI_UICtl";
  static constexpr int kHallSuits = 13;
  static constexpr float kGuideDelay = 0.6f;

  void OnCreate() override;

  void ClickItem1Btn();
  void ClickItem2Btn();
  void ClickItem3Btn();
  void ClickPreset();

 private:
  void Go(std::string_view path, bool needs_guide);

  Ref<Node> themeTxt, singleTxt, houseTxt;
};

class HoomBuilderOverViewUI_UICtl final : public Component::Copyable<HoomBuilderOverViewUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "HoomBuilderOverViewUI_UICtl";
  void OnCreate() override;

 private:
  Ref<Node> themeTxt, singleTxt;
};

}  // namespace ss
