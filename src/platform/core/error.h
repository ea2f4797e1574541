// Errors that game code may meet. Each names what was missing; the one place that calls game code catches
// them, logs them and goes on with the next frame.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ss {

// A key, row, asset, path or object that is not there.
class MissingError : public std::runtime_error {
 public:
  MissingError(std::string_view what, std::string_view name);
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// A handle followed after its object was destroyed.
class DeadObjectError : public std::runtime_error {
 public:
  explicit DeadObjectError(std::string_view type);
};

// Bad data read from outside: a save value, a table cell, a bundle, a template.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `call`, and logs what it throws as an error naming `where`. Returns whether it finished.
template <typename F>
bool Guarded(std::string_view where, F&& call);

void LogCaught(std::string_view where, const std::exception& error);
void LogCaughtUnknown(std::string_view where);

template <typename F>
bool Guarded(std::string_view where, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& error) {
    LogCaught(where, error);
  } catch (...) {
    LogCaughtUnknown(where);
  }
  return false;
}

}  // namespace ss
