// The logger of the screen framework's warnings and errors. On phones the texts also go to the list that
// the debug overlay shows; on the desktop they are engine warnings and errors as they stand.
#pragma once

#include <string_view>

namespace ss {

class Debugger {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  // Whether the texts are kept for the overlay, as on a phone. Off on the desktop.
  static void SetKeepForOverlay(bool keep);
  static bool keeps_for_overlay();
};

}  // namespace ss
