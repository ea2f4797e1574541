/*
 * Builds the message texts of the error types and turns caught exceptions into error lines in the
 * log.
 */
#include "platform/core/error.h"

#include "platform/core/log.h"

namespace ss {

MissingError::MissingError(std::string_view what, std::string_view name)
    : std::runtime_error(fmt::format("missing {}: {}", what, name)), name_(name) {}

DeadObjectError::DeadObjectError(std::string_view type)
    : std::runtime_error(fmt::format("used a destroyed {}", type)) {}

void LogCaught(std::string_view where, const std::exception& error) {
  LogError("{}: {}", where, error.what());
}

// For thrown values not derived from std::exception, which carry no what().
void LogCaughtUnknown(std::string_view where) { LogError("{}: unknown error", where); }

}  // namespace ss
