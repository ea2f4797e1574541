#include "scenes/kit/ui_click.h"

#include "framework/sound/sound_mgr.h"
#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace ss {

bool ClicksWhenPressed(const Node& hit) {
  if (hit.tag() == kClickAudioTag) return false;
  if (const Button* button = hit.Get<Button>(); button && button->IsInteractable()) return true;
  return hit.name() == "Checkmark";
}

void PlaySceneSound(std::string_view clip) {
  if (SoundMgr::HasInstance()) SoundMgr::Instance().PlaySound(clip, false);
}

void PlayUiClick(Scene& scene) {
  const Input& input = Input::Get();
  if (input.touch_count() != 1 || input.touch(0).phase != TouchPhase::kBegan) return;
  EventSystem::TapTarget target = EventSystem::Get().WhatTapHits(scene, input.touch(0).position);
  const Node* hit = target.hit.TryGet();
  if (!hit || target.on_scene || !ClicksWhenPressed(*hit)) return;
  PlaySceneSound(kUiClickSound);
}

}  // namespace ss
