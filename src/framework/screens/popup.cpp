#include "framework/screens/popup.h"

#include "framework/screens/ui_mgr.h"
#include "platform/render/graphic.h"
#include "platform/tween/tweens.h"

namespace ss {
namespace {

// Popping in or out, a popup draws its text from the glyphs of the size it rests at, scaled, rather than
// rendering every step's size anew: a frame's worth of new glyphs and glyph-page uploads on each of them.
Tween Pop(Node& node, float to) {
  Node* popup = &node;  // the tween ends with it
  return Tweens::Scale(node, to, Popup::kPopSeconds).OnStep([popup] { popup->SetScaleInMotion(1); });
}

}  // namespace

void Popup::OnStart() {
  node().SetLocalScale(OpenScale());
  Pop(node(), 1.0f).SetEase(Ease::kOutBack);
}

void Popup::Close(std::function<void()> then) {
  if (closing_) return;
  closing_ = true;
  CanvasGroup* group = node().Get<CanvasGroup>();
  if (!group) group = node().Add<CanvasGroup>();
  group->interactable = false;
  Tweens::Kill(&node());
  Ref<Popup> self(this);
  Pop(node(), kSmallScale).SetEase(Ease::kInBack).OnComplete([self, then = std::move(then)] {
    Popup* popup = self.TryGet();
    if (!popup) return;
    if (then) then();
    UIMgr::Instance().RemoveUIView(popup->node().name());
  });
}

}  // namespace ss
