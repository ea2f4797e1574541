/*
 * Builds a controller's path index and ties widget events to the controller. The creation step
 * walks the node tree into `view`; the listener calls that take a path read that index through
 * View and pass the component they find, which may be null, to the overload that takes a pointer.
 * So OnCreate has to run before paths can be used. A delayed open is an Invoke on the controller,
 * with `open_pending_` and the event system's hold both set for as long as it waits.
 */
#include "framework/screens/ui_ctl.h"

#include "framework/debug/debugger.h"
#include "framework/screens/ui_mgr.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/toggle.h"

namespace ss {

Node& UICtl::View(std::string_view path) const {
  auto it = view.find(std::string(path));
  if (it == view.end()) throw MissingError("view", path);
  return *it->second;
}

bool UICtl::OpenLater(std::string path, double delay, std::function<bool()> still_wanted) {
  if (open_pending_) return false;
  open_pending_ = true;
  EventSystem::Get().Hold(this);
  Invoke("OpenLater", delay, [this, path = std::move(path), still_wanted = std::move(still_wanted)] {
    // The flag and the hold are dropped before `still_wanted` is asked, so a refused open, or one
    // where ShowUIView throws, leaves neither behind.
    open_pending_ = false;
    EventSystem::Get().Release(this);
    if (still_wanted && !still_wanted()) return;
    UIMgr::Instance().ShowUIView(path);
  });
  return true;
}

void UICtl::OnCreate() { load_all_object(node(), ""); }

void UICtl::load_all_object(Node& root, const std::string& path) {
  // With `path` "" the child "bg" gets the key "bg"; the call for it passes "bg/", so its child
  // "btnclose" is stored as "bg/btnclose".
  for (const auto& child : root.children()) {
    std::string key = path + child->name();
    if (view.contains(key)) continue;
    view.emplace(key, child->ref());
    load_all_object(*child, key + "/");
  }
}

void UICtl::AddButtonListener(std::string_view path, std::function<void()> action) {
  AddButtonListener(View(path).Get<Button>(), std::move(action));
}

void UICtl::AddButtonListener(Button* button, std::function<void()> action) {
  if (!button) return Debugger::LogWarning("UI_manager add_button_listener: not Button Component!");
  button->AddListener(this, std::move(action));
}

void UICtl::AddToggleListener(std::string_view path, std::function<void(bool)> action) {
  AddToggleListener(View(path).Get<Toggle>(), std::move(action));
}

void UICtl::AddToggleListener(Toggle* toggle, std::function<void(bool)> action) {
  if (!toggle) return Debugger::LogWarning("UI_manager add_toggle_listener: not Toggle Component!");
  toggle->on_value_changed.Add(this, std::move(action));
}

void UICtl::RemoveAllToggleListener(std::string_view path) {
  Toggle* toggle = View(path).Get<Toggle>();
  if (!toggle) return Debugger::LogWarning("UI_manager add_toggle_listener: not Toggle Component!");
  toggle->on_value_changed.Clear();
}

}  // namespace ss
