/*
 * Switches a guest's looping body animation and gives it a random combined skin. OnCreate has to
 * find the PuppetRenderer first, since without it both methods do nothing.
 */
#include "guests/street/guest_skin.h"

#include <fmt/format.h>

#include <array>

#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"

namespace ss {
namespace {
// Indexed by the numeric value of GuestActState, so the order must follow that enum.
constexpr std::array<std::string_view, 4> kActAnimations = {"zoulu", "zuoxia", "daiji", "chifan"};
}

void GuestSkin::OnCreate() {
  render = node().Get<PuppetRenderer>();
  SetActState(GuestActState::ZOULU);
}

void GuestSkin::SetActState(GuestActState act) {
  PuppetRenderer* renderer = render.TryGet();
  size_t index = static_cast<size_t>(act);
  if (!renderer || index >= kActAnimations.size()) return;
  Puppet& puppet = renderer->puppet();
  if (!puppet.data() || !puppet.HasAnimation(kActAnimations[index])) return;
  // Playing the current animation again would restart it from the beginning.
  if (puppet.CurrentAnimation(0) == kActAnimations[index]) return;
  puppet.Play(0, kActAnimations[index], true);
}

void DrawRandomGuestLook(PuppetRenderer& renderer) {
  if (!renderer.puppet().data()) return;
  // The upper bound is exclusive, hence the + 1: three skin tones draw PF1 to PF3.
  renderer.puppet().SetSkins({fmt::format("PF/PF{}", Random::Range(1, GuestSkin::kSkinTones + 1)),
                              fmt::format("TF/TF{}", Random::Range(1, GuestSkin::kHairStyles + 1)),
                              fmt::format("Y/Y{}", Random::Range(1, GuestSkin::kClothes + 1))});
}

void GuestSkin::SetNormalRandomSkin() {
  if (PuppetRenderer* renderer = render.TryGet()) DrawRandomGuestLook(*renderer);
}

}  // namespace ss
