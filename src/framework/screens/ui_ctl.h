// The base of every screen controller, list cell and screen part. When it is attached to a screen's copy it
// indexes every object below its own by relative path ("bg", "bg/btnclose"), inactive ones included, so that
// screen code wires and reads its parts by path:
//
//   void ShopUI_UICtl::OnCreate() {
//     Popup::OnCreate();
//     AddButtonListener("bg/btnclose", [this] { Close(); });
//   }
//
// The index is built once: objects made later are not in it, and objects destroyed later stay as dead
// entries. Of two objects with the same path the first wins, and the second is skipped with all below it.
// Listeners added here end with the controller.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/error.h"
#include "platform/scene/node.h"

namespace ss {

class Button;
class Toggle;

class UICtl : public Component {
 public:
  // Relative path -> object. Read it through View, which names a missing path.
  std::unordered_map<std::string, Ref<Node>> view;

  // The object at a relative path. Throws MissingError for a path that is not in the index, and
  // DeadObjectError for one that was destroyed since.
  Node& View(std::string_view path) const;
  // The T on the object at a path; throws MissingError when it has none.
  template <typename T>
  T& ViewGet(std::string_view path) const {
    Node& node = View(path);
    T* found = node.Get<T>();
    if (!found) throw MissingError(std::string(T::kTypeName) + " at", path);
    return *found;
  }

  // Indexes the subtree below `root` under `path` (the creation step calls it with its own node and "").
  void load_all_object(Node& root, const std::string& path);

  // Listeners by path. An object without the component is a warning, and nothing is attached.
  void AddButtonListener(std::string_view path, std::function<void()> action);
  void AddButtonListener(Button* button, std::function<void()> action);
  void AddToggleListener(std::string_view path, std::function<void(bool)> action);
  void AddToggleListener(Toggle* toggle, std::function<void(bool)> action);
  void RemoveAllToggleListener(std::string_view path);
  // Opens a screen by path after `delay` seconds. While one is pending, further calls are ignored and answer
  // false, and taps reach nothing, here or anywhere in the game (EventSystem::Hold), so that quick taps,
  // or a tap on another button or on the map, open one screen only. `still_wanted`, when given, is asked at
  // the end of the wait; the open is dropped when it answers false. The wait ends with this controller.
  bool OpenLater(std::string path, double delay, std::function<bool()> still_wanted = {});
  bool open_pending() const { return open_pending_; }

  // The creation step: builds the index. Subclasses that add their own run this first.
  void OnCreate() override;

 protected:
  UICtl() = default;
  // A copy (a cell cloned with its controller) indexes its own objects when it is created.
  UICtl(const UICtl& other) : Component(other) {}

 private:
  bool open_pending_ = false;
};

}  // namespace ss
