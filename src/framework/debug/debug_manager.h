// The in-game error list of phone builds: every text that the Debugger gets there is kept here until the
// overlay's "Clear" button empties the list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace ss {

class DebugManager final : public Component::Copyable<DebugManager> {
 public:
  static constexpr std::string_view kTypeName = "DebugManager";

  static inline bool DebugInfo = false;  // whether the error window is shown
  static inline int DebugCount = 0;
  static inline std::vector<std::string> errorInfoList;

  // Writes the text to the plain log and keeps it.
  static void Log(std::string_view str);
  // Flips the window; opening it starts a new, numbered list.
  static void Switch();
  // The overlay's "Clear" button.
  static void Clear() { errorInfoList.clear(); }
};

}  // namespace ss
