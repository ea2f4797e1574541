// How a figure component starts: its data, skins and first animation, as the template gives them. Shared by
// PuppetRenderer and PuppetGraphic.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/puppet.h"

namespace ss {

struct PuppetStart {
  std::vector<std::string> skins;  // combined, later ones win; empty: the default skin
  std::string animation;           // played on track 0 when the figure is created; empty: the setup pose
  bool loop = true;
  float speed = 1;  // the figure's time scale
  float mix = 0;    // default crossfade between animations, seconds

  // Sets `puppet` up from `data` (which may be nullptr: an empty figure) and plays the first animation, if
  // any and if the data has it.
  void Apply(Puppet& puppet, std::shared_ptr<const PuppetData> data) const;
};

}  // namespace ss
