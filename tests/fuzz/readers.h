// What every reader of outside bytes promises: it returns, or throws DataError (MissingError for a name that
// is not there). Any other exception is a fault, and so is a crash or a sanitizer report.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/core/error.h"

namespace ss::fuzz {

template <class F>
void Refused(F&& read) {
  try {
    read();
  } catch (const DataError&) {
  } catch (const MissingError&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "a reader threw something other than DataError: %s\n", e.what());
    std::abort();
  }
}

}  // namespace ss::fuzz
