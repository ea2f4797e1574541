// Rich text: any bytes become styled characters; plain text keeps one character a code point.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)ss::ParseRichText(text, true);
  std::u32string codes = ss::DecodeUtf8(text);
  if (ss::ParseRichText(text, false).size() != codes.size()) std::abort();
  // What decodes encodes to text that decodes the same again.
  if (ss::DecodeUtf8(ss::EncodeUtf8(codes)) != codes) std::abort();
  return 0;
}
