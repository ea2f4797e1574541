/*
 * Plays the click of a screen for this frame's touch: PlayUiClick finds what the tap hits,
 * ClicksWhenPressed counts the clicks and PlaySceneSound plays them.
 */
#include "scenes/kit/ui_click.h"

#include "framework/sound/sound_mgr.h"
#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace ss {

int ClicksWhenPressed(const Node& hit, MarkClick mark) {
  if (hit.tag() == kClickAudioTag) return 0;
  const Button* button = hit.Get<Button>();
  int clicks = button && button->IsInteractable() ? 1 : 0;
  if (hit.name() == "Checkmark" && (clicks == 0 || mark == MarkClick::kAfterButton)) ++clicks;
  return clicks;
}

void PlaySceneSound(std::string_view clip) {
  if (SoundMgr::HasInstance()) SoundMgr::Instance().PlaySound(clip, false);
}

void PlayUiClick(Scene& scene, MarkClick mark) {
  const Input& input = Input::Get();
  // Counts only the frame in which a lone finger goes down, so holding it does not click again.
  if (input.touch_count() != 1 || input.touch(0).phase != TouchPhase::kBegan) return;
  EventSystem::TapTarget target = EventSystem::Get().WhatTapHits(scene, input.touch(0).position);
  const Node* hit = target.hit.TryGet();
  // A tap that lands on the scene, not on a screen, makes no click.
  if (!hit || target.on_scene) return;
  for (int i = ClicksWhenPressed(*hit, mark); i > 0; --i) PlaySceneSound(kUiClickSound);
}

}  // namespace ss
