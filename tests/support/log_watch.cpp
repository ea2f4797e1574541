#include "support/log_watch.h"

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
  ::testing::InitGoogleTest(&argc, argv);
  ss::SetLogLevel(ss::LogLevel::kWarning);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ss::test::FailOnErrors);
  return RUN_ALL_TESTS();
}
