/*
 * Shows at most one status icon for a guest: ShowState hides them all, then activates the child
 * its table gives for the requested state. OnCreate binds the children by name, and a state whose
 * child was not found simply shows nothing.
 */
#include "guests/street/guest_state_icons.h"

#include "framework/screens/ui_mgr.h"
#include "platform/render/sprite_renderer.h"

namespace ss {
namespace {

// The child of each GuestIconsState member, in member order.
constexpr std::array<size_t, 7> kIconOfState = {1, 4, 2, 3, 0, 5, 7};

}  // namespace

// The order is shared with kChildren and kIconOfState, which both index into it; change one and
// the others must follow.
std::array<Ref<Node>*, 9> GuestStateIcons::Icons() {
  return {&go_Progress, &go_goeat, &go_xinqing_good, &go_xinqing_bad, &go_chifan,
          &go_aftereat, &go_wait,  &go_waittalk,     &go_havetalk};
}

std::array<const Ref<Node>*, 9> GuestStateIcons::Icons() const {
  return {&go_Progress, &go_goeat, &go_xinqing_good, &go_xinqing_bad, &go_chifan,
          &go_aftereat, &go_wait,  &go_waittalk,     &go_havetalk};
}

void GuestStateIcons::OnCreate() {
  auto icons = Icons();
  for (size_t i = 0; i < kChildren.size(); ++i) {
    if (Node* child = node().FindChild(kChildren[i])) *icons[i] = child;
  }
  HideAllStateIcons();
}

void GuestStateIcons::ShowState(GuestIconsState kind, int param) {
  HideAllStateIcons();
  size_t index = static_cast<size_t>(kind);
  // An unlisted state leaves every icon hidden.
  if (index >= kIconOfState.size()) return;
  // State value 1 maps to 4, which is go_chifan.
  Node* icon = Icons()[kIconOfState[index]]->TryGet();
  if (!icon) return;
  icon->SetActive(true);
  if (kind == GuestIconsState::PROGRESS && param == 2) {
    if (auto* sprite = icon->Get<SpriteRenderer>()) sprite->sprite = UIMgr::GetSprite(kProgressSecond);
  }
}

void GuestStateIcons::HideAllStateIcons() {
  for (Ref<Node>* icon : Icons()) {
    if (Node* n = icon->TryGet(); n && n->active_self()) n->SetActive(false);
  }
}

// Tests the icon's own flag, so it still reports an icon while a parent is inactive.
Node* GuestStateIcons::Shown() const {
  for (const Ref<Node>* icon : Icons()) {
    if (Node* n = icon->TryGet(); n && n->active_self()) return n;
  }
  return nullptr;
}

}  // namespace ss
