/*
 * Routes each message by one process-wide flag, either to DebugManager or to the engine log at its
 * own level. Messages kept for the overlay are all logged as info.
 */
#include "framework/debug/debugger.h"

#include "framework/debug/debug_manager.h"
#include "platform/core/log.h"

namespace ss {
namespace {
bool keep_for_overlay = false;
}

void Debugger::SetKeepForOverlay(bool keep) { keep_for_overlay = keep; }
bool Debugger::keeps_for_overlay() { return keep_for_overlay; }

void Debugger::Log(std::string_view message) {
  if (keep_for_overlay) return DebugManager::Log(message);
  LogInfo("{}", message);
}

void Debugger::LogWarning(std::string_view message) {
  if (keep_for_overlay) return DebugManager::Log(message);
  // Without the qualifier the name would find this member function instead of the engine's.
  ss::LogWarning("{}", message);
}

void Debugger::LogError(std::string_view message) {
  if (keep_for_overlay) return DebugManager::Log(message);
  ss::LogError("{}", message);
}

}  // namespace ss
