/*
 * Checks errors logged during a test against the live ExpectError objects, which list themselves
 * while in scope. A match is counted, and the count is compared at scope end; an unmatched error
 * adds a test failure. The listener that main appends sets this watch at each test's start and
 * clears it at its end.
 */
#include "support/log_watch.h"
#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace ss::test {
namespace {

std::vector<ExpectError*>& Expected() {
  static std::vector<ExpectError*> expected;
  return expected;
}

}  // namespace

bool Consume(const std::string& line) {
  // The oldest match takes the line: if "asset" was registered before "missing asset", the error
  // "missing asset x" counts for "asset" alone.
  for (auto* e : Expected()) {
    if (line.find(e->fragment_) != std::string::npos) {
      ++e->seen_;
      return true;
    }
  }
  return false;
}

ExpectError::ExpectError(std::string fragment, int count) : fragment_(std::move(fragment)), expected_(count) {
  Expected().push_back(this);
}

ExpectError::~ExpectError() {
  std::erase(Expected(), this);
  EXPECT_EQ(seen_, expected_) << "expected error containing \"" << fragment_ << "\"";
}

namespace {

class FailOnErrors : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    SetErrorWatch([](std::string_view text) {
      std::string line(text);
      if (!Consume(line)) ADD_FAILURE() << "unexpected error logged: " << line;
    });
  }
  void OnTestEnd(const ::testing::TestInfo&) override { SetErrorWatch(nullptr); }
};

}  // namespace
}  // namespace ss::test

int main(int argc, char** argv) {
  // Tests never need a display or a sound card: SDL draws offscreen in software and plays into nothing,
  // unless the caller says otherwise.
  for (auto [name, value] :
       {std::pair{"SDL_VIDEODRIVER", "offscreen"}, std::pair{"SDL_AUDIODRIVER", "dummy"},
        std::pair{"SDL_RENDER_DRIVER", "software"}, std::pair{"SDL_FRAMEBUFFER_ACCELERATION", "0"}}) {
    // The last argument, 0, keeps a value already set in the environment.
    setenv(name, value, 0);
  }
  ::testing::InitGoogleTest(&argc, argv);
  ss::SetLogLevel(ss::LogLevel::kWarning);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ss::test::FailOnErrors);
  return RUN_ALL_TESTS();
}
