/*
 * Sends every line through one spdlog logger, built on first use together with the slot for the
 * error watch. The logger filters by level, while the watch is called separately afterwards.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace ss {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  ErrorWatch watch;
  LogState() {
    // Registers the name with spdlog, which throws on a duplicate, so this must run once.
    logger = spdlog::stderr_color_mt("starstreet");
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    logger->set_level(spdlog::level::info);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug:
      return spdlog::level::debug;
    case LogLevel::kInfo:
      return spdlog::level::info;
    case LogLevel::kWarning:
      return spdlog::level::warn;
    case LogLevel::kError:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void LogLine(LogLevel level, std::string_view text) {
  auto& state = State();
  // The text is passed as an argument, so braces in it are not read as a format.
  state.logger->log(ToSpd(level), "{}", text);
  if (level == LogLevel::kError && state.watch) state.watch(text);
}

ErrorWatch SetErrorWatch(ErrorWatch watch) { return std::exchange(State().watch, std::move(watch)); }

void SetLogLevel(LogLevel level) { State().logger->set_level(ToSpd(level)); }

void SetLogFile(const std::string& path) {
  auto& sinks = State().logger->sinks();
  // Keeps the standard error sink, which is first, and drops the earlier file.
  if (sinks.size() > 1) sinks.resize(1);
  if (!path.empty()) sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false));
}

}  // namespace ss
