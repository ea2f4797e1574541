// The effects that sound now, for tests that check which sounds a press plays.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace ss::test {

// The clips the effect voices play, plain and one-shot, by name in order.
inline std::vector<std::string> HeardSounds() {
  std::vector<std::string> names;
  for (int i = 0; i < Audio::kEffectSources; ++i) {
    for (const AudioClip* clip : {Audio::Get().effect_clip(i), Audio::Get().one_shot_clip(i)})
      if (clip) names.push_back(clip->name());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline void QuietSounds() {
  for (int i = 0; i < Audio::kEffectSources; ++i) Audio::Get().StopEffect(i);
}

}  // namespace ss::test
