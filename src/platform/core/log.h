// The one log. Lines go to standard error (and a file when the host asks); errors also reach the error watch,
// so that a test or a scripted run can fail on an error that nobody expected.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace ss {

enum class LogLevel { kDebug, kInfo, kWarning, kError };

void LogLine(LogLevel level, std::string_view text);

template <typename... Args>
void LogDebug(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::kDebug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::kInfo, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::kWarning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::kError, fmt::format(f, std::forward<Args>(args)...));
}

// Called with the text of every error line. One watcher at a time; setting one returns the previous.
using ErrorWatch = std::function<void(std::string_view)>;
ErrorWatch SetErrorWatch(ErrorWatch watch);

// Lowest level written out (the watch sees errors whatever this says).
void SetLogLevel(LogLevel level);
// Also append every line to this file; empty stops it.
void SetLogFile(const std::string& path);

}  // namespace ss
