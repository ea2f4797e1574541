// The in-game error list of phone builds: every text that the Debugger gets there is kept here until the
// overlay's "Clear" button empties the list. A canvas node that carries the component shows two buttons,
// "ShowError" (which opens and closes the "Debug Error Window") and "Clear"; the window lists the texts,
// oldest first, in a scroll view.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace ss {

class DebugManager final : public Component::Copyable<DebugManager> {
 public:
  static constexpr std::string_view kTypeName = "DebugManager";
  static constexpr float kTopSpace = 80;
  static constexpr glm::vec2 kButtonSize{200, 60};
  static constexpr glm::vec4 kWindowRect{80, 20, 800, 2000};  // x, y from the top left, width, height
  static constexpr glm::vec2 kScrollSize{800, 600};
  static constexpr float kListSpace = 30;

  static inline bool DebugInfo = false;  // whether the error window is shown
  static inline int DebugCount = 0;
  static inline std::vector<std::string> errorInfoList;

  // Writes the text to the plain log and keeps it.
  static void Log(std::string_view str);
  // Flips the window; opening it starts a new, numbered list.
  static void Switch();
  // The overlay's "Clear" button.
  static void Clear() { errorInfoList.clear(); }

  void OnStart() override;
  void Update() override;

 private:
  Node& Button(std::string name, glm::vec2 at, std::string text);
  void Refill();

  Ref<Node> window_;
  Ref<Node> list_;
  size_t shown_ = static_cast<size_t>(-1);
};

}  // namespace ss
