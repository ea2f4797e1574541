// Bundles: any bytes open as a bundle or are refused, and every entry of one that opens reads or is refused.
#include <cstdint>
#include <vector>

#include "platform/assets/bundle.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ss::fuzz::Refused([&] {
    ss::Bundle bundle = ss::Bundle::FromMemory("fuzzed", std::vector<uint8_t>(data, data + size));
    for (const auto& entry : bundle.entries()) {
      ss::fuzz::Refused([&] { (void)bundle.Read(entry); });
    }
    ss::fuzz::Refused([&] { (void)bundle.Read("no/such/entry"); });
  });
  return 0;
}
