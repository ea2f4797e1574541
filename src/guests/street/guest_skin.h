// The guest's body animation, and the random look of an ordinary guest: a skin tone, a hair style and
// clothes drawn from the figure's skins.
#pragma once

#include "guests/street/guest_states.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"

namespace ss {

class PuppetRenderer;

// Gives an ordinary guest's figure its random look, the combined skin of a skin tone, a hair style and
// clothes; the older guests use it too.
void DrawRandomGuestLook(PuppetRenderer& renderer);

class GuestSkin final : public Component::Copyable<GuestSkin> {
 public:
  static constexpr std::string_view kTypeName = "GuestSkin";
  static constexpr int kSkinTones = 3;
  static constexpr int kHairStyles = 5;
  static constexpr int kClothes = 4;

  Ref<PuppetRenderer> render;

  void OnCreate() override;
  void SetActState(GuestActState act);
  void SetNormalRandomSkin();
};

}  // namespace ss
