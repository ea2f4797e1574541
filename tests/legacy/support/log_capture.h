// Every line the game logs while a capture lives, the debug lines included, to look for the lines the
// older parts write where they do.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace ss::test {

class LogCapture {
 public:
  LogCapture() : file_(folder_ / "log.txt") {
    SetLogLevel(LogLevel::kDebug);
    SetLogFile(file_);
  }
  ~LogCapture() { Stop(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // What was logged; the capture ends here.
  std::string Text() {
    Stop();
    std::ifstream in(file_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Has(const std::string& fragment) { return Text().find(fragment) != std::string::npos; }

 private:
  void Stop() {
    if (stopped_) return;
    stopped_ = true;
    SetLogFile("");
    SetLogLevel(LogLevel::kWarning);  // where the test run keeps it (support/log_watch)
  }

  TempFolder folder_;
  std::string file_;
  bool stopped_ = false;
};

}  // namespace ss::test
