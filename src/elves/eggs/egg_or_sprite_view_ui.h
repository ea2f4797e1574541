// A filled incubator ("SpritesRest/EggOrSpriteViewUI"): the egg with its countdown and a button to take it
// back while it hatches, then the elf it hatched into, to accept.
#pragma once

#include <memory>
#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

struct ElfEggData;

class EggOrSpriteViewUI_UICtl final : public Component::Copyable<EggOrSpriteViewUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "EggOrSpriteViewUI_UICtl";
  static constexpr std::string_view kPath = "SpritesRest/EggOrSpriteViewUI";
  static constexpr double kHatchSeconds = 1800;
  static constexpr float kElfPictureSide = 250;
  static constexpr float kEggPictureSide = 150;

  std::shared_ptr<ElfEggData> egg_data;
  int sprite_id = -1;

  void InitUI();
  void TimeSpan();
  void OnEnsure();
  void OnWithdraw();
  void OnClose();

  void OnCreate() override;
  void OnStart() override;

 private:
  bool done_ = false;
};

}  // namespace ss
