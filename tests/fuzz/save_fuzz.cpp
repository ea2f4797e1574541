// Save files: any bytes parse into a saved value or are refused, and a value that parses is written back as
// JSON that reads as the same value again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/save/save_value.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ss::fuzz::Refused([&] {
    ss::SaveValue value = ss::SaveValueFromJson(text);
    std::string once = ss::SaveValueToJson(value);
    std::string twice = ss::SaveValueToJson(ss::SaveValueFromJson(once));
    if (once != twice) std::abort();
  });
  return 0;
}
