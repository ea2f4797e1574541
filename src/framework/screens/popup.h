// What every popup does: it pops in when it starts (scale 0.4, or the one it opens from, to 1 in 0.4 s,
// easing out past the end), and Close pops it out (to 0.4 in 0.4 s, easing in) and then removes it by its
// name. From Close on, it ignores taps, so a second tap on its close button, or on anything else in it, does
// nothing. What Close is given to do once the popup has shrunk away runs just before the removal.
#pragma once

#include <functional>

#include "framework/screens/ui_ctl.h"

namespace ss {

class Popup : public UICtl {
 public:
  static constexpr float kSmallScale = 0.4f;
  static constexpr float kPopSeconds = 0.4f;

  void Close(std::function<void()> then = {});
  bool closing() const { return closing_; }

  void OnStart() override;

 protected:
  Popup() = default;
  Popup(const Popup& other) : UICtl(other) {}
  // The scale it pops in from; a popup that grows from nothing says 0.
  virtual float OpenScale() const { return kSmallScale; }

 private:
  bool closing_ = false;
};

}  // namespace ss
