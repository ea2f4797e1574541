// The icon over a guest's head: one at a time, or none.
#pragma once

#include <array>

#include "guests/street/guest_states.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"

namespace ss {

class GuestStateIcons final : public Component::Copyable<GuestStateIcons> {
 public:
  static constexpr std::string_view kTypeName = "GuestStateIcons";
  static constexpr std::string_view kProgressSecond = "UI/UIRes/Talk/Map_Talk/Guest_Progress_02";
  static constexpr std::array<std::string_view, 9> kChildren = {"Progress",    "goeat",    "xinqing_good",
                                                                "xinqing_bad", "chifan",   "aftereat",
                                                                "wait",        "waittalk", "havetalk"};

  void OnCreate() override;
  void ShowState(GuestIconsState kind, int param = 0);
  void HideAllStateIcons();
  // The icon child shown now, or nullptr.
  Node* Shown() const;

  // The children of kChildren, in that order; "wait" and "havetalk" are never shown.
  Ref<Node> go_Progress, go_goeat, go_xinqing_good, go_xinqing_bad, go_chifan, go_aftereat, go_wait,
      go_waittalk, go_havetalk;

 private:
  std::array<Ref<Node>*, 9> Icons();
  std::array<const Ref<Node>*, 9> Icons() const;
};

}  // namespace ss
