/*
 * Turns byte offsets into line numbers by a binary search over line starts gathered once.
 */
#include "platform/core/line_numbers.h"

#include <algorithm>
#include <atomic>

namespace ss {
namespace {

std::atomic<int64_t>& Read() {
  static std::atomic<int64_t> read{0};
  return read;
}

}  // namespace

int LineNumbers::At(ptrdiff_t offset) const {
  if (offset < 0) return 0;
  if (starts_.empty()) {
    starts_.push_back(0);
    for (size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == '\n') starts_.push_back(i + 1);
    }
    Read() += static_cast<int64_t>(text_.size());
  }
  auto it = std::upper_bound(starts_.begin(), starts_.end(), static_cast<size_t>(offset));
  return static_cast<int>(it - starts_.begin());
}

int64_t LineNumbers::characters_read() { return Read(); }

}  // namespace ss
