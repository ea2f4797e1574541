/*
 * Sets up the loading screen's bar and passes the host's step rate through one hook that the whole
 * program shares.
 */
#include "flow/start/ui_loading.h"

#include "platform/ui/slider.h"

namespace ss {
namespace {

std::function<void(int)>& FastLogic() {
  static std::function<void(int)> hook;
  return hook;
}

}  // namespace

void MoveFollow::LateUpdate() {
  if (Node* up = up_img.TryGet()) node().SetWorldPosition(up->WorldPosition());
}

void UILoading_UICtl::SetFastLogicHook(std::function<void(int)> hook) { FastLogic() = std::move(hook); }

void UILoading_UICtl::OnCreate() {
  UICtl::OnCreate();
  progressbar = Ref<Slider>(&ViewGet<Slider>("progressbar"));
  progressbar->SetValue(0);
  node().At("progressbar/dudu_down").Add<MoveFollow>()->up_img =
      View("progressbar/HandleSlideArea/Handle/dudu_up").ref();
}

// Does nothing until a hook is set; then it asks for 8 logic frames a draw when fast, otherwise 1.
void UILoading_UICtl::StepFast(bool fast) {
  if (FastLogic()) FastLogic()(fast ? kLogicFramesPerDraw : 1);
}

void UILoading_UICtl::OnDestroy() { StepFast(false); }

}  // namespace ss
