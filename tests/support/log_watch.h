// In tests, a logged error that nobody expected is a failure. A test that expects one says so:
//
//   ExpectError expect("missing asset");
//   ...code that logs it...
//   (the error must have come by the end of the scope)
#pragma once

#include <string>
#include <vector>

namespace ss::test {

class ExpectError {
 public:
  explicit ExpectError(std::string fragment, int count = 1);
  ~ExpectError();
  ExpectError(const ExpectError&) = delete;
  ExpectError& operator=(const ExpectError&) = delete;

  int seen() const { return seen_; }

 private:
  friend bool Consume(const std::string& line);
  std::string fragment_;
  int expected_;
  int seen_ = 0;
};

}  // namespace ss::test
