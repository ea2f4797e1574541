/*
 * Sets a puppet up in a fixed order: data first, because skin and animation names are then checked
 * against it.
 */
#include "platform/animation/puppet_start.h"

namespace ss {

void PuppetStart::Apply(Puppet& puppet, std::shared_ptr<const PuppetData> data) const {
  puppet.SetData(std::move(data));
  puppet.time_scale = speed;
  puppet.default_mix = mix;
  // Without data, speed and mix are still set.
  if (!puppet.data()) return;
  std::vector<std::string> usable;
  for (const auto& skin : skins) {
    if (puppet.data()->FindSkin(skin)) usable.push_back(skin);
  }
  puppet.SetSkins(usable);
  if (!animation.empty() && puppet.HasAnimation(animation)) puppet.Play(0, animation, loop, {}, 0);
}

}  // namespace ss
