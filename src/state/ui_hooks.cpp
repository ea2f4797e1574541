/*
 * Keeps one process-wide pointer to the installed hooks and falls back to a shared do-nothing
 * instance while that pointer is null.
 */
#include "state/ui_hooks.h"

namespace ss {
namespace {
StateUiHooks& Idle() {
  static StateUiHooks idle;
  return idle;
}
StateUiHooks*& Installed() {
  static StateUiHooks* installed = nullptr;
  return installed;
}
}  // namespace

StateUiHooks& StateUiHooks::Get() {
  StateUiHooks* hooks = Installed();
  return hooks ? *hooks : Idle();
}

void StateUiHooks::Install(StateUiHooks* hooks) { Installed() = hooks; }

}  // namespace ss
