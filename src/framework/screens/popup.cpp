#include "framework/screens/popup.h"

#include "framework/screens/ui_mgr.h"
#include "platform/render/graphic.h"
#include "platform/tween/tweens.h"

namespace ss {
void Popup::OnStart() {
  node().SetLocalScale(OpenScale());
  // Its text drawn from the glyphs it rests at on the way, rather than rendered anew at every step's size.
  Tweens::Pop(node(), 1.0f, kPopSeconds).SetEase(Ease::kOutBack);
}

void Popup::Close(std::function<void()> then) {
  if (closing_) return;
  closing_ = true;
  CanvasGroup* group = node().Get<CanvasGroup>();
  if (!group) group = node().Add<CanvasGroup>();
  group->interactable = false;
  Tweens::Kill(&node());
  Ref<Popup> self(this);
  Tweens::Pop(node(), kSmallScale, kPopSeconds)
      .SetEase(Ease::kInBack)
      .OnComplete([self, then = std::move(then)] {
        Popup* popup = self.TryGet();
        if (!popup) return;
        if (then) then();
        UIMgr::Instance().RemoveUIView(popup->node().name());
      });
}

}  // namespace ss
